#!/usr/bin/env bash
# Keeps one process running: starts it again when it dies (a crash, a kill, any failure) after a
# pause that doubles from 1 s up to 30 s, back to 1 s once it has run for a minute. A clean exit
# (status 0: it was stopped on purpose) ends the loop. TERM or INT to this script passes TERM to
# the process and ends the loop once it has exited.
#   supervise.sh PIDFILE COMMAND [ARG...]
# PIDFILE holds the running process's id. service.sh stages this file beside the gateway.
set -uo pipefail
pidfile="$1"
shift

stopping=0
child=
sleeper=
stop() {
  stopping=1
  [[ -n "$child" ]] && kill -TERM "$child" 2>/dev/null
  [[ -n "$sleeper" ]] && kill -TERM "$sleeper" 2>/dev/null
  return 0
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
  ((stopping || status == 0)) && break
  ((SECONDS - started >= 60)) && pause=1
  echo "[supervise] $(basename "$1") exited (status $status); starting it again in ${pause}s" >&2
  sleep "$pause" &
  sleeper=$!
  wait "$sleeper" || true
  sleeper=
  pause=$((pause * 2 > 30 ? 30 : pause * 2))
done
rm -f "$pidfile"
