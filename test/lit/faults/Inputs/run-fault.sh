#!/bin/sh
# Usage: run-fault.sh WORK MODE SIGNAL [kelvo-reduce options...]
#
# Reduces WORK/in.mlir with an interestingness script that misbehaves as
# MODE says, optionally interrupting kelvo-reduce, then prints what a user
# finds afterwards: the exit status, whether the input is untouched, what is
# left in the temporary and output folders, and whether the output is a
# valid module that the well-behaved criterion still finds interesting.
#
# SIGNAL is "none", "SIG@hang" (send SIG once the script has started to
# hang) or "SIG@SECONDS" (send SIG that long after the input's own test has
# ended: the output then holds the input; candidates may be judged beside
# that test, so the runs' count does not tell).
work=$1
mode=$2
signal=$3
shift 3

mkdir -p "$work/tmp" "$work/out"
cp "$work/in.mlir" "$work/in.orig"
: > "$work/runs"
rm -rf "$work/hanging" "$work/replaced" "$work/filled" "$work/stopped"

# The criterion every mode answers by, when it answers at all.
{
  echo '#!/bin/sh'
  echo "grep -q 'hw.wire' \"\$1\" && grep -q '\"kx.' \"\$1\""
} > "$work/keep.sh"

keep="'$work/keep.sh' \"\$1\""
# Each script first counts its run; $n is the run's number.
{
  echo '#!/bin/sh'
  echo "echo run >> '$work/runs'"
  echo "n=\$(wc -l < '$work/runs')"
  case $mode in
  well)
    echo "exec $keep" ;;
  slow)
    echo "sleep 0.05; exec $keep" ;;
  crash-first)
    echo 'kill -SEGV $$' ;;
  crash-later)
    echo '[ $n -ge 6 ] && kill -SEGV $$'
    echo "exec $keep" ;;
  hang-first)
    echo "touch '$work/hanging'; sleep 5"
    echo "exec $keep" ;;
  hang-first-trapping)
    # Records the signal that stops it, and what it started stops with it.
    echo "trap 'echo TERM > \"$work/stopped\"; exit 1' TERM"
    echo "touch '$work/hanging'; sleep 30 & wait"
    echo "exec $keep" ;;
  hang-later)
    echo "[ \$n -ge 6 ] && { touch '$work/hanging'; sleep 30; }"
    echo "exec $keep" ;;
  write-candidate)
    # Answers first, then scribbles over the candidate or empties it.
    echo "$keep; verdict=\$?"
    echo 'if [ $((n % 2)) -eq 0 ]; then : > "$1"; else'
    echo '  echo "func.func @scribble( {{{" >> "$1"; fi'
    echo 'exit $verdict' ;;
  delete-candidate)
    echo "$keep; verdict=\$?"
    echo 'rm -f "$1"; exit $verdict' ;;
  random-status)
    # Interesting candidates are often reported with a failure anyway, and
    # failures come with all kinds of statuses. Not so the first two runs:
    # with -j 2 a test judged beside the input's may count its run first,
    # and the input must stay interesting.
    echo "$keep; verdict=\$?"
    echo '[ $verdict -eq 0 ] && { [ $n -le 2 ] || [ $((n % 3)) -ne 2 ]; } && exit 0'
    echo 'set -- 1 2 3 42 128 129 130 137 143 255'
    echo 'shift $((n % 10)); exit $1' ;;
  lie-when-interrupting)
    # From the sixth run on, the first candidate it finds boring it answers
    # with "interesting" while it interrupts kelvo-reduce, as a script that
    # the interrupt reaches may exit with any status.
    echo "[ \$n -ge 6 ] && ! $keep && { kill -INT \$PPID; exit 0; }"
    echo "exec $keep" ;;
  exit-126 | exit-127)
    echo "$keep || exit ${mode#exit-}" ;;
  fill-output)
    # Fills the output's file system, once.
    echo "[ \$n -ge 6 ] && mkdir '$work/filled' 2> /dev/null &&"
    echo "  dd if=/dev/zero of='$work/out/filler' bs=4k 2> /dev/null"
    echo "exec $keep" ;;
  replace-output-dir)
    echo "[ \$n -ge 6 ] && mkdir '$work/replaced' 2> /dev/null &&"
    echo "  { rm -rf '$work/out'; touch '$work/out'; }"
    echo "exec $keep" ;;
  *)
    echo "run-fault.sh: unknown mode '$mode'" >&2
    exit 2 ;;
  esac
} > "$work/test.sh"
chmod +x "$work/keep.sh" "$work/test.sh"

TMPDIR="$work/tmp" kelvo-reduce "$work/in.mlir" --allow-unregistered-dialect \
  --test "$work/test.sh" -o "$work/out/out.mlir" "$@" 2> "$work/log" &
pid=$!
case $signal in
none) ;;
*@hang)
  while [ ! -e "$work/hanging" ] && kill -0 "$pid" 2> /dev/null; do
    sleep 0.05
  done
  kill -"${signal%@*}" "$pid" ;;
*)
  while [ ! -e "$work/out/out.mlir" ] && kill -0 "$pid" 2> /dev/null; do
    sleep 0.01
  done
  sleep "${signal#*@}"
  kill -"${signal%@*}" "$pid" 2> /dev/null ;;
esac
wait "$pid"
echo "status $?"

if cmp -s "$work/in.mlir" "$work/in.orig"; then
  echo "input: untouched"
else
  echo "input: CHANGED"
fi
left=$(ls -A "$work/tmp")
if [ -z "$left" ]; then echo "tmp: empty"; else echo "tmp: LEFT" $left; fi
if [ -d "$work/out" ]; then
  extra=$(ls -A "$work/out" | grep -v -e '^out.mlir$' -e '^filler$')
  if [ -z "$extra" ]; then echo "outdir: clean"; else echo "outdir: LEFT" $extra; fi
else
  echo "outdir: gone"
fi
if [ ! -e "$work/out/out.mlir" ]; then
  echo "output: absent"
elif ! kelvo-modgen --check "$work/out/out.mlir" 2> "$work/check.log"; then
  echo "output: BROKEN"
elif "$work/keep.sh" "$work/out/out.mlir"; then
  echo "output: interesting"
else
  echo "output: BORING"
fi
