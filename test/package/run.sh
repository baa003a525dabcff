#!/usr/bin/env bash
#===- run.sh - Build the Debian package and check it ----------------------===#
#
# Usage: run.sh BUILD_DIR
#
# Builds the .deb with CPack, checks its fields and files, unpacks it into a
# scratch root and uses that tree as a user would (test/downstream). As root
# the package is also installed by dpkg into the scratch root, with its own
# package database, and apt checks, without installing anything, that its
# dependencies resolve on this machine. The machine's own /usr is never
# touched.
#
#===------------------------------------------------------------------------===#
set -euo pipefail
build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null
debs=("$scratch"/out/kelvo-reduce_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb was made"
deb=${debs[0]}
echo "built $(basename "$deb"), $(stat -c %s "$deb") bytes"

[ "$(dpkg-deb -f "$deb" Package)" = kelvo-reduce ] || fail "wrong package name"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dependency in libllvm22 libmlir-22 llvm-22-dev libmlir-22-dev mlir-22-tools; do
  grep -qE "(^|, )$dependency(,|$| )" <<<"$depends" ||
    fail "Depends lacks $dependency"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in \
  ./usr/bin/kelvo-reduce \
  ./usr/lib/libKELVOReduceLib.so ./usr/lib/libKelvoHW.so \
  ./usr/lib/libKelvoSupport.so ./usr/lib/libKelvoHWReductions.so \
  ./usr/share/man/man1/kelvo-reduce.1 \
  ./usr/share/bash-completion/completions/kelvo-reduce \
  ./usr/include/kelvo-reduce/reduce/Reduction.h \
  ./usr/include/kelvo-reduce/reduce/Tester.h \
  ./usr/include/kelvo-reduce/support/Namespace.h \
  ./usr/include/kelvo-reduce/support/Version.h \
  ./usr/include/kelvo-reduce/hw/HWOps.h \
  ./usr/include/kelvo-reduce/hw/HWOps.h.inc \
  ./usr/include/kelvo-reduce/hw/HWReductions.h \
  ./usr/lib/cmake/KelvoReduce/KelvoReduceConfig.cmake \
  ./usr/lib/cmake/KelvoReduce/KelvoReduceConfigVersion.cmake \
  ./usr/lib/cmake/KelvoReduce/KelvoReduceTargets.cmake \
  ./usr/share/doc/kelvo-reduce/README.md \
  ./usr/share/doc/kelvo-reduce/CHANGELOG.md \
  ./usr/share/doc/kelvo-reduce/docs/searching.md; do
  grep -qxF "$file" <<<"$files" || fail "the package lacks $file"
done
# Only the reducer is a program of the package; test and benchmark tools
# stay out.
programs=$(grep '^./usr/bin/.' <<<"$files")
[ "$programs" = ./usr/bin/kelvo-reduce ] || fail "unexpected programs: $programs"

root=$scratch/root
if [ "$(id -u)" -eq 0 ]; then
  # Locks are not needed to simulate, and other installs may hold them.
  apt-get install --simulate -o Debug::NoLocking=1 "$deb" >"$scratch/apt.log" 2>&1 ||
    { cat "$scratch/apt.log" >&2; fail "apt cannot resolve the dependencies"; }
  grep -q '^Inst kelvo-reduce ' "$scratch/apt.log" ||
    { cat "$scratch/apt.log" >&2; fail "apt would not install the package"; }
  # A private dpkg database knows none of the machine's packages, hence
  # --force-depends; apt has checked the dependencies above.
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  dpkg --root="$root" --force-depends -i "$deb" >"$scratch/dpkg.log" 2>&1 ||
    { cat "$scratch/dpkg.log" >&2; fail "dpkg cannot install the package"; }
  dpkg --root="$root" -s kelvo-reduce | grep -qx 'Status: install ok installed' ||
    fail "dpkg did not record the package as installed"
  echo "installed into a scratch root with dpkg"
else
  dpkg-deb -x "$deb" "$root"
  echo "unpacked into a scratch root (not root: no dpkg install)"
fi

"$here/../downstream/check-install.sh" "$root/usr" "$build"
