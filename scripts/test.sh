#!/usr/bin/env bash
# Installs, checks, builds and runs every test: the C++ layout (clang-format), the lint of the
# page-side scripts (ESLint) and of the C++ names and a few bug patterns (clang-tidy), page unit
# tests, browser tests in headless Chromium, host unit tests and the desktop tests of the real
# window under Xvfb (all through CTest), after building the host twice, warnings as errors: the
# test build in build-test/ and the Release build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${KV_SKIP_SETUP:-0}" = 1 ] || scripts/setup.sh
find src tools tests/host page/kernel \( -name '*.cpp' -o -name '*.hpp' -o -name '*.c' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run -Werror
npm run lint
KV_TEST_AUTOMATION=ON KV_WERROR=ON scripts/build.sh
# The Release build, as it is installed, must compile without a warning too; the tests run
# on the test build, and the install test on both (the test build refuses to install).
KV_TEST_AUTOMATION=OFF KV_WERROR=ON scripts/build.sh
# Our own sources only, through the test build's compile_commands.json; generated sources are
# left out. clang-tidy counts the warnings it drops from library headers ("N warnings
# generated.") and run-clang-tidy echoes every command; both lines are left out, so that what
# is printed is a real diagnostic (which also fails the run: warnings are errors).
run-clang-tidy -p build-test -quiet -j"$(nproc)" "$PWD/(src|tools|tests/host)/" 2>&1 |
  sed -E -e 's/^((\x1b\[[0-9;]*m)*)[0-9]+ warnings? generated\.$/\1/' -e '/^$/d' \
    -e '/^clang-tidy(-[0-9]+)? .* -p=build-test /d'
mkdir -p test-artifacts
npm run test:page
npm run test:browser
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
ctest --test-dir build --output-on-failure -R '^install$'
