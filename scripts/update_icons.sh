#!/usr/bin/env bash
# Copies the pictures named in resources/images/icons.txt from the installed
# Oxygen icon theme (Debian package oxygen-icon-theme, LGPL-3+) into
# resources/images/, with the theme's licence. Run it after changing icons.txt
# and commit the result; the build uses the committed files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
theme=/usr/share/icons/oxygen/base
out=$root/resources/images
if [ ! -d "$theme" ]; then
  echo "Tema de ícones ausente: instale o pacote oxygen-icon-theme" >&2
  exit 1
fi
rm -f "$out"/*.png
grep -v '^\s*#' "$out/icons.txt" | while read -r name icon; do
  [ -n "$name" ] || continue
  size=$(printf '%s' "$name" | grep -oE '(16|32|48)$')
  cp "$theme/${size}x${size}/$icon.png" "$out/$name.png"
done
cp /usr/share/doc/oxygen-icon-theme/copyright "$out/COPYING"
cp /usr/share/common-licenses/LGPL-3 "$out/LGPL-3"
cp /usr/share/common-licenses/GPL-3 "$out/GPL-3"
