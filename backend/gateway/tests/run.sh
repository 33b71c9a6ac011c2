#!/usr/bin/env bash
# Runs the gateway's unit tests, then drives a throw-away cluster + gateway with the real
# pinned supabase-js (node's test runner). Everything started here is stopped on exit.
set -euo pipefail
BUILD="$(realpath -m "${QM_GATEWAY_BUILD:-$(dirname "$0")/../../../build/backend/gateway}")"
cd "$(dirname "$0")"
(cd "$BUILD" && ctest --output-on-failure -j2)

source ../../local/test-instance.sh
export QM_GATEWAY_BIN="$(cd "$BUILD" && pwd)/quillowmeade-gateway"
export QM_CONTENT_DIR="$PWD/fixtures/content" QM_UPDATES_DIR="$PWD/fixtures/updates"
trap 'stop_test_instance service.sh' EXIT
# These tests sign up a new player for nearly every case, send and open many mails, all from 127.0.0.1: more
# than one real client does in an hour. The other limits keep their defaults (auth.test.mjs checks them, and the defaults
# of sign-ups against a gateway of its own). The stand-in provider page is on, as for local play.
export QM_GATEWAY_LIMITS="--limit signups_per_client=1000/100000 --limit mails_per_client=1000/100000 --limit verifies_per_client=1000/100000"
export QM_STAND_IN_PROVIDER=on
start_test_instance service.sh
source ../../local/lib.sh
superuser_psql -d "$DB_NAME" -f - <fixture.sql >/dev/null

export QM_GATEWAY_URL="http://127.0.0.1:$GATEWAY_PORT"
export QM_PUBLIC_KEY="sb_publishable_quillowmeade_local"
export QM_GATEWAY_LOG="$QM_DATA/log/gateway.log"
# For a second gateway with the default settings, started by a test on the same database.
export QM_GATEWAY_DB="host=$PG_SOCKET_DIR port=$PG_PORT dbname=$DB_NAME user=authenticator"
# QM_GATEWAY_TESTS picks some files (while working on one suite); all by default.
node --test --test-concurrency=1 ${QM_GATEWAY_TESTS:-./*.test.mjs}
