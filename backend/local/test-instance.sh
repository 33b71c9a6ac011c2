# Sourced by test and benchmark runners: a throw-away local backend on free ports in a
# temporary folder, stopped and removed by the caller's trap (stop_test_instance).
# As root the folder is handed to the service user, who runs the cluster.

# Below the kernel's range for outgoing connections (32768 and up here): a port an outgoing connection
# holds answers no connect, yet cannot be bound.
pick_free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 12000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}

start_test_instance() {
  # A runner stopped by a signal (a time-out, ^C) still runs its EXIT trap, so the
  # instance is stopped and removed instead of being left running.
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap 'exit 129' HUP
  local tmp
  tmp="$(mktemp -d /tmp/quillowmeade-backend-test.XXXXXX)"
  chmod 0755 "$tmp"
  export QM_BACKEND_DATA="$tmp/data"
  export QM_PG_FSYNC="${QM_PG_FSYNC:-off}"
  TEST_INSTANCE_DIR="$tmp"
  if [[ $(id -u) -eq 0 ]]; then
    source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
    ensure_service_user
    mkdir -p "$QM_BACKEND_DATA"
    chown quillowmeade: "$QM_BACKEND_DATA"
  fi
  # A port found free can be taken before the server binds it: start again on other ports, twice at most.
  local attempt
  for attempt in 1 2 3; do
    export QM_PG_PORT="${QM_PG_PORT_TEST:-$(pick_free_port)}"
    export QM_GATEWAY_PORT="${QM_GATEWAY_PORT_TEST:-$(pick_free_port)}"
    # the names lib.sh gives them, which callers read after the start
    PG_PORT="$QM_PG_PORT" GATEWAY_PORT="$QM_GATEWAY_PORT"
    if "$(dirname "${BASH_SOURCE[0]}")/$1" start; then return 0; fi
    "$(dirname "${BASH_SOURCE[0]}")/$1" stop >/dev/null 2>&1 || true
    echo "[backend] the throw-away backend did not start (attempt $attempt)" >&2
  done
  return 1
}

stop_test_instance() {
  [[ -n "${TEST_INSTANCE_DIR:-}" ]] || return 0
  "$(dirname "${BASH_SOURCE[0]}")/$1" stop || true
  rm -rf "${TEST_INSTANCE_DIR:?}"
  TEST_INSTANCE_DIR=
}
