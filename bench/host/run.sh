#!/usr/bin/env bash
# Host benchmark: cold start to first paint, resident memory of the host and its web processes, and
# the time to serve every embedded file (natively and through the web view).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/host}"
"$build/quillowmeade-serve-bench"
exec node bench/host/bench.mjs "$build"
