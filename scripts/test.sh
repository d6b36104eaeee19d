#!/usr/bin/env bash
# Builds Pastrel (installing what is missing) with warnings as errors and runs every test,
# then runs them again in an AddressSanitizer + UndefinedBehaviorSanitizer build.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing

jobs="$(nproc)"
# The end-to-end tests each run a real X server, the program and sometimes a screen reader:
# a few at a time, so that their waits measure the program rather than a crowded machine; a
# test that fails is run once more, and fails the run if it fails again.
e2e_jobs=$(( jobs < 4 ? jobs : 4 ))
run_tests() {
  local dir="$1"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" -LE e2e
  ctest --test-dir "$dir" --output-on-failure -j "$e2e_jobs" -L e2e --repeat until-pass:2
}
echo "== build (warnings are errors)"
configure_and_build "$ROOT/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASTREL_WERROR=ON
echo "== tests"
run_tests "$ROOT/build-test"

echo "== build (AddressSanitizer + UndefinedBehaviorSanitizer)"
configure_and_build "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPASTREL_WERROR=ON -DPASTREL_SANITIZE=ON -DPASTREL_BENCH=OFF
echo "== tests (sanitizers)"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp" \
  run_tests "$ROOT/build-asan"
