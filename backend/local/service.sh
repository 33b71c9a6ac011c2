#!/usr/bin/env bash
# The local backend as one service: the PostgreSQL cluster plus the gateway on 127.0.0.1.
#   service.sh start | stop | status
# A second start reuses the running pieces and the stored data.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

GATEWAY_BIN="${QM_GATEWAY_BIN:-$REPO_ROOT/build/backend/gateway/quillowmeade-gateway}"
GATEWAY_PID="$QM_DATA/run/gateway.pid"
SUPERVISOR_PID="$QM_DATA/run/gateway-supervisor.pid"
GATEWAY_LOG="$QM_DATA/log/gateway.log"
STAGE="$QM_DATA/serve"

gateway_running() {
  [[ -f "$GATEWAY_PID" ]] && kill -0 "$(cat "$GATEWAY_PID")" 2>/dev/null
}

supervisor_running() {
  [[ -f "$SUPERVISOR_PID" ]] && kill -0 "$(cat "$SUPERVISOR_PID")" 2>/dev/null
}

# The service user may not be able to read the checkout (a root clone under /root), so the
# binary and the static folders are copied into its own data folder before each start.
stage_files() {
  as_user mkdir -p "$STAGE/bin" "$STAGE/content" "$STAGE/updates"
  install -m 0755 "$GATEWAY_BIN" "$STAGE/bin/quillowmeade-gateway.new"
  mv -f "$STAGE/bin/quillowmeade-gateway.new" "$STAGE/bin/quillowmeade-gateway"
  install -m 0755 "$BACKEND_LOCAL_DIR/supervise.sh" "$STAGE/bin/supervise.sh"
  local name source
  for name in content updates; do
    source="$REPO_ROOT/dist/$name"
    [[ "$name" == content ]] && source="${QM_CONTENT_DIR:-$source}"
    [[ "$name" == updates ]] && source="${QM_UPDATES_DIR:-$source}"
    rm -rf "${STAGE:?}/$name"
    if [[ -d "$source" ]]; then cp -R "$source" "$STAGE/$name"; else mkdir -p "$STAGE/$name"; fi
  done
  [[ $(id -u) -eq 0 ]] && chown -R "$RUN_USER:" "$STAGE"
  return 0
}

wait_for_gateway() {
  local i
  for ((i = 0; i < 100; i++)); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$GATEWAY_PORT") 2>/dev/null; then return 0; fi
    supervisor_running || die "the gateway's supervisor exited; see $GATEWAY_LOG"
    sleep 0.1
  done
  stop_gateway
  die "the gateway did not start listening on $GATEWAY_PORT; see $GATEWAY_LOG"
}

start_gateway() {
  if supervisor_running || gateway_running; then log "gateway already running on port $GATEWAY_PORT"; return 0; fi
  [[ -x "$GATEWAY_BIN" ]] || die "the gateway is not built ($GATEWAY_BIN); run: make backend"
  stage_files
  rm -f "$GATEWAY_PID"
  # The gateway runs under a small supervisor that starts it again if it dies, so auth, REST and
  # realtime come back without anyone noticing the crash first. setsid: both outlive this script
  # and ignore the terminal's signals. As root, setpriv changes user and then execs, so $! is the
  # supervisor itself and stop can signal it.
  local launch=(setsid)
  [[ $(id -u) -eq 0 ]] && launch=(setsid setpriv --reuid="$RUN_USER" --regid="$RUN_USER" --init-groups)
  HOME="$RUN_HOME" "${launch[@]}" "$STAGE/bin/supervise.sh" "$GATEWAY_PID" "$STAGE/bin/quillowmeade-gateway" \
    --port "$GATEWAY_PORT" --data "$QM_DATA" \
    --db "host=$PG_SOCKET_DIR port=$PG_PORT dbname=$DB_NAME user=authenticator" \
    --content "$STAGE/content" --updates "$STAGE/updates" \
    --public-key "${QM_PUBLIC_KEY:-sb_publishable_quillowmeade_local}" \
    --stand-in-provider "${QM_STAND_IN_PROVIDER:-off}" --autoconfirm "${QM_AUTOCONFIRM:-off}" \
    ${QM_GATEWAY_LIMITS:+$QM_GATEWAY_LIMITS} \
    >>"$GATEWAY_LOG" 2>&1 </dev/null &
  echo $! | as_user tee "$SUPERVISOR_PID" >/dev/null
  wait_for_gateway
  log "gateway listening on http://127.0.0.1:$GATEWAY_PORT (log: $GATEWAY_LOG)"
}

# Signals one recorded process and waits up to 5 s for it to end, then kills it.
stop_recorded() {
  local pidfile="$1" pid i
  [[ -f "$pidfile" ]] || return 0
  pid="$(cat "$pidfile")"
  if kill -TERM "$pid" 2>/dev/null; then
    for ((i = 0; i < 50; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
  fi
  rm -f "$pidfile"
}

stop_gateway() {
  supervisor_running || gateway_running || { rm -f "$GATEWAY_PID" "$SUPERVISOR_PID"; return 0; }
  # The supervisor first (it passes TERM on and waits for the gateway), then the gateway in case
  # it outlived it.
  stop_recorded "$SUPERVISOR_PID"
  stop_recorded "$GATEWAY_PID"
  log "gateway stopped"
}

case "${1:-}" in
  start) "$BACKEND_LOCAL_DIR/cluster.sh" start; start_gateway ;;
  stop) stop_gateway; "$BACKEND_LOCAL_DIR/cluster.sh" stop ;;
  status)
    "$BACKEND_LOCAL_DIR/cluster.sh" status && echo "cluster: running on $PG_PORT" || echo "cluster: stopped"
    gateway_running && echo "gateway: running on $GATEWAY_PORT" || echo "gateway: stopped"
    supervisor_running && echo "gateway supervisor: running" || echo "gateway supervisor: stopped"
    ;;
  *) echo "usage: $0 start|stop|status" >&2; exit 2 ;;
esac
