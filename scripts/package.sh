#!/usr/bin/env bash
# Builds the Debian package in build-package/, lists its control fields and
# contents, and checks that apt could install it on this system.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-package -DQV_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/quillvane_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/quillvane_*.deb)
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libchafa0 libpng16-16 libjpeg62-turbo; do
  grep -q "$library" <<<"$depends" || { echo "package: $library missing from Depends"; exit 1; }
done
apt-get install --simulate "./$deb" >/dev/null || { echo "package: apt cannot install $deb"; exit 1; }
echo "package: $deb"
