#!/usr/bin/env bash
#===- setup-without-root.sh - scripts/setup.sh for a user without sudo -----===#
#
# Usage: setup-without-root.sh SOURCE_DIR
#
# Runs scripts/setup.sh of SOURCE_DIR as a user who is not root, with no sudo
# and with every package missing (a dpkg-query that knows none): for each
# profile it must stop with status 1 and one line on standard error that
# names the missing packages and what to run as root. As root the script
# runs as nobody; a user with sudo cannot run this test.
#
#===------------------------------------------------------------------------===#
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

fail() {
  echo "setup-without-root: $*" >&2
  exit 1
}

# A copy that nobody can read wherever the source tree is, and a PATH with
# the few commands it needs before it gives up, and no sudo.
mkdir "$scratch/scripts"
cp "$source/scripts/setup.sh" "$scratch/scripts/setup.sh"
chmod 755 "$scratch/scripts" "$scratch/scripts/setup.sh"
mkdir "$scratch/bin"
for tool in bash env id grep dirname; do
  ln -s "$(command -v "$tool")" "$scratch/bin/$tool"
done
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/dpkg-query"
chmod 755 "$scratch/bin/dpkg-query"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
elif command -v sudo >/dev/null; then
  echo "skipped: this user has sudo"
  exit 77
fi

# Profile, then a package it installs and what the line must say to run.
while read -r profile package remedy; do
  status=0
  "${as_user[@]}" env -i PATH="$scratch/bin" bash "$scratch/scripts/setup.sh" \
    "$profile" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  [ "$status" -eq 1 ] || fail "$profile: exit status $status, not 1"
  [ ! -s "$scratch/out" ] || fail "$profile: printed on standard output"
  [ "$(wc -l <"$scratch/err")" -eq 1 ] ||
    fail "$profile: not one line: $(cat "$scratch/err")"
  grep -qE "^setup: .*\b$package\b.* missing, .*'[^']*$remedy[^']*' as root" \
    "$scratch/err" || fail "$profile: unexpected line: $(cat "$scratch/err")"
  echo "$profile: $(cat "$scratch/err")"
done <<'CASES'
build llvm-22-dev apt-get install --no-install-recommends
example mlir-22-tools apt-get install --no-install-recommends
test-basic libgtest-dev apt-get install --no-install-recommends
test munge scripts/setup.sh test
CASES
