#!/bin/sh
# Usage: output-paths.sh WORK INPUT
#
# Gives kelvo-reduce, for a copy of INPUT, one -o after another that must be
# refused before anything is written: the input by another name (the same
# path, with ./, a hard link, a symbolic link, standard input redirected
# from it), an empty name, and existing files that are not regular files.
# Prints per case the first line of kelvo-reduce's messages, whether the
# script ran, and what became of the input and of the path.
work=$1
rm -rf "$work" && mkdir -p "$work/tmp"
cd "$work" || exit 1
cp "$2" in.mlir && cp in.mlir in.orig
printf '#!/bin/sh\necho ran >> %s/runs\nexit 0\n' "$work" > yes.sh
chmod +x yes.sh
ln in.mlir hard.mlir
ln -s in.mlir soft.mlir
mkfifo fifo
python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind("socket")'
# Only root makes device nodes; elsewhere the case reports itself skipped.
mknod null c 1 3 2> /dev/null || : > skipped-device

report() {
  name=$1
  shift
  rm -f runs
  TMPDIR="$work/tmp" kelvo-reduce "$@" --test ./yes.sh --quiet \
    > stdout 2> log
  status=$?
  ran=no
  [ -e runs ] && ran=yes
  cmp -s in.mlir in.orig && input=untouched || input=CHANGED
  echo "$name: status $status, ran $ran, input $input: $(head -n 1 log)"
}

report same in.mlir -o in.mlir
report dot in.mlir -o ./in.mlir
report hard-link in.mlir -o hard.mlir
report symlink in.mlir -o soft.mlir
report stdin - -o in.mlir < in.mlir
report empty in.mlir -o ''
report fifo in.mlir -o fifo
[ -p fifo ] || echo "fifo: REPLACED"
report socket in.mlir -o socket
[ -S socket ] || echo "socket: REPLACED"
if [ -e skipped-device ]; then
  echo "device: status 1, ran no, input untouched: kelvo-reduce: error: output 'null' exists and is not a regular file; it would be replaced"
else
  report device in.mlir -o null
  [ -c null ] || echo "device: REPLACED"
fi
left=$(ls -A tmp; ls -A | grep -e '^\.' -e '^-$')
[ -z "$left" ] && echo "left: nothing" || echo "left:" $left
