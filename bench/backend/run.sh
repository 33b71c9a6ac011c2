#!/usr/bin/env bash
# Backend benchmark: a throw-away cluster (fsync on) and gateway, the gateway beside libpq,
# presence fan-out. Prints its figures; everything started here stops on exit.
set -euo pipefail
BUILD="$(realpath -m "${1:-$(dirname "$0")/../../build/backend/gateway}")"
cd "$(dirname "$0")"
mkdir -p ../../build/bench/backend
OUT="$(realpath ../../build/bench/backend)"
g++ -O2 -std=c++20 direct_libpq.cc -I"$(pg_config --includedir)" -lpq -pthread -o "$OUT/direct_libpq"

source ../../backend/local/test-instance.sh
export QM_GATEWAY_BIN="$BUILD/quillowmeade-gateway"
export QM_PG_FSYNC=on
# The benchmark signs up over a hundred players from this one address: far beyond a real client's budget.
export QM_GATEWAY_LIMITS="--limit signups_per_client=1000/100000"
trap 'stop_test_instance service.sh' EXIT
start_test_instance service.sh >/dev/null 2>&1
source ../../backend/local/lib.sh
# The benchmark measures the plain farm save, so its farms let the client save their own economy.
superuser_psql -d "$DB_NAME" -c "update internal.server_settings set value = '1' where key = 'new_farm_protocol'" >/dev/null

export QM_GATEWAY_URL="http://127.0.0.1:$GATEWAY_PORT"
export QM_PUBLIC_KEY="sb_publishable_quillowmeade_local"
export QM_DIRECT_CONNINFO="host=$PG_SOCKET_DIR port=$PG_PORT dbname=$DB_NAME user=authenticator"
export QM_DIRECT_BIN="$OUT/direct_libpq"
export QM_USERS_FILE="$TEST_INSTANCE_DIR/users.txt"
node bench.mjs
