#!/usr/bin/env bash
# Writes a seed corpus for the delivery fuzzer into $1: real inputs of each parser, published with the
# publishing tool into a scratch folder, each prefixed with the byte that picks its parser.
set -euo pipefail
out="$1"
tool="$2"
keys="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/assets/maps"
printf 'png' > "$work/assets/a.png"
printf '{"map":1}' > "$work/assets/maps/a.json"
"$tool" content --keys "$keys" --source "$work/assets" --out "$work/content" --origin http://127.0.0.1:54321 \
  --version 2026.01.01-1 >/dev/null
printf '#!/bin/sh\n' > "$work/quillowmeade"
"$tool" app --keys "$keys" --program "$work/quillowmeade" --version 1.1.0 --out "$work/updates" \
  --endpoint http://127.0.0.1:54321/desktop/windows/stable/latest.json --min-client 1.0.9 >/dev/null
dir="$work/content/manifests/stable/web"
seed() { { printf "\\x$(printf %02x "$1")"; cat "$2"; } > "$out/seed-$1"; }
seed 0 "$dir/2026.01.01-1.json"
seed 1 "$dir/latest.json"
seed 2 "$dir/2026.01.01-1.json.sig"
seed 3 "$work/updates/desktop/windows/stable/latest.json"
node -e 'const d=require(process.argv[1]);process.stdout.write(Buffer.from(d.platforms["linux-x86_64"].signature,"base64"))' \
  "$work/updates/desktop/windows/stable/latest.json" > "$work/archive.sig"
seed 4 "$work/archive.sig"
node -e 'const k=require(process.argv[1]);process.stdout.write(Buffer.from(k.updatePublicKey,"base64"))' "$keys/public.json" > "$work/key"
seed 5 "$work/key"
seed 6 "$work/updates/quillowmeade-1.1.0-linux-x86_64.tar"
