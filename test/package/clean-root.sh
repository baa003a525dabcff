#!/usr/bin/env bash
#===- clean-root.sh - The Debian packages in a fresh Debian root -----------===#
#
# Usage: clean-root.sh BUILD_DIR [ROOT_TARBALL]
#
# Meets the packages of BUILD_DIR as a new Debian user does, in a fresh
# Debian 12 root (debootstrap's minbase, or a tarball of one) with this
# machine's apt sources:
#
#   1. the quick start as a user without sudo: scripts/example.sh must stop
#      with one line saying what to install and how;
#   2. `apt-get install ./kelvo-reduce_*.deb` must pull in no development
#      package, and the first example of the manual page must run as
#      written, as that user, with mlir-opt installed beside it;
#   3. `apt-get install ./kelvo-reduce-dev_*.deb` with a compiler must build
#      the custom-reducer example that the package installs, whose
#      toy-reduce must reduce its case.
#
# It downloads the root and its packages, takes minutes and needs root, so
# it is no part of the test suite; it prints what it installed and how large
# the root grew at each step.
#
#===------------------------------------------------------------------------===#
set -euo pipefail
build=$(cd "$1" && pwd)
tarball=${2:-}
source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$(mktemp -d)
root=$scratch/root
mounted=()
cleanup() {
  local point
  for point in "${mounted[@]}"; do
    umount "$point" || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "clean-root: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mount)"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null
runtime=$(echo "$scratch"/out/kelvo-reduce_*.deb)
development=$(echo "$scratch"/out/kelvo-reduce-dev_*.deb)

if [ -n "$tarball" ]; then
  mkdir "$root"
  tar -C "$root" -xf "$tarball"
else
  debootstrap --variant=minbase bookworm "$root" >"$scratch/debootstrap.log" ||
    { tail "$scratch/debootstrap.log" >&2; fail "debootstrap failed"; }
fi
# The suites this machine installs LLVM 22 from.
rm -f "$root/etc/apt/sources.list"
cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
for point in proc dev; do
  mkdir -p "$root/$point"
done
mount -t proc proc "$root/proc" && mounted=("$root/proc")
mount --bind /dev "$root/dev" && mounted=("$root/dev" "${mounted[@]}")
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }
as_user() { chroot --userspec=user:user "$root" env -i \
  PATH=/usr/local/bin:/usr/bin:/bin HOME=/home/user "$@"; }
root_size() { du -sm --exclude=proc --exclude=dev "$root" | cut -f1; }
installed() { in_root dpkg-query -W -f='${Package}\n' | sort; }

in_root apt-get update -qq >/dev/null
in_root useradd --create-home user
echo "fresh root: $(root_size) MB, $(installed | wc -l) packages"

# 1. The quick start as that user, who has neither root nor sudo.
mkdir "$root/home/user/src"
# The work tree as it is, edits included.
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -c 2>/dev/null) |
  tar -C "$root/home/user/src" -x
in_root chown -R user:user /home/user/src
status=0
as_user bash -c 'cd ~/src && scripts/example.sh' >"$scratch/quick.out" \
  2>"$scratch/quick.err" || status=$?
echo "quick start without sudo: status $status: $(cat "$scratch/quick.err")"
[ "$status" -eq 1 ] && [ "$(wc -l <"$scratch/quick.err")" -eq 1 ] &&
  grep -q "^setup: .* missing, .* as root" "$scratch/quick.err" ||
  fail "the quick start did not stop with one line saying what to do"

# 2. The runtime package.
cp "$runtime" "$development" "$root/tmp/"
before=$(installed)
size=$(root_size)
in_root apt-get install -y -qq "/tmp/$(basename "$runtime")" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log" >&2; fail "apt-get cannot install the runtime package"; }
pulled=$(comm -13 <(echo "$before") <(installed))
echo "apt-get install ./$(basename "$runtime"): $(wc -l <<<"$pulled") packages," \
  "$(($(root_size) - size)) MB:" $pulled
if grep -E -- '-dev$' <<<"$pulled"; then
  fail "the runtime package pulled in development packages"
fi
as_user kelvo-reduce --version
in_root apt-get install -y -qq --no-install-recommends mlir-22-tools \
  >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log" >&2; fail "apt-get cannot install mlir-22-tools"; }
if comm -13 <(echo "$before") <(installed) | grep -E -- '-dev$'; then
  fail "mlir-22-tools pulled in development packages"
fi
example=$("$source/test/downstream/man-example.sh" \
  "$root/usr/share/man/man1/kelvo-reduce.1.gz")
mkdir "$root/home/user/example"
cp "$source/test/lit/recipes/Inputs/design.mlir" "$root/home/user/example/"
in_root chown -R user:user /home/user/example
as_user bash -c "cd ~/example && $example" 2>"$scratch/example.log" ||
  { cat "$scratch/example.log" >&2; fail "the manual page's example failed: $example"; }
echo "manual page's example, as user: $(tail -n +2 "$scratch/example.log" |
  grep -m1 'size:')"
grep -q 'tensor<4xi32>' "$root/home/user/example/reduced.mlir" ||
  fail "the manual page's example lost the diagnostic's operation"

# 3. The development package and a compiler; the custom reducer.
before=$(installed)
size=$(root_size)
in_root apt-get install -y -qq --no-install-recommends \
  "/tmp/$(basename "$development")" g++ cmake ninja-build >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log" >&2; fail "apt-get cannot install the development package"; }
echo "apt-get install ./$(basename "$development") g++ cmake ninja-build:" \
  "$(comm -13 <(echo "$before") <(installed) | wc -l) packages, $(($(root_size) - size)) MB"
as_user bash -c '
  set -e
  cp -r /usr/share/doc/kelvo-reduce-dev/examples/custom-reducer ~/toy
  cd ~/toy
  cmake -S . -B ~/build-toy -G Ninja >/dev/null
  cmake --build ~/build-toy >/dev/null
  ~/build-toy/toy-reduce case/design.mlir --test case/interesting.sh \
    --pass-reduction=toy-fold:95=toy-fold-constants -o ~/toy.mlir --quiet
  [ "$(wc -c <~/toy.mlir)" -le "$(wc -c <case/reduced.mlir)" ]' ||
  fail "the custom reducer did not build, or reduce its case as far as case/reduced.mlir"
echo "the installed custom-reducer example: built on the development package; toy-reduce reduced its case"
echo "clean root: all checks passed, $(root_size) MB in the end"
