#!/usr/bin/env bash
# Desktop tests: the host's test build on a private Xvfb display with a small window manager.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec node e2e/desktop/desktop.test.mjs "${1:-build/host}"
