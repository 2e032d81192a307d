#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need,
# and only those that are missing, so a second run costs a dpkg query.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  clang-format clang-tidy
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  # Qt Linguist's lupdate and lrelease, and their CMake functions.
  qt6-l10n-tools qt6-tools-dev
  libcurl4-openssl-dev libgmp-dev libmpfr-dev libbenchmark-dev bc libfontconfig-dev
  fonts-wqy-microhei fonts-dejavu-core
  xvfb xdotool xclip x11-apps x11-utils imagemagick xauth libxcb1-dev
  # A window manager that keeps the EWMH states (a window kept above others).
  openbox
  python3 python3-aiosmtpd openssl ca-certificates strace
  # The Debian package and the checks of the desktop files.
  debhelper lintian dpkg-dev fakeroot appstream desktop-file-utils
  # A screen reader's view (the accessibility bus) and Wayland.
  dbus at-spi2-core python3-pyatspi weston qt6-wayland
  # The desktop's side of the search service's tests: gdbus and GLib's
  # reader of its answers.
  libglib2.0-bin python3-gi
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
