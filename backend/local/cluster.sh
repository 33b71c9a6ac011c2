#!/usr/bin/env bash
# The private PostgreSQL 15 cluster of the local backend.
#   cluster.sh start    create the cluster on first use, start it, install the local shims, apply new migrations
#   cluster.sh stop     stop it (data is kept)
#   cluster.sh status   exit 0 when running
#   cluster.sh migrate  apply migrations not yet applied, then the re-runnable steps (cluster must be running)
# Migrations (tables, data changes; append-only) are applied once each, in file-name order and tracked in
# local_meta.applied_migrations; then every file of backend/repeatable/ (reference data, then procedures) is
# applied again on every start. QM_MIGRATIONS_DIR and QM_REPEATABLE_DIR (empty: none) choose other folders,
# QM_DB_NAME another database (the history tests use both).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

init_cluster() {
  ensure_service_user
  mkdir -p "$QM_DATA"
  if [[ $(id -u) -eq 0 ]]; then
    # Hand the data folder (and the folders above it inside the service user's home) to that user.
    local dir="$QM_DATA"
    while [[ "$dir" == "$RUN_HOME"/* ]]; do chown "$RUN_USER:" "$dir"; dir="$(dirname "$dir")"; done
    chown "$RUN_USER:" "$QM_DATA"
  fi
  as_user mkdir -p "$PG_SOCKET_DIR" "$(dirname "$PG_LOG")" "$SECRETS_DIR"
  as_user chmod 0700 "$QM_DATA" "$PG_SOCKET_DIR" "$SECRETS_DIR"
  [[ -f "$PG_DATA/PG_VERSION" ]] && return 0
  log "creating the cluster in $PG_DATA"
  local pwfile="$SECRETS_DIR/postgres-password"
  if [[ ! -s "$pwfile" ]]; then
    random_secret | as_user tee "$pwfile" >/dev/null
    as_user chmod 0600 "$pwfile"
  fi
  # Local socket connections are trusted: the socket lives in a 0700 folder only the
  # service user (and root) can enter. TCP needs the generated password.
  as_user "$PG_BIN/initdb" -D "$PG_DATA" -U postgres -E UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=scram-sha-256 --pwfile="$pwfile" >/dev/null
}

write_settings() {
  # Rewritten on every start so that a changed port or folder takes effect.
  as_user tee "$PG_DATA/quillowmeade.conf" >/dev/null <<CONF
listen_addresses = '127.0.0.1'
port = $PG_PORT
unix_socket_directories = '$PG_SOCKET_DIR'
unix_socket_permissions = 0700
max_connections = 240
shared_buffers = 64MB
fsync = ${QM_PG_FSYNC:-on}
log_min_messages = warning
log_min_error_statement = panic
timezone = 'UTC'
wal_level = logical
CONF
  grep -q "include_if_exists = 'quillowmeade.conf'" "$PG_DATA/postgresql.conf" ||
    echo "include_if_exists = 'quillowmeade.conf'" | as_user tee -a "$PG_DATA/postgresql.conf" >/dev/null
}

start_cluster() {
  init_cluster
  if cluster_running; then
    log "cluster already running on port $PG_PORT"
  else
    write_settings
    # A throw-away test cluster's folder is removed on exit, so the log's end is shown here.
    as_user "$PG_BIN/pg_ctl" -D "$PG_DATA" -l "$PG_LOG" -w -t 60 start >/dev/null ||
      { tail -n 20 "$PG_LOG" >&2 2>/dev/null; die "the cluster did not start; see $PG_LOG"; }
    log "cluster started on 127.0.0.1:$PG_PORT (socket in $PG_SOCKET_DIR)"
  fi
  migrate
}

migrate() {
  if ! superuser_psql -d postgres -tAc "select 1 from pg_database where datname = '$DB_NAME'" | grep -q 1; then
    superuser_psql -d postgres -c "create database $DB_NAME"
  fi
  install_shims
  apply_migrations
  apply_repeatable
}

# Reference data and procedures: each file re-runnable (upserts to match, `create or replace`, grants),
# all in one transaction. Bodies are checked when called, so a procedure may name one from a later file.
apply_repeatable() {
  local dir="${QM_REPEATABLE_DIR-$BACKEND_DIR/repeatable}" file
  [[ -n "$dir" ]] || return 0
  { echo "set local check_function_bodies = off;"
    for file in "$dir"/reference/*.sql "$dir"/procedures/*.sql; do
      [[ -e "$file" ]] || continue
      cat "$file"
    done
  } | superuser_psql -d "$DB_NAME" --single-transaction -f - >/dev/null || die "a re-runnable step failed"
}

install_shims() {
  local file
  for file in "$BACKEND_LOCAL_DIR"/sql/[0-9]*.sql; do
    superuser_psql -d "$DB_NAME" --single-transaction -f - <"$file" >/dev/null ||
      die "local shim $(basename "$file") failed"
  done
}

apply_migrations() {
  local file name sum applied count=0
  for file in "${QM_MIGRATIONS_DIR:-$BACKEND_DIR/migrations}"/*.sql; do
    [[ -e "$file" ]] || continue
    name="$(basename "$file")"
    sum="$(sha256sum <"$file" | cut -d' ' -f1)"
    [[ "$name" =~ ^[0-9]{4}_[a-z0-9_]+\.sql$ ]] || die "migration file name $name must look like 0001_words.sql"
    applied="$(superuser_psql -d "$DB_NAME" -tA -c "select checksum from local_meta.applied_migrations where name = '$name'")"
    if [[ -n "$applied" ]]; then
      [[ "$applied" == "$sum" ]] || log "warning: migration $name changed after it was applied; it is not applied again"
      continue
    fi
    { cat "$file"; printf "\ninsert into local_meta.applied_migrations (name, checksum) values ('%s', '%s');\n" "$name" "$sum"; } |
      superuser_psql -d "$DB_NAME" --single-transaction -f - >/dev/null || die "migration $name failed"
    count=$((count + 1))
  done
  # Change feeds: every table a migration put in the realtime publication gets the notify trigger.
  superuser_psql -d "$DB_NAME" -c "select realtime.attach_change_triggers()" >/dev/null
  ((count == 0)) || log "applied $count migration(s)"
}

stop_cluster() {
  if cluster_running; then
    as_user "$PG_BIN/pg_ctl" -D "$PG_DATA" -m fast -w stop >/dev/null
    log "cluster stopped"
  fi
}

case "${1:-}" in
  start) start_cluster ;;
  stop) stop_cluster ;;
  status) cluster_running ;;
  migrate) cluster_running || die "the cluster is not running"; migrate ;;
  *) echo "usage: $0 start|stop|status|migrate" >&2; exit 2 ;;
esac
