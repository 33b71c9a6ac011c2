#!/usr/bin/env bash
# Content delivery benchmark: publishes the game's assets twice (the second time with one file
# changed) into a scratch folder with the publishing tool, then prints the figures of contentApply.ts.
set -euo pipefail
cd "$(dirname "$0")/../.."
tool="${1:-build/release}/quillowmeade-release"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r assets "$work/assets"
publish() {
  "$tool" content --keys build/keys --source "$work/assets" --prefix /assets --out "$work/content" \
    --origin http://127.0.0.1:54321 --version "$1" >/dev/null
  cp "$work/content/manifests/stable/web/latest.json" "$work/latest-$1.json"
}
publish 2026.01.01-1
changed="$(find "$work/assets" -name '*.png' | sort | sed -n 1p)"
printf 'one more byte' >> "$changed"
publish 2026.01.01-2
QM_BENCH_CONTENT="$work/content" QM_BENCH_LATEST1="$work/latest-2026.01.01-1.json" \
  QM_BENCH_LATEST2="$work/latest-2026.01.01-2.json" \
  npx vitest run --config bench/delivery/vitest.config.ts --reporter dot 2>&1 | sed -E 's/\x1b\[[0-9;]*m//g' | grep -E '\[bench\]|FAIL|Error'
