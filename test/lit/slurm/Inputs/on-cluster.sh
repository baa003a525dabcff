#!/bin/sh
# Usage: on-cluster.sh WORKDIR INPUTS
# The reductions of cluster.test that need the cluster. Each records its exit
# status in WORKDIR/NAME.status; the checks come after the cluster stops.
work=$1
inputs=$2
scratch=$work/scratch

kelvo-reduce "$inputs/calls.mlir" --quiet -j 4 \
  --test "$inputs/has-muli-and-subi.sh" --temp-dir "$scratch" \
  --test-launcher 'srun --quiet -N1 -n1' -o "$work/srun.mlir" \
  2> "$work/srun.log"
echo "status $?" > "$work/srun.status"

kelvo-reduce "$inputs/calls.mlir" --quiet -j 1 \
  --test "$inputs/has-muli-and-subi.sh" --temp-dir "$scratch" \
  --test-launcher "srun-until.sh $work/calls 6" -o "$work/failed.mlir" \
  2> "$work/failed.log"
echo "status $?" > "$work/failed.status"

# Waits up to 30 seconds for the command "$@" to succeed.
await() {
  for i in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# From its fourth run on, the script hangs in a process whose id it leaves
# in WORKDIR/hanging.
cat > "$work/hang.sh" <<SCRIPT
#!/bin/sh
echo run >> "$work/runs"
if [ \$(wc -l < "$work/runs") -ge 4 ]; then
  echo \$\$ > "$work/hanging.tmp" && mv "$work/hanging.tmp" "$work/hanging"
  exec sleep 60
fi
grep -q arith.subi "\$1"
SCRIPT
chmod +x "$work/hang.sh"
# Ctrl-C on a terminal reaches the whole process group, srun included.
setsid kelvo-reduce "$inputs/calls.mlir" -j 2 --test "$work/hang.sh" \
  --temp-dir "$scratch" --test-launcher 'srun --quiet -N1 -n1' \
  -o "$work/interrupted.mlir" 2> "$work/interrupted.log" &
pid=$!
await test -e "$work/hanging"
kill -INT -"$pid"
wait "$pid"
echo "status $?" > "$work/interrupted.status"
no_jobs() { [ -z "$(squeue -h)" ]; }
await no_jobs
squeue -h > "$work/jobs-left"
gone() { ! kill -0 "$(cat "$work/hanging")" 2>/dev/null; }
if await gone; then echo gone; else echo running; fi > "$work/hung-test"
