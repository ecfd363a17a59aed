#!/bin/sh
# Installs what is needed, builds, prepares the working folder ./run and starts the program.
#   scripts/run.sh          the Chinese edition (Vantora)
#   scripts/run.sh --en     the English edition (enVantora)
set -eu
cd "$(dirname "$0")/.."
program=Vantora
[ "${1:-}" = "--en" ] && program=enVantora
./scripts/setup.sh
./scripts/build.sh

# The working folder: default tables, report pictures and the recent-files list. The help
# collections are built beside the program.
mkdir -p run
for f in resources/tables/*.ini; do
    [ -e "$f" ] && cp -n "$f" run/
done
cp -n resources/pictures/QRN.gif resources/pictures/qrn_logo_s.gif run/ 2>/dev/null || true
[ -e run/CVFfile.ini ] || : > run/CVFfile.ini
# The reports point at the pictures under the application-data folder.
data="${XDG_DATA_HOME:-$HOME/.local/share}/RUVA/Img"
mkdir -p "$data"
cp -f resources/pictures/QRN.gif resources/pictures/qrn_logo_s.gif "$data/" 2>/dev/null || true

# The web engine refuses its sandbox as root.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox"
cd run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a "../build/$program"
fi
exec "../build/$program"
