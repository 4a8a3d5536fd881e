# shellcheck shell=bash
# Sourced by the scripts/install-*deps scripts, which keep their package lists as data.

# install_packages PACKAGE...: installs, from Debian's packages, those not installed yet, as root
# or through sudo; with all of them there already it asks no registry at all.
install_packages() {
  local p missing=() sudo=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
