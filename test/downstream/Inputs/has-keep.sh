#!/bin/sh
# Interesting while the candidate still holds the operation to keep.
grep -q 'downstream.keep' "$1"
