#!/usr/bin/python3
# FTP servers on loopback for the tests (Debian's python3-pyftpdlib): one server per address, all on
# one port, each with its own root folder and one account.
#
#   ftp_test_server.py READY_FILE USER PASSWORD ADDRESS=ROOT [ADDRESS=ROOT ...]
#
# Writes the port into READY_FILE once every server listens, then serves until ended. Each
# command the servers receive is printed on standard output as "ADDRESS COMMAND ARGUMENT" (the
# argument of PASS as "***").
import logging
import os
import socket
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.ioloop import IOLoop
from pyftpdlib.servers import FTPServer


def handler_for(address, root, user, password):
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")

    class Handler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            shown = "***" if cmd == "PASS" else (arg or "")
            print(address, cmd, shown, flush=True)
            return super().pre_process_command(line, cmd, arg)

    Handler.authorizer = authorizer
    Handler.permit_foreign_addresses = False
    return Handler


def main():
    ready, user, password = sys.argv[1:4]
    pairs = [a.split("=", 1) for a in sys.argv[4:]]
    logging.basicConfig(level=logging.CRITICAL)
    for attempt in range(50):
        loop = IOLoop()
        servers = []
        try:
            port = 0
            for address, root in pairs:
                server = FTPServer((address, port), handler_for(address, root, user, password), ioloop=loop)
                port = server.socket.getsockname()[1]
                servers.append(server)
            break
        except OSError:
            for s in servers:
                s.close_all()
            loop.close()
    else:
        sys.exit("no common free port")
    tmp = ready + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(port))
    os.replace(tmp, ready)
    loop.loop()


main()
