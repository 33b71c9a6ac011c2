#!/usr/bin/env bash
# Regenerates backend/migrations/0007_world_reference.sql, 0009_farm_grid.sql and 0011_economy_reference.sql from
# the maps, the litter generator and the item tables
# (after a map or generator change), or prints the litter of one seed: world-reference.sh --golden <seed>.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/backend/world-reference"
cd "$root"
node --input-type=module -e "
  import { build } from 'vite';
  await build({ configFile: false, root: process.cwd(), logLevel: 'warn',
    build: { ssr: 'backend/local/world-reference.ts', outDir: process.argv[1], emptyOutDir: true } });
" "$out"
if [[ "${1:-}" == "--golden" ]]; then
  node "$out/world-reference.js" "$root" "$@"
else
  node "$out/world-reference.js" "$root" >"$root/backend/migrations/0007_world_reference.sql"
  node "$out/world-reference.js" "$root" --grid >"$root/backend/migrations/0009_farm_grid.sql"
  node "$out/world-reference.js" "$root" --economy >"$root/backend/migrations/0011_economy_reference.sql"
  echo "[backend] wrote backend/migrations/0007_world_reference.sql, 0009_farm_grid.sql and 0011_economy_reference.sql"
fi
