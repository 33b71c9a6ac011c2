#!/usr/bin/env bash
# The online save loop and sign-in against the real gateway: bundles the web modules for node, starts a
# throw-away cluster + gateway on free ports (never the shared 54321), runs node's test runner, stops it.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="$ROOT/e2e/out/online"
GATEWAY_BUILD="$(realpath -m "${QM_GATEWAY_BUILD:-$ROOT/build/backend/gateway}")"
mkdir -p "$OUT"
(cd "$ROOT" && npx rolldown e2e/online/entry.ts --format esm --platform node -o "$OUT/online.mjs" --external @supabase/supabase-js >/dev/null)

# sourced by absolute path: its stop step finds service.sh beside it after we change folder
source "$ROOT/backend/local/test-instance.sh"
export QM_GATEWAY_BIN="$GATEWAY_BUILD/quillowmeade-gateway"
trap 'stop_test_instance service.sh' EXIT
# New members are signed in at once (no confirmation mail to follow), and the suite makes more accounts
# from 127.0.0.1 than a real client would in an hour.
export QM_AUTOCONFIRM=on QM_GATEWAY_LIMITS="--limit signups_per_client=1000/100000"
start_test_instance service.sh

export QM_GATEWAY_URL="http://127.0.0.1:$GATEWAY_PORT"
export QM_PUBLIC_KEY="sb_publishable_quillowmeade_local"
# The gateway writes its mails to its log; the account test opens the link it finds there.
export QM_GATEWAY_LOG="$QM_BACKEND_DATA/log/gateway.log"
export QM_ONLINE_BUNDLE="$OUT/online.mjs"
cd "$ROOT/e2e/online"
# Test files may be named (e2e/online/run.sh program.test.mjs); a test that hangs fails after two minutes.
files=("$@")
[[ ${#files[@]} -gt 0 ]] || files=(./*.test.mjs)
node --test --test-concurrency=1 --test-timeout=120000 "${files[@]}"
