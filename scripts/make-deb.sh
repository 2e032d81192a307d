#!/usr/bin/env bash
# Builds verimo_<version>_<arch>.deb into the checkout without touching the
# rest of it: the sources as they stand (tracked and new files, not ignored
# ones) are copied into build-deb/src and packaged there with debhelper; the
# package then moves up into the checkout, its contents are checked against
# tests/install/deb_contents.txt, and lintian checks it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build-deb
jobs=${JOBS:-$(nproc)}

rm -rf "$work"
mkdir -p "$work/src"
# The copy goes when the script ends, built or not, so that no second source
# tree stays inside the checkout for the tools that scan it.
trap 'rm -rf "$work/src"' EXIT
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$work/src"

cd "$work/src"
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b

deb=verimo_${version}_${arch}.deb
mv "$work/$deb" "$root/$deb"
echo "Built $root/$deb"
bash "$root/tests/install/check_deb.sh" "$root/$deb"
lintian --info --display-info --pedantic "$root/$deb"
