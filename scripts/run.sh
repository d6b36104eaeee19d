#!/usr/bin/env bash
# Builds Pastrel (installing what is missing) and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing
configure_and_build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASTREL_TESTS=OFF -DPASTREL_BENCH=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open (DISPLAY is not set). To run Pastrel without a desktop: xvfb-run -a $ROOT/build/src/pastrel"
  exit 2
fi
exec "$ROOT/build/src/pastrel" "$@"
