#!/usr/bin/python3
"""A real FTP server on 127.0.0.1 for the start-up download tests.

Serves ROOT (which holds the folder Tarvine_Monitoring) to USER/PASSWORD with a control channel in
code page 949, prints the port it listens on, and appends one line to CONNECTIONS for every
control connection it accepts, so a test can count them.
"""
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    root, user, password, connections = sys.argv[1:5]

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr")

    class CountingHandler(FTPHandler):
        # The console's control channel speaks code page 949 (Korean file names).
        def decode(self, raw):
            return raw.decode("cp949", self.unicode_errors)

        def on_connect(self):
            with open(connections, "a") as log:
                log.write("connect\n")

    CountingHandler.authorizer = authorizer
    CountingHandler.passive_ports = range(40000, 40200)
    CountingHandler.masquerade_address = "127.0.0.2"  # wrong on purpose: clients must ignore it

    server = FTPServer(("127.0.0.1", 0), CountingHandler)
    print(server.address[1], flush=True)
    server.serve_forever(timeout=0.5)


if __name__ == "__main__":
    main()
