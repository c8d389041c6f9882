#!/usr/bin/env bash
# Runs a command in a private network namespace with its loopback up, and where a mount namespace
# can be had too, with a private /dev/shm, private pseudo-terminals (a devpts instance of its own)
# and a private runtime folder: tests that bind the system's fixed ports, and the programs they
# start, then meet no plant running on this host (its controllers' broadcast datagrams reach every
# socket bound to the port with address reuse, without an error) and no shared memory, terminal or
# window socket of it. Where the system refuses a namespace or the terminals, the command runs
# without them (only the network private, or on the host as it is), which is said on standard
# error.
#   bash tools/isolated.sh <command> [args...]
set -uo pipefail
# The namespace's one address besides loopback, as a host on a network has: tests of what a peer
# at another address of this host may do need one. It lies in TEST-NET-3, which no test takes for a
# host that is not this one. A dummy interface where the kernel has the kind, else one end of a
# pair whose other end is up; without either, loopback alone.
own_address() {
  { ip link add dcs0 type dummy 2>/dev/null \
      || { ip link add dcs0 type veth peer name dcs1 2>/dev/null && ip link set dcs1 up; }; } \
    && ip addr add 203.0.113.77/24 dev dcs0 && ip link set dcs0 up \
    || echo "note: no address but loopback in the private network namespace" >&2
}
if unshare -nm --propagation private true 2>/dev/null; then
  exec unshare -nm --propagation private -- bash -c '
    '"$(declare -f own_address)"'
    mount -t tmpfs -o mode=1777 tmpfs /dev/shm || exit 1
    # Pseudo-terminals of their own: a terminal that a program on the host opens never takes the
    # name of one a test closed, and a program on the host that opens a name again never meets a
    # test'"'"'s terminal.
    if mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts /dev/pts 2>/dev/null; then
      mount --bind /dev/pts/ptmx /dev/ptmx \
        || { umount /dev/pts; echo "note: the host'"'"'s pseudo-terminals are shared: /dev/ptmx cannot be replaced" >&2; }
    else
      echo "note: the host'"'"'s pseudo-terminals are shared: no devpts instance of its own here" >&2
    fi
    ip link set lo up || exit 1
    own_address
    # A short name: the window sockets in it hold at most 107 bytes of path.
    XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/rXXXXXX") || exit 1
    export XDG_RUNTIME_DIR
    "$@"
    status=$?
    rm -rf "$XDG_RUNTIME_DIR"
    exit $status' isolated "$@"
fi
if unshare -n true 2>/dev/null; then
  echo "note: no private mount namespace here: $1 runs with a private network but the host's shared memories and runtime folder" >&2
  exec unshare -n -- bash -c "$(declare -f own_address)"'
    ip link set lo up || exit 1; own_address; exec "$@"' isolated "$@"
fi
echo "note: no private network namespace here: $1 runs with the host's ports, shared memories and runtime folder" >&2
exec "$@"
