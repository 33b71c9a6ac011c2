#!/usr/bin/env bash
# Desktop tests: the host's test build on a private Xvfb display with a small window manager, with a
# throw-away backend where the build expects it. Every e2e/desktop/*.test.mjs file runs in turn.
set -uo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/host}"
exec e2e/desktop/with-backend.sh bash -c '
  status=0
  for file in e2e/desktop/*.test.mjs; do
    echo "== ${file}"
    node "${file}" "$0" || status=1
  done
  exit "${status}"' "$build"
