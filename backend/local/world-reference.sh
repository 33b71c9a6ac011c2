#!/usr/bin/env bash
# The server's reference data generated from the game's own files (maps, litter generator, item tables):
#   world-reference.sh            rewrites the re-runnable steps in backend/repeatable/reference/ (world.sql,
#                                 farm_grid.sql, economy.sql, item_prices.sql, cooking.sql, selling.sql, fishing.sql) after a map, generator,
#                                 item-table, dish or crop change; repeatable.sh ship then makes the migration
#                                 a hosted project gets. Applied migrations are never rewritten.
#   world-reference.sh --check    fails when those steps no longer match the game's files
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
reference="$root/backend/repeatable/reference"
generated=(world.sql:'' farm_grid.sql:--grid economy.sql:--economy item_prices.sql:--prices cooking.sql:--cooking selling.sql:--selling fishing.sql:--fishing)
case "${1:-}" in
  --golden)
    node "$out/world-reference.js" "$root" "$@"
    ;;
  --check)
    stale=()
    for entry in "${generated[@]}"; do
      file="${entry%%:*}" mode="${entry#*:}"
      node "$out/world-reference.js" "$root" ${mode:+"$mode"} | cmp -s - "$reference/$file" || stale+=("$file")
    done
    if ((${#stale[@]})); then
      echo "[backend] the game's maps or item tables changed since ${stale[*]} was generated:" \
        "the server would refuse honest world actions; run backend/local/world-reference.sh, then backend/local/repeatable.sh ship" >&2
      exit 1
    fi
    echo "[backend] world and economy reference data match the game's files"
    ;;
  *)
    for entry in "${generated[@]}"; do
      file="${entry%%:*}" mode="${entry#*:}"
      node "$out/world-reference.js" "$root" ${mode:+"$mode"} >"$reference/$file"
    done
    echo "[backend] wrote ${generated[*]%%:*} in backend/repeatable/reference"
    ;;
esac
