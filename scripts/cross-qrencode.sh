# shellcheck shell=bash
# Sourced by the QR encoder's cross-build scripts (windows-qrencode, web-qrencode), which set
# before it: root, target (a short name: mingw64, wasm), toolchain (the CMake arguments that
# pick the cross compiler) and key_inputs (a function printing what, besides the options,
# makes one build differ from another).
# Prints the folder of libqrencode as a static library cross-built from Debian's own qrencode
# source package, of the same version as the Linux build's. Kept under ~/.cache/tavelmo (or
# $XDG_CACHE_HOME), keyed like the Qt builds.
: "${root:?}" "${target:?}" "${toolchain[0]:?}"
# shellcheck source=SCRIPTDIR/lib/cross.sh
source "$root/scripts/lib/cross.sh"
version=$(dpkg-query -W -f='${source:Version}' libqrencode-dev)
options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DWITH_TOOLS=NO -DWITH_TESTS=NO -DWITHOUT_PNG=YES)
key=$( (echo "$version"; printf '%s\n' "${options[@]}"; key_inputs) | sha256sum | cut -c1-12)
cache=$cache_root/qrencode-${version%%-*}-$target-$key
prefix=$cache/prefix
if [ -f "$cache/done" ]; then
  echo "$prefix"
  exit 0
fi
rm -rf "$cache"
"$root/scripts/debian-source" qrencode "$version" "$cache/source"
cmake -S "$cache/source" -B "$cache/build" -G Ninja "${toolchain[@]}" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >&2
cmake --build "$cache/build" >&2
cmake --install "$cache/build" >&2
mkdir -p "$prefix/licenses"
cp "$cache/source/COPYING" "$prefix/licenses/COPYING.txt"
[ -f "$cache/source/debian/copyright" ] && cp "$cache/source/debian/copyright" "$prefix/licenses/copyright.txt"
rm -rf "$cache/source" "$cache/build"
touch "$cache/done"
echo "$prefix"
exit 0
