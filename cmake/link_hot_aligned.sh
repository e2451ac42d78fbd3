#!/usr/bin/env bash
# Link launcher: usage link_hot_aligned.sh LIST LINK-COMMAND...
# Links once, then again with the code moved up so that the functions named
# in LIST end on a 64 KB boundary. The kernel maps the pages of a 64 KB span
# around each fault, but never before the start of the code: with the placed
# functions ending on a boundary, a run maps just their own pages instead of
# up to a span more.
set -euo pipefail
list=$1
shift
"$@"

output=
previous=
for argument in "$@"; do
  [ "$previous" = -o ] && output=$argument
  previous=$argument
done
[ -n "$output" ] && [ -f "$output" ] || exit 0

# The first address of the code and the end of the last placed function.
start=$(readelf -SW "$output" | awk '$2 == ".init" { print $4 }')
end=0
while read -r address size; do
  ((16#$address + 16#$size > end)) && end=$((16#$address + 16#$size))
done < <(nm -S --defined-only "$output" | awk 'NR == FNR { listed[$1] = 1; next }
  NF == 4 && ($3 == "t" || $3 == "T" || $3 == "W") && ($4 in listed) { print $1, $2 }' "$list" -)
[ -n "$start" ] && ((end > 0)) || exit 0

# Whole pages only, so that nothing inside the code moves against its page.
shift_by=$(((0x10000 - end % 0x10000) % 0x10000 / 0x1000 * 0x1000))
((shift_by > 0)) || exit 0
"$@" "-Wl,--section-start=.init=$(printf '%#x' $((16#$start + shift_by)))"
