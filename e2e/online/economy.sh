#!/usr/bin/env bash
# Puts one player's farm under the server economy (journal sync, protocol 2), as an operator would, in the
# throw-away instance that run.sh started (its port and data folder come from the environment).
set -euo pipefail
source "$(dirname "$0")/../../backend/local/lib.sh"
owner="${1:-}"
[[ "$owner" =~ ^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$ ]] || die "not a user id: $owner"
superuser_psql -d "$DB_NAME" -v owner="$owner" -f - <<'SQL'
insert into internal.farms (owner_id, protocol) values (:'owner'::uuid, 2)
  on conflict (owner_id) do update set protocol = 2;
SQL
