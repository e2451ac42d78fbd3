#!/usr/bin/env bash
# Fails when cmake/hot_symbols.txt names a function that neither of the given
# builds of the programs has: a function renamed or removed on a reader's
# path. The link then leaves the new name among the cold code, and a session
# maps another 64 KB of the program for it. Run scripts/order_symbols.sh to
# write the list again.
# usage: scripts/check_order.sh BUILD_DIR [BUILD_DIR ...]  (a Release and a
# RelWithDebInfo build between them, as the list holds the names of both)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || { echo "usage: $0 BUILD_DIR [BUILD_DIR ...]" >&2; exit 2; }
programs=()
for build in "$@"; do programs+=("$build/src/qvview" "$build/src/qvgen"); done
missing=$(comm -23 <(sort -u cmake/hot_symbols.txt) \
  <(nm --defined-only "${programs[@]}" | awk 'NF == 3 { print $3 }' | sort -u))
if [ -n "$missing" ]; then
  echo "check_order: cmake/hot_symbols.txt names functions the programs no longer have:" >&2
  echo "$missing" | sed 's/^/  /' >&2
  echo "check_order: run scripts/order_symbols.sh to write the list again" >&2
  exit 1
fi
echo "check_order: all $(sort -u cmake/hot_symbols.txt | wc -l) functions of the list are in the programs"
