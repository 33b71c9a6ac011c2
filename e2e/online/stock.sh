#!/usr/bin/env bash
# Stocks one player's server farm as an operator would: its gold and one of an item in the first bag slot.
# Works in the throw-away instance that run.sh started (its port and data folder come from the environment).
set -euo pipefail
source "$(dirname "$0")/../../backend/local/lib.sh"
owner="${1:-}"
gold="${2:-}"
item="${3:-}"
[[ "$owner" =~ ^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$ ]] || die "not a user id: $owner"
[[ "$gold" =~ ^[0-9]{1,7}$ ]] || die "not an amount of gold: $gold"
[[ "$item" =~ ^[a-z0-9_]{1,64}$ ]] || die "not an item id: $item"
superuser_psql -d "$DB_NAME" -v owner="$owner" -v gold="$gold" -v item="$item" -f - <<'SQL'
update internal.farms set gold = :gold,
  inventory = jsonb_set(internal.empty_bag(), '{0}', jsonb_build_object('itemId', :'item'::text, 'quantity', 1))
  where owner_id = :'owner'::uuid;
SQL
