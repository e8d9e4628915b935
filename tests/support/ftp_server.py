"""An FTP server on loopback that plays a receiver's network server, and misbehaves on demand.

usage: ftp_server.py DISK NOTES site|folder|none

It prints its port, and appends each command to NOTES/commands. NOTES/rule-VERB says what to do about a verb:

    NNN text    answer with this and do nothing
    stall       never answer
    die [TEXT]  hang up, after sending this
    cut         hang up in the middle of the data
    end NNN     move the data, then close with this code, or these
    full        take part of the data, then refuse the rest
    freeze      take part of the data, then do nothing ever again
    slow        take the data slowly for some seconds
    list TEXT   send this as the listing
    hide        leave the names that begin with a dot out of the listing
"""

import logging
import pathlib
import random
import socket
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

DISK, NOTES, TURBO = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3]
CUT_AFTER = 100_000
SLOW_SECONDS = 5


def rule_for(verb):
    rule = NOTES / f"rule-{verb}"
    return rule.read_text() if rule.exists() else ""


class Disk(AbstractedFS):
    def listdir(self, path):
        hides = self.cmd_channel.rule == "hide"
        return [name for name in super().listdir(path) if not (hides and name.startswith("."))]


class TurboFolder(Disk):
    """Shows the whole disk once more under /turbo."""

    def ftp2fs(self, ftppath):
        return super().ftp2fs(self.ftpnorm(ftppath).removeprefix("/turbo") or "/")


class Data(DTPHandler):
    def __init__(self, sock, cmd_channel):
        # Left to itself, the system would take megabytes on the server's behalf.
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 128 * 1024)
        super().__init__(sock, cmd_channel)

    def misbehave_if_due(self):
        rule = self.cmd_channel.rule if self.get_transmitted_bytes() >= CUT_AFTER else ""
        if rule == "cut":
            self.cmd_channel.close()
        elif rule == "full":
            self._resp = ("552 The disk is full.", logging.debug)
            self.close()
        elif rule == "freeze":
            threading.Event().wait()
        elif rule == "slow" and self.get_elapsed_time() < SLOW_SECONDS:
            time.sleep(0.2)

    def handle_read_event(self):
        super().handle_read_event()
        self.misbehave_if_due()

    def send(self, data):
        sent = super().send(data)
        self.misbehave_if_due()
        return sent


class Handler(FTPHandler):
    abstracted_fs = TurboFolder if TURBO == "folder" else Disk
    auth_failed_timeout = 0.001
    dtp_handler = Data
    rule = ""
    unicode_errors = "surrogateescape"
    use_sendfile = False

    def handle(self):
        if rule_for("CONNECT") != "stall":
            super().handle()

    def pre_process_command(self, line, cmd, arg):
        with open(NOTES / "commands", "a", errors=self.unicode_errors) as commands:
            print(line, file=commands)
        self.rule = rule_for(cmd)
        if self.rule[:3].isdigit():
            super().respond(self.rule)
        elif self.rule.startswith("die"):
            self.send(self.rule[4:].encode())
            self.close()
        elif self.rule.startswith("list "):
            self.push_dtp_data(self.rule[5:].encode(), cmd="LIST")
        elif TURBO == "site" and line in ("SITE TURBO ON", "SITE TURBO OFF", "SITE REBOOT"):
            self.respond("200 Done.")
        elif self.rule != "stall":
            super().pre_process_command(line, cmd, arg)

    def respond(self, resp, **options):
        if resp.startswith("226") and self.rule.startswith("end "):
            resp = "\r\n".join(f"{code} The transfer has ended." for code in self.rule.split()[1:])
        super().respond(resp, **options)


def listen():
    # The program's port field holds four digits.
    while True:
        try:
            return FTPServer(("127.0.0.1", random.randrange(2000, 10000)), Handler)
        except OSError:
            continue


logging.basicConfig(level=logging.CRITICAL)
Handler.authorizer = DummyAuthorizer()
Handler.authorizer.add_user("toppy", "s3cret-word", DISK, perm="elradfmw")
server = listen()
print(server.address[1], flush=True)
server.serve_forever()
