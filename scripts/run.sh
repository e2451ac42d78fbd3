#!/usr/bin/env bash
# Sets up, builds and runs the program on the bundled sample document.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target qvview
cd examples
# The reader runs program links only through COMSPEC; name the shell so the
# tour's program link works.
exec env COMSPEC="${COMSPEC:-/bin/sh}" ../build/src/qvview TOUR.QVF
