#!/usr/bin/env bash
#===- run.sh - Build the Debian packages and check them -------------------===#
#
# Usage: run.sh BUILD_DIR
#
# Builds the two .debs with CPack, checks their fields and files, puts them
# into a scratch root one after the other and uses each as a user would
# (test/downstream): the runtime package alone must run kelvo-reduce, its
# recipes and the example of its manual page; with the development package
# a project builds on the CMake package. As root the packages are installed
# by dpkg into the scratch root, with its own package database, after apt
# has checked, without installing anything, that their dependencies resolve
# on this machine; otherwise they are unpacked there. The machine's own /usr
# is never touched. (test/package/clean-root.sh installs them with apt into
# a fresh Debian root instead; it downloads, so it is no part of the suite.)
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
runtime=("$scratch"/out/kelvo-reduce_*.deb)
development=("$scratch"/out/kelvo-reduce-dev_*.deb)
[ ${#runtime[@]} -eq 1 ] && [ -f "${runtime[0]}" ] &&
  [ ${#development[@]} -eq 1 ] && [ -f "${development[0]}" ] ||
  fail "cpack did not make one runtime and one development package"
runtime=${runtime[0]}
development=${development[0]}
for deb in "$runtime" "$development"; do
  echo "built $(basename "$deb"), $(stat -c %s "$deb") bytes," \
    "Depends: $(dpkg-deb -f "$deb" Depends)"
done

# Returns the names in the Depends field of the package $1, one a line.
dependencies() {
  dpkg-deb -f "$1" Depends | tr ',' '\n' | sed -E 's/^ *([^ ]+).*/\1/'
}
version=$(dpkg-deb -f "$runtime" Version)
[ "$(dpkg-deb -f "$runtime" Package)" = kelvo-reduce ] &&
  [ "$(dpkg-deb -f "$development" Package)" = kelvo-reduce-dev ] ||
  fail "wrong package names"
for dependency in libllvm22 libmlir-22; do
  dependencies "$runtime" | grep -qxF "$dependency" ||
    fail "the runtime package does not depend on $dependency"
done
if dependencies "$runtime" | grep -E -- '-(dev|tools)$|^kelvo'; then
  fail "the runtime package depends on development packages or tools"
fi
for dependency in llvm-22-dev libmlir-22-dev mlir-22-tools; do
  dependencies "$development" | grep -qxF "$dependency" ||
    fail "the development package does not depend on $dependency"
done
dpkg-deb -f "$development" Depends | grep -qF "kelvo-reduce (= $version)" ||
  fail "the development package does not depend on kelvo-reduce (= $version)"

libraries=(KELVOReduceLib KelvoHW KelvoSupport KelvoHWReductions KelvoReducer)
soversion=$(cut -d. -f1,2 <<<"$version")
runtime_files=$(dpkg-deb -c "$runtime" | awk '{print $6}')
development_files=$(dpkg-deb -c "$development" | awk '{print $6}')
expected_runtime=(./usr/bin/kelvo-reduce
  ./usr/share/man/man1/kelvo-reduce.1.gz
  ./usr/share/bash-completion/completions/kelvo-reduce
  ./usr/share/kelvo-reduce/recipes/crash.sh
  ./usr/share/kelvo-reduce/recipes/diagnostic.sh
  ./usr/share/kelvo-reduce/recipes/differ.sh
  ./usr/share/kelvo-reduce/recipes/hang.sh
  ./usr/share/doc/kelvo-reduce/README.md
  ./usr/share/doc/kelvo-reduce/CHANGELOG.md
  ./usr/share/doc/kelvo-reduce/docs/usage.md)
expected_development=(./usr/include/kelvo-reduce/reduce/Reduction.h
  ./usr/include/kelvo-reduce/reduce/Tester.h
  ./usr/include/kelvo-reduce/reducer/ReduceMain.h
  ./usr/include/kelvo-reduce/support/Namespace.h
  ./usr/include/kelvo-reduce/support/Version.h
  ./usr/include/kelvo-reduce/hw/HWOps.h
  ./usr/include/kelvo-reduce/hw/HWOps.h.inc
  ./usr/include/kelvo-reduce/hw/HWReductions.h
  ./usr/lib/cmake/KelvoReduce/KelvoReduceConfig.cmake
  ./usr/lib/cmake/KelvoReduce/KelvoReduceConfigVersion.cmake
  ./usr/lib/cmake/KelvoReduce/KelvoReduceTargets.cmake
  ./usr/share/doc/kelvo-reduce-dev/examples/custom-reducer/CMakeLists.txt
  ./usr/share/doc/kelvo-reduce-dev/examples/custom-reducer/case/interesting.sh)
for library in "${libraries[@]}"; do
  expected_runtime+=("./usr/lib/lib$library.so.$soversion"
    "./usr/lib/lib$library.so.$version")
  expected_development+=("./usr/lib/lib$library.so")
done
for file in "${expected_runtime[@]}"; do
  grep -qxF "$file" <<<"$runtime_files" || fail "the runtime package lacks $file"
done
for file in "${expected_development[@]}"; do
  grep -qxF "$file" <<<"$development_files" ||
    fail "the development package lacks $file"
done
# The installed example runs as the source tree's does.
dpkg-deb -c "$development" |
  awk '$6 ~ /custom-reducer\/case\/interesting\.sh$/ { print $1 }' | grep -q '^-rwx' ||
  fail "the example's interestingness script is not executable"
# Only the reducer is a program of the packages, and the runtime package
# holds nothing for building; test and benchmark tools stay out.
programs=$(grep '^./usr/bin/.' <<<"$runtime_files$development_files")
[ "$programs" = ./usr/bin/kelvo-reduce ] || fail "unexpected programs: $programs"
if grep -E '^\./usr/(include/.|lib/cmake/.|lib/.*\.so$)' <<<"$runtime_files"; then
  fail "the runtime package holds development files"
fi
# Folders aside, it installs only its examples under share/.
if grep -E '^\./usr/(share/.*[^/]|lib/.*\.so\.)$' <<<"$development_files" |
  grep -v '^\./usr/share/doc/kelvo-reduce-dev/'; then
  fail "the development package holds files of the runtime package"
fi

root=$scratch/root
as_root=false
[ "$(id -u)" -eq 0 ] && as_root=true
# Puts the package $1 into the scratch root.
install_into_root() {
  local deb=$1
  if ! $as_root; then
    dpkg-deb -x "$deb" "$root"
    return
  fi
  # A private dpkg database knows none of the machine's packages, hence
  # --force-depends; apt has checked the dependencies before.
  dpkg --root="$root" --force-depends -i "$deb" >"$scratch/dpkg.log" 2>&1 ||
    { cat "$scratch/dpkg.log" >&2; fail "dpkg cannot install $(basename "$deb")"; }
  local name
  name=$(dpkg-deb -f "$deb" Package)
  dpkg --root="$root" -s "$name" | grep -qx 'Status: install ok installed' ||
    fail "dpkg did not record $name as installed"
}
if $as_root; then
  # Locks are not needed to simulate, and other installs may hold them.
  apt-get install --simulate -o Debug::NoLocking=1 "$runtime" "$development" \
    >"$scratch/apt.log" 2>&1 ||
    { cat "$scratch/apt.log" >&2; fail "apt cannot resolve the dependencies"; }
  for name in kelvo-reduce kelvo-reduce-dev; do
    grep -q "^Inst $name " "$scratch/apt.log" ||
      { cat "$scratch/apt.log" >&2; fail "apt would not install $name"; }
  done
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/etc"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  # dpkg runs the maintainer scripts (ldconfig, for the libraries) inside
  # the root, which gets a shell and ldconfig for them.
  for program in /bin/sh /sbin/ldconfig $(ldd /bin/sh | grep -oE '/[^ ]+'); do
    mkdir -p "$root$(dirname "$program")"
    cp -L "$program" "$root$program"
  done
  echo "installing into a scratch root with dpkg"
else
  echo "unpacking into a scratch root (not root: no dpkg install)"
fi

install_into_root "$runtime"
"$here/../downstream/check-install.sh" "$root/usr" "$build"
for library in "${libraries[@]}"; do
  soname=$(readelf -d "$root/usr/lib/lib$library.so.$version" |
    sed -nE 's/.*Library soname: \[(.*)\]/\1/p')
  [ "$soname" = "lib$library.so.$soversion" ] ||
    fail "lib$library has the soname '$soname'"
done
install_into_root "$development"
"$here/../downstream/check-development.sh" "$root/usr"
