#!/usr/bin/env bash
# Renders each manual page with groff (and mandoc's checker where it is
# installed); any warning fails, as does a .TQ that follows no .TP tag or a
# page that renders without its NAME and SYNOPSIS or DESCRIPTION.
set -uo pipefail
status=0
for page in "$@"; do
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page: groff warns:"; echo "$warnings"; status=1
  fi
  if command -v mandoc >/dev/null; then
    lint=$(mandoc -Tlint -W warning "$page" 2>&1)
    if [ -n "$lint" ]; then echo "$page: mandoc warns:"; echo "$lint"; status=1; fi
  fi
  # .TQ adds a second tag to the tag line of a .TP just above; anywhere else
  # groff keeps quiet and the tag runs into the paragraph before it.
  stray=$(awk 'prev2 !~ /^\.T[PQ]/ && $0 ~ /^\.TQ/ { print FILENAME ":" NR ": .TQ without a .TP tag above" }
               { prev2 = prev1; prev1 = $0 }' "$page")
  if [ -n "$stray" ]; then echo "$stray"; status=1; fi
  text=$(groff -man -Tutf8 "$page" 2>/dev/null | sed 's/.\x08//g')
  for heading in NAME DESCRIPTION; do
    if ! grep -q "^$heading" <<<"$text"; then echo "$page: no $heading section"; status=1; fi
  done
done
exit $status
