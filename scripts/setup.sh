#!/bin/sh
# Installs every Debian package the build, the program and the tests need. Idempotent.
# fonts-cns11643-kai: the Chinese reports' Kai face (TW-Kai, Taiwan's standard forms); its PDF
# text copies as written.
# poppler-utils: pdftotext, with which the tests read the text of a printed PDF.
# windowlab, libxtst-dev: a small window manager with title bars (and no fonts of its own) and
# the pointer input with which the tests drag dialogs under it.
# libxdamage-dev: the benchmark reads the screen back when the X server reports a change.
set -eu
PKGS="build-essential cmake clang-format qt6-base-dev qt6-base-dev-tools qt6-charts-dev \
qt6-webengine-dev qt6-webengine-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
libqt6help6 libqt6svg6 libgl-dev libxkbcommon-dev libxrandr-dev libx11-dev xvfb xauth \
locales fonts-noto-cjk fonts-cns11643-kai qt6-translations-l10n adwaita-icon-theme poppler-utils \
windowlab libxtst-dev libxdamage-dev"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
# A UTF-8 locale for the tests and the program.
if ! locale -a 2>/dev/null | grep -qi '^C.utf8$'; then
    echo "warning: no C.UTF-8 locale" >&2
fi
# Two more locales: the tests open projects saved under one locale under another. (Without
# them the tests compile private copies with localedef.)
gen=""
for l in zh_TW.UTF-8 en_US.UTF-8; do
    locale -a 2>/dev/null | grep -qx "${l%.UTF-8}.utf8" || gen="$gen $l"
done
if [ -n "$gen" ]; then
    for l in $gen; do
        grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    done
    $SUDO locale-gen
fi
