#!/usr/bin/env bash
# The server's reference data generated from the game's own files (maps, litter generator, item tables):
#   world-reference.sh            rewrites migrations 0007_world_reference.sql, 0009_farm_grid.sql,
#                                 0011_economy_reference.sql, 0015_item_prices.sql and 0025_cooking_reference.sql
#                                 (after a map, generator, item-table, dish or crop change)
#   world-reference.sh --check    fails when those migrations no longer match the game's files
#   world-reference.sh --golden N prints the litter the game's generator lays for seed N
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/backend/world-reference"
cd "$root"
node --input-type=module -e "
  import { build } from 'vite';
  await build({ configFile: false, root: process.cwd(), logLevel: 'warn',
    build: { ssr: 'backend/local/world-reference.ts', outDir: process.argv[1], emptyOutDir: true } });
" "$out"
generated=(0007_world_reference.sql:'' 0009_farm_grid.sql:--grid 0011_economy_reference.sql:--economy 0015_item_prices.sql:--prices
  0025_cooking_reference.sql:--cooking)
case "${1:-}" in
  --golden)
    node "$out/world-reference.js" "$root" "$@"
    ;;
  --check)
    stale=()
    for entry in "${generated[@]}"; do
      file="${entry%%:*}" mode="${entry#*:}"
      node "$out/world-reference.js" "$root" ${mode:+"$mode"} | cmp -s - "$root/backend/migrations/$file" || stale+=("$file")
    done
    if ((${#stale[@]})); then
      echo "[backend] the game's maps or item tables changed since ${stale[*]} was generated:" \
        "the server would refuse honest world actions; add a migration with the new reference data" >&2
      exit 1
    fi
    echo "[backend] world and economy reference data match the game's files"
    ;;
  *)
    for entry in "${generated[@]}"; do
      file="${entry%%:*}" mode="${entry#*:}"
      node "$out/world-reference.js" "$root" ${mode:+"$mode"} >"$root/backend/migrations/$file"
    done
    echo "[backend] wrote ${generated[*]%%:*}"
    ;;
esac
