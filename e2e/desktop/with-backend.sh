#!/usr/bin/env bash
# Runs a command with a throw-away local backend (cluster + gateway) on the backend port of the
# build's config (127.0.0.1:54321 locally), which the desktop build talks to. It refuses to share the
# port with a backend already running there (`make play`), and stops and removes its own afterwards.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
config="${QUILLOWMEADE_CONFIG:-config/local.json}"
[[ "$config" = /* ]] || config="$ROOT/$config"
port="$(node -e 'const u = new URL(require(process.argv[1]).backendOrigin); console.log(u.port || (u.protocol === "https:" ? 443 : 80))' "$config")"
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  echo "127.0.0.1:$port is in use (is \`make play\` running?); stop it first: the desktop tests start their own backend there" >&2
  exit 1
fi
source "$ROOT/backend/local/test-instance.sh"
export QM_GATEWAY_BIN="$(realpath -m "${QM_GATEWAY_BUILD:-$ROOT/build/backend/gateway}")/quillowmeade-gateway"
export QM_GATEWAY_PORT_TEST="$port"
# The desktop's provider sign-in goes through the gateway's stand-in provider page (development only).
export QM_STAND_IN_PROVIDER=on
trap 'stop_test_instance service.sh' EXIT
start_test_instance service.sh >/dev/null || { echo "the throw-away backend did not start" >&2; exit 1; }
"$@"
