#!/usr/bin/env bash
# Opens the game window; starts the local backend first and stops it when the window closes.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "make play needs a display; without one, run it under Xvfb:  xvfb-run -a -s '-screen 0 1600x900x24' make play"
  exit 1
fi

if [[ -x backend/local/service.sh ]]; then
  # Local play offers the stand-in provider page for the provider buttons (a development setting).
  QM_STAND_IN_PROVIDER="${QM_STAND_IN_PROVIDER:-on}" backend/local/service.sh start
  trap 'backend/local/service.sh stop' EXIT
fi

build/host/quillowmeade
