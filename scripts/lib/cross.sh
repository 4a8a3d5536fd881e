# shellcheck shell=bash
# Sourced by the scripts that cross-build for Windows and the browser: what they all take from
# this machine.

# The cross-built Qt, the QR encoder and the emscripten layout are kept here, each under a
# name of what makes it differ, so that only the first run pays for them.
# shellcheck disable=SC2034  # read by the scripts that source this one
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/tavelmo

# A cross-built Qt runs its tools (moc, rcc, uic) from Debian's Qt of the same version.
# shellcheck disable=SC2034  # read by the scripts that source this one
qt_host=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

# emscripten's JavaScript optimiser needs Debian's acorn, which a Node.js of another origin
# does not look for by itself.
use_debian_node_modules() { export NODE_PATH=/usr/share/nodejs; }
