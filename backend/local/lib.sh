# Shared settings of the local backend scripts; sourced, never run.
# Every value can be overridden from the environment so that tests and benchmarks
# run a private instance beside the one `make play` uses.

BACKEND_LOCAL_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BACKEND_DIR="$(dirname "$BACKEND_LOCAL_DIR")"
REPO_ROOT="$(dirname "$BACKEND_DIR")"

PG_BIN="${QM_PG_BIN:-/usr/lib/postgresql/15/bin}"
SERVICE_USER_NAME=quillowmeade
SERVICE_USER_HOME=/var/lib/quillowmeade

# As root the cluster and the gateway run as an unprivileged system user; otherwise as the caller.
if [[ $(id -u) -eq 0 ]]; then
  RUN_USER="$SERVICE_USER_NAME"
  RUN_HOME="$SERVICE_USER_HOME"
else
  RUN_USER="$(id -un)"
  RUN_HOME="$HOME"
fi

QM_DATA="${QM_BACKEND_DATA:-${XDG_DATA_HOME:-$RUN_HOME/.local/share}/quillowmeade/backend}"
[[ $(id -u) -eq 0 && -z "${QM_BACKEND_DATA:-}" ]] && QM_DATA="$RUN_HOME/.local/share/quillowmeade/backend"
PG_DATA="$QM_DATA/pg"
PG_SOCKET_DIR="$QM_DATA/run"
PG_LOG="$QM_DATA/log/postgres.log"
PG_PORT="${QM_PG_PORT:-54322}"
GATEWAY_PORT="${QM_GATEWAY_PORT:-54321}"
DB_NAME="${QM_DB_NAME:-quillowmeade}"
SECRETS_DIR="$QM_DATA/secrets"

log() { echo "[backend] $*" >&2; }
die() { echo "[backend] $*" >&2; exit 1; }

ensure_service_user() {
  [[ $(id -u) -eq 0 ]] || return 0
  if ! getent passwd "$SERVICE_USER_NAME" >/dev/null; then
    log "creating system user $SERVICE_USER_NAME"
    useradd --system --home-dir "$SERVICE_USER_HOME" --create-home --shell /usr/sbin/nologin \
      --user-group "$SERVICE_USER_NAME"
  fi
  mkdir -p "$SERVICE_USER_HOME"
  chown "$SERVICE_USER_NAME:" "$SERVICE_USER_HOME"
  chmod 0750 "$SERVICE_USER_HOME"
}

# Runs a command as the service user (directly when we already are that user).
as_user() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u "$RUN_USER" -- "$@"
  else
    "$@"
  fi
}

# psql as the cluster's superuser over the private socket; SQL files are piped in by the
# caller, so the service user never needs to read the checkout.
superuser_psql() {
  PGOPTIONS="-c client_min_messages=warning" \
  as_user "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$PG_SOCKET_DIR" -p "$PG_PORT" -U postgres "$@"
}

cluster_running() {
  [[ -f "$PG_DATA/postmaster.pid" ]] && as_user "$PG_BIN/pg_ctl" -D "$PG_DATA" status >/dev/null 2>&1
}

random_secret() { head -c 32 /dev/urandom | base64 | tr -d '/+=\n' | cut -c1-40; }
