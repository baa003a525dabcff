#!/usr/bin/env bash
# Installs the build into a scratch prefix and uses it as a user would.
# Usage: run.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
"$(dirname "${BASH_SOURCE[0]}")/check-install.sh" "$scratch/prefix" "$build"
