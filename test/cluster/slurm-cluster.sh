#!/usr/bin/env bash
#===- slurm-cluster.sh - Run a command against a one-node Slurm cluster ---===#
#
# Usage: test/cluster/slurm-cluster.sh COMMAND [ARGS...]
#
# Starts a private Slurm cluster on this machine (munged, slurmctld and one
# slurmd with 4 CPUs), runs COMMAND with SLURM_CONF pointing at it, then stops
# the daemons by their process ids, also when COMMAND or the start fails.
# Exits with COMMAND's status, or 1 when the cluster does not come up; a
# COMMAND still running after 5 minutes is stopped (status 124).
#
# Needs Debian's slurmctld, slurmd, slurm-client and munge, and root: the
# daemons run as root and the state lives in a fresh folder under /tmp (the
# munge socket's path must stay short). Nothing outside that folder is
# touched; the ports are free ones picked at start.
#
#===------------------------------------------------------------------------===#
set -uo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "slurm-cluster: the daemons run as root; run this as root" >&2
  exit 1
fi
for tool in munged mungekey slurmctld slurmd sinfo srun python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "slurm-cluster: '$tool' is missing (run scripts/setup.sh)" >&2
    exit 1
  fi
done

dir=$(mktemp -d /tmp/kelvo-slurm.XXXXXX) || exit 1
# munged insists that everyone may reach its socket's folder.
chmod 755 "$dir"
pids=()

stop() {
  local pid
  for pid in "${pids[@]}"; do
    kill -TERM "$pid" 2>/dev/null
  done
  # A daemon that ignores SIGTERM for long is killed; `wait` reaps them all.
  for pid in "${pids[@]}"; do
    (sleep 20 && kill -KILL "$pid" 2>/dev/null) >/dev/null 2>&1 &
    local killer=$!
    wait "$pid" 2>/dev/null
    kill "$killer" 2>/dev/null
    wait "$killer" 2>/dev/null
  done
  pids=()
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM

fail() {
  echo "slurm-cluster: $*" >&2
  local log
  for log in "$dir"/*.log; do
    [ -e "$log" ] || continue
    echo "--- $log" >&2
    tail -n 20 "$log" >&2
  done
  exit 1
}

# Waits up to 60 seconds for the command "$@" to succeed.
await() {
  local i
  for i in $(seq 600); do
    "$@" >/dev/null 2>&1 && return 0
    local pid
    for pid in "${pids[@]}"; do
      kill -0 "$pid" 2>/dev/null || return 1
    done
    sleep 0.1
  done
  return 1
}

free_ports() {
  python3 - <<'PY'
import socket
sockets = [socket.socket() for _ in range(2)]
for s in sockets:
    s.bind(("127.0.0.1", 0))
print(" ".join(str(s.getsockname()[1]) for s in sockets))
PY
}

mungekey --create --keyfile="$dir/munge.key" >/dev/null 2>&1 ||
  fail "cannot create a munge key"
munged --foreground --key-file="$dir/munge.key" --socket="$dir/munge.sock" \
  --pid-file="$dir/munged.pid" --log-file="$dir/munged.log" \
  --seed-file="$dir/munged.seed" >/dev/null 2>&1 &
pids+=($!)
await test -S "$dir/munge.sock" || fail "munged did not start"

read -r ctld_port slurmd_port < <(free_ports)
host=$(hostname -s)
node=kelvo-node
mkdir -p "$dir/state" "$dir/spool"
cat > "$dir/slurm.conf" <<EOF
ClusterName=kelvo
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$dir/munge.sock
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
ReturnToService=2
# The node offers 4 CPUs however many the machine has.
SlurmdParameters=config_overrides
KillWait=2
InactiveLimit=0
MinJobAge=2
NodeName=$node NodeAddr=127.0.0.1 NodeHostname=$host CPUs=4 RealMemory=1000 State=UNKNOWN
PartitionName=debug Nodes=$node Default=YES MaxTime=INFINITE State=UP OverSubscribe=YES
EOF
export SLURM_CONF=$dir/slurm.conf
# Settings of an outer allocation (a CI job run by Slurm) must not leak in.
for variable in $(compgen -e | grep '^SLURM_' | grep -v '^SLURM_CONF$'); do
  unset "$variable"
done

slurmctld -D -f "$SLURM_CONF" >/dev/null 2>&1 &
pids+=($!)
slurmd -D -f "$SLURM_CONF" -N "$node" >/dev/null 2>&1 &
pids+=($!)
is_idle() { [ "$(sinfo -h -n "$node" -o %T)" = idle ]; }
await is_idle || fail "the node did not become idle"
await srun --quiet -N1 -n1 true || fail "srun cannot run a job"

# A job that waits for resources that never come would hang the caller; five
# minutes is far more than the tests need.
timeout --kill-after=10 300 "$@"
status=$?
if [ "$status" -eq 124 ]; then
  echo "slurm-cluster: '$1' did not finish within 300 seconds" >&2
fi
exit "$status"
