#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite through CTest.
# --sanitize builds a separate tree with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  flags=(-DQV_SANITIZE=ON)
fi
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
# tmux 3.3a's server sometimes dies under a full machine, which fails an
# end-to-end test for no fault of ours: a failed test runs once more, and its
# first failure stays in the log (with the harness saying whether the server
# was gone).
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --repeat until-pass:2
