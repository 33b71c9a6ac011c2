#!/usr/bin/env bash
# The history as a hosted project and a local cluster get it, checked on the running throw-away cluster
# (sourced by run.sh after the pgTAP suite), each in a database of its own. Each build is compared with a fresh
# one by its catalogue (catalogue.sql):
#   again     the fresh database migrated a second time and its shipped-definition migrations run again:
#             the re-runnable steps change nothing
#   hosted    the migrations alone, as a hosted project applies them: what repeatable/ holds has been shipped
#   upgrade   the migrations of an earlier commit, then today's migrations and re-runnable steps
# QM_PREVIOUS_HISTORY names that earlier commit: by default the last one before procedures and reference
# data moved to backend/repeatable/.
history_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
history_root="$(cd "$history_dir/../.." && pwd)"
previous="${QM_PREVIOUS_HISTORY:-c319f7b297b0730684b0aa180d08fd982751a2c8}"
work="$(mktemp -d /tmp/quillowmeade-history.XXXXXX)"

# catalogue DATABASE NAME: writes the database's catalogue to NAME.txt.
catalogue() { superuser_psql -d "$1" -tA -f - <"$history_dir/catalogue.sql" >"$work/$2.txt"; }
same_as_fresh() {
  if ! diff -u "$work/fresh.txt" "$work/$1.txt" >"$work/$1.diff"; then
    echo "[history] $1: $2; the first differences (fresh build first):" >&2
    grep -E '^[-+]' "$work/$1.diff" | grep -vE '^(---|\+\+\+) ' | cut -c1-240 | head -20 >&2
    return 1
  fi
  echo "[history] $1: same catalogue as a fresh build"
}

history_checks() {
  local cluster="$history_dir/../local/cluster.sh"
  git -C "$history_root" cat-file -e "$previous^{commit}" 2>/dev/null || {
    echo "[history] commit $previous (the earlier migration set) is not in this checkout's git history;" \
      "fetch it, or name another with QM_PREVIOUS_HISTORY" >&2
    return 1
  }
  QM_DB_NAME=fresh "$cluster" migrate && catalogue fresh fresh
  QM_DB_NAME=fresh "$cluster" migrate || return 1
  local shipped
  for shipped in "$history_root"/backend/migrations/*_shipped_definitions.sql; do
    [[ -e "$shipped" ]] || continue
    superuser_psql -d fresh --single-transaction -f - <"$shipped" >/dev/null || { echo "[history] $(basename "$shipped") cannot run again" >&2; return 1; }
  done
  catalogue fresh again
  same_as_fresh again "applying the history a second time changed it" || return 1

  QM_DB_NAME=hosted QM_REPEATABLE_DIR= "$cluster" migrate && catalogue hosted hosted
  same_as_fresh hosted "the migrations alone build something else than the local cluster: run backend/local/repeatable.sh ship, or move a procedure a migration redefines into backend/repeatable/" || return 1

  mkdir -p "$work/previous"
  git -C "$history_root" archive "$previous" backend/migrations | tar -x -C "$work/previous"
  QM_DB_NAME=upgrade QM_MIGRATIONS_DIR="$work/previous/backend/migrations" QM_REPEATABLE_DIR= "$cluster" migrate &&
    QM_DB_NAME=upgrade "$cluster" migrate && catalogue upgrade upgrade
  same_as_fresh upgrade "a database made by commit ${previous:0:10}'s migrations, once upgraded, differs from a fresh build" || return 1
}

status=0
history_checks || status=$?
rm -rf "$work"
return $status 2>/dev/null || exit $status
