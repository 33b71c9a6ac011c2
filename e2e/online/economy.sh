#!/usr/bin/env bash
# Sets the save protocol of one player's farm as an operator would: 2 (the default here) puts it under the
# server economy (journal sync), 1 lets the client save its own economy. Works in the throw-away instance
# that run.sh started (its port and data folder come from the environment).
set -euo pipefail
source "$(dirname "$0")/../../backend/local/lib.sh"
owner="${1:-}"
protocol="${2:-2}"
[[ "$owner" =~ ^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$ ]] || die "not a user id: $owner"
[[ "$protocol" =~ ^[12]$ ]] || die "not a protocol: $protocol"
superuser_psql -d "$DB_NAME" -v owner="$owner" -v protocol="$protocol" -f - <<'SQL'
insert into internal.farms (owner_id, protocol) values (:'owner'::uuid, :protocol)
  on conflict (owner_id) do update set protocol = :protocol;
SQL
