#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the project:
# the 32-bit toolchain, CMake, GoogleTest's sources and the VHDL reference
# simulator the operator tests compare against (with its llvm back end,
# which only the reference speed comparison in bench/ uses, where Debian has
# it).
#
# Then makes 32-bit programs run. Where they run natively nothing more
# happens. On a 64-bit kernel without 32-bit support it installs the
# user-mode emulator (qemu-i386-static) and registers it with the kernel's
# binfmt_misc; where that is impossible (no privileges, as in many
# containers) the build runs every 32-bit program through the emulator
# itself (cmake/Emulation.cmake). With VELTA_EMULATE=1 it installs the
# emulator for the build tree build-emu/, which runs every 32-bit program
# through it on any machine. What it did about 32-bit programs, it says in
# one line.
set -euo pipefail
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive

install() {
  echo "setup: installing $*"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "$@"
}

need=()
dpkg -s g++-multilib >/dev/null 2>&1 || need+=(g++-multilib)
command -v cmake >/dev/null 2>&1 || need+=(cmake)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
command -v ghdl >/dev/null 2>&1 || need+=(ghdl)
if [ ${#need[@]} -gt 0 ]; then
  if ! command -v ghdl-llvm >/dev/null 2>&1; then
    $SUDO apt-get update -qq
    if apt-cache show ghdl-llvm >/dev/null 2>&1; then need+=(ghdl-llvm); fi
  fi
  install "${need[@]}"
fi

# Whether a 32-bit program runs here.
runs_32bit() {
  local dir status=1
  dir=$(mktemp -d)
  if printf 'int main(void) { return 0; }\n' | gcc -m32 -x c - -o "$dir/probe" && "$dir/probe" 2>/dev/null; then
    status=0
  fi
  rm -rf "$dir"
  return $status
}

# The user-mode emulator's path, installed first if missing.
emulator() {
  command -v qemu-i386-static >/dev/null 2>&1 || command -v qemu-i386 >/dev/null 2>&1 ||
    install qemu-user-static >&2
  command -v qemu-i386-static || command -v qemu-i386
}

# Registers the emulator with binfmt_misc (mounted first where it is not) for
# 32-bit x86 executables, replacing an entry of that name that did not make
# them run. Flag F: the kernel opens the emulator now, so that it is found in
# containers and chroots too.
register_binfmt() {
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  $SUDO sh -c '
    dir=/proc/sys/fs/binfmt_misc
    [ -e "$dir/register" ] || mount -t binfmt_misc binfmt_misc "$dir" || exit 1
    [ "$(cat "$dir/status")" = enabled ] || echo 1 >"$dir/status" || exit 1
    [ ! -e "$dir/qemu-i386" ] || echo -1 >"$dir/qemu-i386" || exit 1
    printf "%s" "$1" >"$dir/register"' sh ":qemu-i386:M::$magic:$mask:$1:F" 2>/dev/null
}

if [ "${VELTA_EMULATE:-}" = 1 ]; then
  qemu=$(emulator)
  echo "setup: VELTA_EMULATE=1: build-emu/ runs every 32-bit program through $qemu"
elif ! runs_32bit; then
  qemu=$(emulator)
  if register_binfmt "$qemu" && runs_32bit; then
    echo "setup: this kernel does not run 32-bit programs: registered $qemu with binfmt_misc to run them"
  else
    echo "setup: this kernel does not run 32-bit programs and binfmt_misc cannot be used here: the build runs them through $qemu"
  fi
fi
