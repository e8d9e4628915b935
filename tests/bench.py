"""Times the program and its peers in turn, in a memory-backed folder, and prints the medians.

usage: bench.py PROGRAM

A run of the program lasts from its start until its log is saved. The exit code is 1 when a target is missed.
"""

import contextlib
import filecmp
import os
import pathlib
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

ROUNDS = 9
KIB, MIB = 1 << 10, 1 << 20
MEMORY_LIMIT_MIB = 100
FIXED_DOWNLOAD_WAIT = 1.0


class Package:
    """A package folder with the program in it."""

    def __init__(self, work, program, ftp_port):
        self.folder = work / "package"
        self.source = self.folder / "Source"
        self.source.mkdir(parents=True)
        self.program = shutil.copy(program, self.folder)
        self.peak_mib = 0
        self.environment = {
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=/dev/null/no-bus",
            "LC_ALL": "C.UTF-8",
            "QT_QPA_PLATFORM": "offscreen",
            **dict.fromkeys(["HOME", "TMPDIR", "XDG_RUNTIME_DIR"], str(work)),
        }
        (self.folder / "Quennet.ini").write_text(
            f"[Comms Settings]\nMode=1\n[FTP Settings]\nIDType=1\nServer Name=127.0.0.1\nPort={ftp_port}\n"
        )

    @contextlib.contextmanager
    def started(self, script):
        (self.folder / "Pellor.cfg").write_text(script)
        process = subprocess.Popen([self.program], env=self.environment)
        try:
            yield pathlib.Path(f"/proc/{process.pid}")
        finally:
            process.kill()
            process.wait()

    def run(self, statements):
        log = self.folder / "QUENNET_log.txt"
        log.unlink(missing_ok=True)
        start = time.perf_counter()
        with self.started("MsgTime: 0\n" + statements) as process:
            while not log.exists():
                if time.perf_counter() - start > 60:
                    sys.exit(f"No log after a minute: {statements}")
                time.sleep(0.001)
            seconds = time.perf_counter() - start
            peak_kib = int((process / "status").read_text().split("VmHWM:")[1].split()[0])
        self.peak_mib = max(self.peak_mib, peak_kib / KIB)
        if "Completed satisfactorily" not in log.read_text():
            sys.exit(log.read_text())
        return seconds

    def idle_percent(self, seconds=5):
        with self.started("UserConditional: Wait?\nEndCondition:") as process:
            used = lambda: sum(map(int, (process / "stat").read_text().rsplit(")")[1].split()[11:13]))
            time.sleep(3)
            before = used()
            time.sleep(seconds)
            return (used() - before) / os.sysconf("SC_CLK_TCK") / seconds * 100


def timed(*commands):
    start = time.perf_counter()
    for command in commands:
        subprocess.run(command, check=True)
    return time.perf_counter() - start


def curl(*arguments):
    return ["curl", "--silent", "--show-error", "--fail", "--noproxy", "*", *arguments]


@contextlib.contextmanager
def server(module, options):
    """Gives the port, which has four digits as the program's port field does."""
    for port in range(8100, 10000):
        with socket.socket() as probe, contextlib.suppress(OSError):
            probe.bind(("127.0.0.1", port))
            break
    command = [sys.executable, "-m", module, *map(str, options(port))]
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while process.poll() is None:
            with socket.socket() as probe:
                if probe.connect_ex(("127.0.0.1", port)) == 0:
                    break
            time.sleep(0.05)
        yield port
    finally:
        process.kill()
        process.wait()


def compare(work, limit, ours, peer, copies=(), baseline=lambda: 0):
    """Each run must produce the copies, which are pairs of an original and where it should turn up."""

    def checked(run):
        seconds = run()
        for original, copy in copies:
            if not filecmp.cmp(original, copy, shallow=False):
                sys.exit(f"{copy} differs from {original}")
            copy.unlink()
        return seconds

    rounds = [(checked(ours), baseline(), checked(peer)) for _ in range(ROUNDS)]
    whole, empty, theirs = map(statistics.median, zip(*rounds))
    ratio = (whole - empty) / theirs
    print(f"{work:<34}{whole - empty:>8.3f} s{theirs:>8.3f} s{ratio:>8.2f}{limit:>8.2f}", flush=True)
    return ratio <= limit


def main(work):
    disk, web = work / "disk", work / "web"
    data = disk / "DataFiles"
    data.mkdir(parents=True)
    web.mkdir()

    with (
        server("pyftpdlib", lambda port: ["-i", "127.0.0.1", "-p", port, "-w", "-d", disk]) as ftp_port,
        server("http.server", lambda port: ["-b", "127.0.0.1", "-d", web, port]) as http_port,
    ):
        package = Package(work, sys.argv[1], ftp_port)
        folder, run = package.folder, package.run
        ftp, url = f"ftp://127.0.0.1:{ftp_port}/", f"http://127.0.0.1:{http_port}/big.zip"

        big = package.source / "big.rec"
        # Four random bits in each byte, so that it deflates to about half.
        big.write_bytes(os.urandom(256 * MIB).translate(bytes(range(16)) * 16))
        os.link(big, disk / big.name)
        with zipfile.ZipFile(web / "big.zip", "w", zipfile.ZIP_DEFLATED, compresslevel=1) as archive:
            archive.write(big, big.name)
        small = [package.source / f"{index}.tap" for index in range(200)]
        for file in small:
            file.write_bytes(os.urandom(20 * KIB))

        connect_only = lambda: run("HddRoomConditional: #: 0\nEndCondition:")
        print(f"{'work':<34}{'ours':>10}{'peer':>10}{'ratio':>8}{'limit':>8}")
        met = [
            compare("256 MiB up over FTP", 1.15,
                    lambda: run("CopyFile: big.rec to #:\\DataFiles\\"),
                    lambda: timed(curl("-T", big, ftp + "DataFiles/")),
                    [(big, data / big.name)], connect_only),
            compare("256 MiB down over FTP", 1.15,
                    lambda: run("CopyFile: #:\\big.rec to big.rec"),
                    lambda: timed(curl("-o", folder / big.name, ftp + big.name)),
                    [(big, folder / big.name)], connect_only),
            compare("200 files of 20 KiB up over FTP", 1.5,
                    lambda: run("CopyFile: *.tap to #:\\DataFiles\\"),
                    lambda: timed(curl("-T", package.source / "[0-199].tap", ftp + "DataFiles/")),
                    [(file, data / file.name) for file in small], connect_only),
            compare("download and unzip 256 MiB", 1.15,
                    lambda: run("LoadFiles: M " + url) - FIXED_DOWNLOAD_WAIT,
                    lambda: timed(curl("-o", folder / "big.zip", url), ["unzip", "-q", folder / "big.zip", "-d", folder]),
                    [(big, folder / big.name), (web / "big.zip", folder / "big.zip")], lambda: run("")),
            compare("1000 statements, against one", 5,
                    lambda: run("ShowMessage: A statement\n" * 999),
                    lambda: run("")),
        ]
        idle = package.idle_percent()
        print(f"{'peak memory':<34}{package.peak_mib:>6.0f} MiB{MEMORY_LIMIT_MIB:>26}")
        print(f"{'processor use while waiting':<34}{idle:>8.1f} %{1:>26}")
        return all(met) and package.peak_mib < MEMORY_LIMIT_MIB and idle < 1


with tempfile.TemporaryDirectory(dir="/dev/shm") as scratch:
    if not main(pathlib.Path(scratch)):
        sys.exit("A target was missed.")
