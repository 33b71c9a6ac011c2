#!/usr/bin/env bash
# Desktop tests: the host's test build on a private Xvfb display with a small window manager.
# Every e2e/desktop/*.test.mjs file runs in turn; the suite fails when any of them does.
set -uo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/host}"
status=0
for file in e2e/desktop/*.test.mjs; do
  echo "== ${file}"
  node "${file}" "${build}" || status=1
done
exit "${status}"
