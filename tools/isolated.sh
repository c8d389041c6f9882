#!/usr/bin/env bash
# Runs a command in a private network namespace with its loopback up, and where a mount namespace
# can be had too, with a private /dev/shm and a private runtime folder: tests that bind the system's
# fixed ports, and the programs they start, then meet no plant running on this host (its
# controllers' broadcast datagrams reach every socket bound to the port with address reuse, without
# an error) and no shared memory or window socket of it. Where the system refuses a namespace, the
# command runs without it (only the network private, or on the host as it is), which is said on
# standard error.
#   bash tools/isolated.sh <command> [args...]
set -uo pipefail
if unshare -nm --propagation private true 2>/dev/null; then
  exec unshare -nm --propagation private -- bash -c '
    mount -t tmpfs -o mode=1777 tmpfs /dev/shm || exit 1
    ip link set lo up || exit 1
    XDG_RUNTIME_DIR=$(mktemp -d) || exit 1
    export XDG_RUNTIME_DIR
    "$@"
    status=$?
    rm -rf "$XDG_RUNTIME_DIR"
    exit $status' isolated "$@"
fi
if unshare -n true 2>/dev/null; then
  echo "note: no private mount namespace here: $1 runs with a private network but the host's shared memories and runtime folder" >&2
  exec unshare -n -- bash -c 'ip link set lo up || exit 1; exec "$@"' isolated "$@"
fi
echo "note: no private network namespace here: $1 runs with the host's ports, shared memories and runtime folder" >&2
exec "$@"
