#!/usr/bin/env bash
# Checks a built package: exactly the files of deb_contents.txt, the settings
# file as a conffile, and the dependencies from the shared-library scan.
# Usage: check_deb.sh PACKAGE.deb
set -euo pipefail
deb=$1
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "check_deb: $*" >&2; exit 1; }

expected=$( (grep -v '^#' "$here/deb_contents.txt"
            for ts in "$here"/../../translations/verimo_*.ts; do
              echo "/usr/share/verimo/translations/$(basename "$ts" .ts).qm"
            done) | sort)
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./|/|p' | grep -v '/$' | sort)
if [[ "$expected" != "$actual" ]]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  fail "the package's files differ from deb_contents.txt (< expected, > in the package)"
fi

ctl=$(mktemp -d)
trap 'rm -rf "$ctl"' EXIT
dpkg-deb -e "$deb" "$ctl"
[[ "$(cat "$ctl/conffiles")" == "/etc/xdg/verimo/settings.ini" ]] ||
  fail "the conffiles are not just /etc/xdg/verimo/settings.ini"
depends=$(dpkg-deb -f "$deb" Depends)
for linked in libqt6widgets6 libgmp10 libmpfr6; do
  [[ "$depends" == *"$linked"* ]] || fail "no dependency on $linked from the shared-library scan: $depends"
done
# libcurl, loaded on first use, which the scan cannot see.
[[ "$depends" == *libcurl4* ]] || fail "no dependency on libcurl4, loaded on first use: $depends"
echo "check_deb: $deb holds what it should"
