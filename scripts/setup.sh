#!/usr/bin/env bash
#===- setup.sh - Install the packages the build and tests need ------------===#
#
# Installs whatever Debian packages are missing, non-interactively. Safe to run
# again: packages already present are left alone and nothing is downloaded.
#
#===------------------------------------------------------------------------===#
set -euo pipefail

packages=(
  build-essential cmake ninja-build python3
  llvm-22-dev libmlir-22-dev mlir-22-tools llvm-22-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  # The launcher tests start a one-node Slurm cluster (test/cluster).
  slurmctld slurmd slurm-client munge
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
if ! "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
