# shellcheck shell=bash
# Sourced by scripts/build-web and scripts/build-windows: what the site and the Windows folder
# both hold, and how both are zipped.
: "${root:?}"  # the clone, set by the caller

# copy_licenses DIR QT QRENCODE: into DIR, the licences of the program, of Qt and the QR
# encoder as cross-built (their prefixes QT and QRENCODE), and of the IPA font, under the
# same names in every bundle.
copy_licenses() {
  local lic=$1 qt=$2 qrencode=$3 f
  mkdir -p "$lic/tavelmo" "$lic/qt" "$lic/qrencode" "$lic/font"
  cp "$root/COPYING" "$lic/tavelmo/COPYING.txt"
  cp "$root/data/copyright" "$lic/tavelmo/copyright.txt"
  for f in "$qt/licenses/"*; do cp "$f" "$lic/qt/$(basename "${f%.txt}").txt"; done
  cp "$qrencode/licenses/"* "$lic/qrencode/"
  cp /usr/share/doc/fonts-ipafont-gothic/copyright "$lic/font/copyright.txt"
  cp /usr/share/doc/fonts-ipafont-gothic/Readme_IPAfont*.txt "$lic/font/"
}

# fix_times DIR: everything in DIR gets the time of the commit (or $SOURCE_DATE_EPOCH).
fix_times() {
  find "$1" -exec touch -h -d "@${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}" {} +
}

# reproducible_zip DIR NAME: DIR/NAME.zip of the folder DIR/NAME, the same bytes for the same
# files: fixed times, names in order, no extra fields.
reproducible_zip() {
  fix_times "$1/$2"
  (cd "$1" && find "$2" | LC_ALL=C sort | zip -q -X -D "$2.zip" -@)
}
