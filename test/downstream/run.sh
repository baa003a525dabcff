#!/usr/bin/env bash
# Installs the build into a scratch prefix and uses it as a user would.
# Usage: run.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(dirname "${BASH_SOURCE[0]}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
"$here/check-install.sh" "$scratch/prefix" "$build"
"$here/check-development.sh" "$scratch/prefix"
