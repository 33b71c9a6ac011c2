#!/usr/bin/env bash
# Runs the pgTAP suite against a throw-away cluster with every migration applied, then the history checks
# (history.sh: applied twice, migrations alone, upgraded from an earlier migration set).
set -euo pipefail
cd "$(dirname "$0")"
source ../local/test-instance.sh
trap 'stop_test_instance cluster.sh' EXIT
start_test_instance cluster.sh
source ../local/lib.sh
superuser_psql -d "$DB_NAME" -f - <helpers.sql >/dev/null
pg_prove --ext .sql -h "$PG_SOCKET_DIR" -p "$PG_PORT" -U postgres -d "$DB_NAME" "$@" ./*.test.sql
source ./history.sh
