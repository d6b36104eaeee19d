#!/usr/bin/env bash
# Builds Pastrel (installing what is missing) with warnings as errors and runs every test,
# then runs them again in an AddressSanitizer + UndefinedBehaviorSanitizer build.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing

jobs="$(nproc)"
echo "== build (warnings are errors)"
configure_and_build "$ROOT/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASTREL_WERROR=ON
echo "== tests"
ctest --test-dir "$ROOT/build-test" --output-on-failure -j "$jobs"

echo "== build (AddressSanitizer + UndefinedBehaviorSanitizer)"
configure_and_build "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPASTREL_WERROR=ON -DPASTREL_SANITIZE=ON -DPASTREL_BENCH=OFF
echo "== tests (sanitizers)"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp" \
  ctest --test-dir "$ROOT/build-asan" --output-on-failure -j "$jobs"
