#!/usr/bin/env bash
# Installs what the build and the tests need, only when something is missing, so a second run is instant.
# Works as root (apt-get directly) and as a normal user (through sudo).
set -euo pipefail
cd "$(dirname "$0")/../.."

APT_PACKAGES=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver
  libbrotli-dev libcurl4-openssl-dev libsodium-dev nlohmann-json3-dev libboost-dev libpq-dev
  libgtest-dev libgmock-dev
  postgresql-15 postgresql-15-pgtap libtap-parser-sourcehandler-pgtap-perl
  xvfb xauth xdotool imagemagick dbus-x11 chromium openbox x11-utils fonts-thai-tlwg fonts-noto-color-emoji
  webp clang libclang-rt-14-dev
)

missing=()
for pkg in "${APT_PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]})); then
  echo "[setup] installing Debian packages: ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then SUDO=(); else SUDO=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -q
  "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if ! command -v node >/dev/null; then
  echo "[setup] Node.js 20.19 or newer is required (node was not found)" >&2
  exit 1
fi
node -e 'const [a,b]=process.versions.node.split(".").map(Number); process.exit(a>20||(a===20&&b>=19)?0:1)' || {
  echo "[setup] Node.js 20.19 or newer is required (found $(node --version))" >&2
  exit 1
}

# npm ci only when the lock file changed since the last install.
stamp=node_modules/.quillowmeade-lock
if [[ ! -f "$stamp" ]] || ! cmp -s package-lock.json "$stamp"; then
  echo "[setup] installing npm packages (npm ci)"
  npm ci --no-audit --no-fund
  cp package-lock.json "$stamp"
fi
