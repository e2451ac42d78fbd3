#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under the prefix /usr, then runs
# the installed qvview --version and man -l on an installed manual page.
# usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
root=$(mktemp -d /tmp/qv-install-XXXXXX)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

for file in usr/bin/qvview usr/bin/qvgen usr/lib/quillvane/qvpictures usr/share/man/man1/qvview.1 usr/share/man/man1/qvgen.1 \
            usr/share/man/man5/quillvane.5 usr/share/doc/quillvane/README.md \
            usr/share/doc/quillvane/examples/TOUR.QVF usr/share/doc/quillvane/examples/TOUR.TXT \
            usr/share/doc/quillvane/examples/PATTERN.PCX usr/share/doc/quillvane/examples/PATTERN.PNG \
            usr/share/doc/quillvane/examples/HELLO.BAT; do
  [ -e "$root/$file" ] || { echo "not installed: /$file"; exit 1; }
done
[ -x "$root/usr/bin/qvview" ] && [ -x "$root/usr/bin/qvgen" ] || { echo "programs not executable"; exit 1; }

got=$("$root/usr/bin/qvview" --version </dev/null)
[ "$got" = "qvview 4.1 (Quillvane $version)" ] || { echo "installed qvview --version says: $got"; exit 1; }
got=$("$root/usr/bin/qvgen" --version </dev/null)
[ "$got" = "qvgen 4.0 (Quillvane $version)" ] || { echo "installed qvgen --version says: $got"; exit 1; }

# The installed checker finds the installed tour sound: its pictures are
# decoded by the installed picture helper.
(cd "$root/usr/share/doc/quillvane/examples" && "$root/usr/bin/qvgen" --check TOUR) ||
  { echo "the installed tour does not pass the checker"; exit 1; }

for page in man1/qvview.1 man1/qvgen.1 man5/quillvane.5; do
  text=$(MANPAGER=cat MANWIDTH=80 man -l "$root/usr/share/man/$page" 2>&1 </dev/null)
  grep -q "NAME" <<<"$text" || { echo "man -l $page shows:"; echo "$text"; exit 1; }
done
text=$(MANPAGER=cat MANWIDTH=80 man -l "$root/usr/share/man/man1/qvview.1" </dev/null)
grep -q -- "--run-programs" <<<"$text" || { echo "man -l qvview.1 lacks its options"; exit 1; }
echo "installed and ran from $root"
