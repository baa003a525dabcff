#!/usr/bin/env bash
#===- setup.sh - Install the packages a command needs ---------------------===#
#
# Usage: scripts/setup.sh [PROFILE]
#
# Installs the Debian packages that PROFILE needs and that are missing,
# non-interactively. Safe to run again: packages already present are left
# alone and nothing is downloaded.
#
#   build    configure and build the library and kelvo-reduce, install them,
#            make the Debian package (cpack): the compiler, CMake, Ninja,
#            LLVM/MLIR 22 and help2man (the manual page)
#   example  scripts/example.sh: what `build` needs (the example's script
#            runs MLIR's mlir-opt)
#   test     scripts/test.sh (the default): also lit, GoogleTest, Google
#            Benchmark, Slurm with munge for the launcher tests, and
#            Chromium, which renders the HTML report in a test
#   test-basic
#            scripts/test.sh basic: lit, GoogleTest and Google Benchmark, but
#            neither Slurm nor Chromium, whose tests that profile skips
#
# Packages are installed through apt-get as root, or through sudo; a user
# without either is told, in one line, which packages are missing and how
# to install them, and the script exits with status 1.
#
# Slurm's and munge's packages would start their daemons and enable them at
# boot; the tests start private daemons of their own (test/cluster), so the
# packages are installed with every service start denied and their services
# are then disabled.
#
#===------------------------------------------------------------------------===#
set -euo pipefail

profile=${1:-test}

build_packages=(build-essential cmake ninja-build python3 help2man
  llvm-22-dev libmlir-22-dev mlir-22-tools)
test_packages=(llvm-22-tools libgtest-dev libgmock-dev libbenchmark-dev)
cluster_and_browser_packages=(slurmctld slurmd slurm-client munge chromium)
# The packages above that ship a service, by package.
declare -A services=([munge]=munge [slurmctld]=slurmctld [slurmd]=slurmd)

case $profile in
build | example) packages=("${build_packages[@]}") ;;
test) packages=("${build_packages[@]}" "${test_packages[@]}"
  "${cluster_and_browser_packages[@]}") ;;
test-basic) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
*)
  echo "usage: $0 [build|example|test|test-basic]" >&2
  exit 2
  ;;
esac

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

new_services=()
for pkg in "${missing[@]}"; do
  if [ -n "${services[$pkg]:-}" ]; then
    new_services+=("${services[$pkg]}")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    # Packages with services are best installed by this script, which keeps
    # their daemons from starting.
    if [ ${#new_services[@]} -gt 0 ]; then
      how="run '$(cd "$(dirname "$0")" && pwd)/setup.sh $profile' as root"
    else
      how="run 'apt-get install --no-install-recommends ${missing[*]}' as root"
    fi
    echo "setup: ${missing[*]} missing, and neither root nor sudo to" \
      "install them: $how, then try again" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
as_root() { "${sudo_cmd[@]}" "$@"; }

# invoke-rc.d and deb-systemd-invoke ask this file before they start a
# service; exit status 101 denies. An existing policy that denies already is
# kept; otherwise it is set aside while the packages install.
policy=/usr/sbin/policy-rc.d
saved_policy=
wrote_policy=false
restore_policy() {
  if $wrote_policy; then
    if [ -n "$saved_policy" ]; then
      as_root mv -f "$saved_policy" "$policy"
    else
      as_root rm -f "$policy"
    fi
    wrote_policy=false
  fi
}
policy_denies_starts() {
  [ -x "$policy" ] || return 1
  local status=0
  "$policy" munge start >/dev/null 2>&1 || status=$?
  [ $status -eq 101 ]
}
deny_service_starts() {
  if policy_denies_starts; then
    return
  fi
  if [ -e "$policy" ]; then
    saved_policy=$(as_root mktemp "$policy.kelvo-saved.XXXXXX")
    as_root cp -p "$policy" "$saved_policy"
  fi
  trap restore_policy EXIT
  wrote_policy=true
  printf '#!/bin/sh\n# Set by scripts/setup.sh of Kelvo Reduce while it installs packages.\nexit 101\n' |
    as_root tee "$policy" >/dev/null
  as_root chmod 755 "$policy"
}

# Keeps a service of a package installed here from starting at boot.
# systemctl does so without a running systemd, for its units and the System V
# init links alike.
disable_service() {
  local service=$1
  if command -v systemctl >/dev/null; then
    as_root systemctl disable --quiet "$service.service" >/dev/null 2>&1 ||
      echo "setup: could not disable $service.service" >&2
  elif [ -e "/etc/init.d/$service" ] && command -v update-rc.d >/dev/null; then
    as_root update-rc.d "$service" disable >/dev/null 2>&1 ||
      echo "setup: could not disable /etc/init.d/$service" >&2
  fi
}

if [ ${#new_services[@]} -gt 0 ]; then
  deny_service_starts
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! as_root env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"; then
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
restore_policy

for service in "${new_services[@]}"; do
  disable_service "$service"
done
