# Shared by run.sh and test.sh: installs what is missing, then configures and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libbenchmark-dev
  fonts-liberation2 fontconfig
  xvfb xauth xdotool x11-utils imagemagick python3 openbox
  desktop-file-utils appstream python3-xlib lintian man-db
  dbus-daemon at-spi2-core python3-gi python3-pyatspi gir1.2-atspi-2.0
  orca
  qt6-l10n-tools qt6-translations-l10n locales
)

# The locales the tests and the translated program run under.
LOCALES=(de_DE.UTF-8 fr_FR.UTF-8 ar_EG.UTF-8)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    generate_locales
    return 0
  fi
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
    generate_locales
  else
    echo "Pastrel needs these Debian packages. Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# Generates each of LOCALES that the system does not have yet (Debian's locales package: the
# name goes into /etc/locale.gen, then locale-gen); nothing when all are there.
generate_locales() {
  local have wanted=()
  have="$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')"
  for l in "${LOCALES[@]}"; do
    local short
    short="$(printf '%s' "$l" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')"
    grep -qxF "$short" <<<"$have" || wanted+=("$l")
  done
  [ ${#wanted[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Pastrel's tests need these locales: ${wanted[*]}. Generate them with:"
    for l in "${wanted[@]}"; do
      echo "  echo '$l UTF-8' | sudo tee -a /etc/locale.gen"
    done
    echo "  sudo locale-gen"
    exit 1
  fi
  for l in "${wanted[@]}"; do
    grep -qxF "$l UTF-8" /etc/locale.gen || echo "$l UTF-8" >> /etc/locale.gen
  done
  locale-gen
}

# configure_and_build <build dir> [cmake options...]
configure_and_build() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}
