#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the project:
# the 32-bit toolchain, CMake, GoogleTest's sources and the VHDL reference
# simulator the operator tests compare against (with its llvm back end,
# which only the reference speed comparison in bench/ uses, where Debian has
# it).
set -euo pipefail
need=()
dpkg -s g++-multilib >/dev/null 2>&1 || need+=(g++-multilib)
command -v cmake >/dev/null 2>&1 || need+=(cmake)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
command -v ghdl >/dev/null 2>&1 || need+=(ghdl)
if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  if ! command -v ghdl-llvm >/dev/null 2>&1 && apt-cache show ghdl-llvm >/dev/null 2>&1; then
    need+=(ghdl-llvm)
  fi
  $SUDO apt-get install -y -qq "${need[@]}"
fi
