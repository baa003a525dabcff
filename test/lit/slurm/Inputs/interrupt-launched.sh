#!/bin/sh
# Usage: interrupt-launched.sh WORKDIR
# Starts a reduction whose tests run through a launcher, with candidates in
# WORKDIR/scratch, interrupts it while its fourth test hangs, and prints
# kelvo-reduce's exit status.
work=$1
mkdir -p "$work/scratch"
cat > "$work/hang.sh" <<SCRIPT
#!/bin/sh
echo run >> "$work/runs"
if [ \$(wc -l < "$work/runs") -ge 4 ]; then
  touch "$work/hanging"
  sleep 60
fi
grep -q arith.subi "\$1"
SCRIPT
chmod +x "$work/hang.sh"
# Its own process group, so that the interrupt reaches every process in it,
# as Ctrl-C on a terminal does.
setsid kelvo-reduce "$(dirname "$0")/../../Inputs/calls.mlir" -j 2 \
  --temp-dir "$work/scratch" --test-launcher "log-args.sh $work/args.log --" \
  --test "$work/hang.sh" -o "$work/out.mlir" 2> "$work/log" &
pid=$!
while [ ! -e "$work/hanging" ]; do sleep 0.05; done
kill -INT -"$pid"
wait "$pid"
echo "status $?"
