#!/usr/bin/env bash
# Builds Pastrel (installing what is missing) and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing
configure_and_build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASTREL_TESTS=OFF -DPASTREL_BENCH=OFF
# Without a display the program itself says so, with the xvfb-run line, and ends with status 2.
exec "$ROOT/build/src/pastrel" "$@"
