#!/bin/sh
# Usage: interrupt.sh SIGNAL WORKDIR
# Starts a reduction whose script hangs from its fourth run on, interrupts
# kelvo-reduce with SIGNAL while the script hangs, and prints the exit status.
signal=$1
work=$2
mkdir -p "$work/tmp"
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
TMPDIR="$work/tmp" kelvo-reduce "$(dirname "$0")/calls.mlir" -j 2 \
  --test "$work/hang.sh" -o "$work/out.mlir" 2> "$work/log" &
pid=$!
while [ ! -e "$work/hanging" ]; do sleep 0.05; done
kill -"$signal" "$pid"
wait "$pid"
echo "status $?"
