#!/usr/bin/env bash
# Keeps one process running: starts it again when it dies (a crash, a kill) after a pause that
# doubles from 1 s up to 30 s, back to 1 s once it has run for a minute. TERM or INT to this
# script passes TERM to the process and ends the loop once it has exited.
#   supervise.sh PIDFILE COMMAND [ARG...]
# PIDFILE holds the running process's id. service.sh stages this file beside the gateway.
set -uo pipefail
pidfile="$1"
shift

stopping=0
child=
stop() {
  stopping=1
  [[ -n "$child" ]] && kill -TERM "$child" 2>/dev/null
}
trap stop TERM INT

pause=1
while ((!stopping)); do
  started=$SECONDS
  "$@" &
  child=$!
  echo "$child" >"$pidfile"
  # wait returns early when a trapped signal arrives; wait again until the process is gone.
  while :; do
    wait "$child"
    status=$?
    kill -0 "$child" 2>/dev/null || break
  done
  child=
  ((stopping)) && break
  ((SECONDS - started >= 60)) && pause=1
  echo "[supervise] $(basename "$1") exited (status $status); starting it again in ${pause}s" >&2
  sleep "$pause" &
  wait $! || true
  pause=$((pause * 2 > 30 ? 30 : pause * 2))
done
rm -f "$pidfile"
