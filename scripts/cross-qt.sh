# shellcheck shell=bash
# Sourced by the Qt cross-build scripts (windows-qt, web-qt), which set before it:
#   root, target (a short name: mingw64, wasm), options (Qt's CMake options), toolchain (the
#   CMake arguments that pick the cross compiler) and key_inputs (a function printing what,
#   besides the options, makes one build differ from another); and where the source needs
#   more than Debian's package, prepare_source (a function given the source folder).
# Prints the install prefix of Qt built from Debian's own qt6-base source, of the same version
# as the installed host tools. The build is kept under ~/.cache/tavelmo (or $XDG_CACHE_HOME),
# keyed by the version, the options and the toolchain, so only the first run pays for it; a
# finished build of the same key in $TAVELMO_QT_CACHE_SEED is taken instead of building.
# Progress goes to standard error. With --key it prints the build's cache name and builds nothing.
: "${root:?}" "${target:?}" "${options[0]:?}" "${toolchain[0]:?}"
# shellcheck source=SCRIPTDIR/lib/cross.sh
source "$root/scripts/lib/cross.sh"
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
upstream=${version%%+*}
key=$( (echo "$version"; printf '%s
' "${options[@]}"; key_inputs) | sha256sum | cut -c1-12)
cache=$cache_root/qt-$upstream-$target-$key
# --key: only the name of the build (and of its seed tarball), for the read-me's check.
if [ "${1:-}" = --key ]; then
  basename "$cache"
  exit 0
fi
prefix=$cache/prefix
log() { echo "$(basename "$0"): $*" >&2; }
# Where the build came from, for the cost table of scripts/test.
outcome() { [ -z "${TAVELMO_QT_OUTCOME:-}" ] || echo "$*" > "$TAVELMO_QT_OUTCOME"; }
if [ -f "$cache/done" ]; then
  outcome "cached"
  echo "$prefix"
  exit 0
fi
if "$root/scripts/qt-cache-seed" "$cache"; then
  outcome "from the seed tarball"
  echo "$prefix"
  exit 0
fi

# The source and the build tree stay until an install is complete, so that an interrupted
# build, or one with changed options, goes on from what was already compiled.
work=$cache_root/qt-$version-$target-work
rm -rf "$prefix"
mkdir -p "$cache"

src=$work/source
if [ ! -f "$work/source.done" ]; then
  rm -rf "$work"
  "$root/scripts/debian-source" qt6-base "$version" "$src"
  if declare -F prepare_source >/dev/null; then prepare_source "$src"; fi
  touch "$work/source.done"
fi

log "configuring (log: $work/configure.log)"
cmake -S "$src" -B "$work/build" -G Ninja "${toolchain[@]}" \
  "${qt_host[@]}" \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" > "$work/configure.log" 2>&1 \
  || { tail -n 40 "$work/configure.log" >&2; exit 1; }
log "building (log: $work/build.log)"
start=$(date +%s)
nice -n 10 cmake --build "$work/build" --parallel "$(nproc)" > "$work/build.log" 2>&1 \
  || { grep -m 20 -B 2 -A 8 'error' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" > "$work/install.log" 2>&1 || { tail -n 20 "$work/install.log" >&2; exit 1; }
log "built in $(( $(date +%s) - start )) s"
outcome "built from source"
# The licences of Qt and of the third-party code built into it come from the same source:
# the licence texts, and Debian's account of which file is under which.
mkdir -p "$prefix/licenses"
cp "$src/LICENSES/"*.txt "$prefix/licenses/"
cp "$src/debian/copyright" "$prefix/licenses/copyright"
touch "$cache/done"
# The source and the build tree are not needed again.
rm -rf "$work"
echo "$prefix"
exit 0
