#!/usr/bin/env bash
# Installs whatever the build and the tests need that this Debian 12 machine lacks,
# then the page's npm packages. Safe to run again: it only acts on what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build
  g++ cmake ninja-build pkg-config make
  # native core
  libsqlite3-dev nlohmann-json3-dev libcpp-httplib-dev libbrotli-dev libssl-dev
  # desktop shell
  libgtk-3-dev libwebkit2gtk-4.1-dev
  # tests (the real-window ones under Xvfb with their own session bus, the page's in
  # Chromium) and fuzzing
  libgtest-dev clang-16 libclang-rt-16-dev
  xvfb xdotool dbus chromium
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "These packages are missing; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

# npm ci only when the lock file changed since the last install.
stamp=frontend/node_modules/.package-lock.json
if [[ ! -f "$stamp" || frontend/package-lock.json -nt "$stamp" ]]; then
  (cd frontend && npm ci --no-audit --no-fund)
fi
