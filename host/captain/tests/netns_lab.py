"""Network namespaces for the host tests: created for one test, wired with
veth pairs (and a bridge when several devices share one network), always
removed at the end. Nothing is ever configured in the machine's own network.

Without root or without namespace support every step raises: a test that
needs namespaces fails loudly, it never skips.
"""
import ctypes
import os
import socket
import subprocess
import threading
import time

CLONE_NEWNET = 0x40000000
_libc = ctypes.CDLL(None, use_errno=True)


def ip(*args):
    done = subprocess.run(["ip", *args], capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"ip {' '.join(args)}: {done.stderr.strip()}"
                           " (these tests need root and network namespaces)")


class Lab:
    def __init__(self, purpose):
        self.prefix = f"qv-{purpose}-{os.getpid()}"
        self.namespaces = []
        self.processes = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.wait()
        for ns in reversed(self.namespaces):
            subprocess.run(["ip", "netns", "del", ns], capture_output=True)
        return False

    def namespace(self, name):
        ns = f"{self.prefix}-{name}"
        ip("netns", "add", ns)
        self.namespaces.append(ns)
        ip("-n", ns, "link", "set", "lo", "up")
        return ns

    def wire(self, ns, address, peer_ns, peer_name, peer_address=None):
        """A veth pair: eth0 in `ns` with `address`, `peer_name` in `peer_ns`."""
        ip("-n", ns, "link", "add", "eth0", "type", "veth", "peer", "name", peer_name, "netns", peer_ns)
        ip("-n", ns, "addr", "add", address, "dev", "eth0")
        ip("-n", ns, "link", "set", "eth0", "up")
        ip("-n", ns, "route", "add", "default", "dev", "eth0")
        ip("-n", peer_ns, "link", "set", peer_name, "up")
        if peer_address:
            ip("-n", peer_ns, "addr", "add", peer_address, "dev", peer_name)
            ip("-n", peer_ns, "route", "add", "default", "dev", peer_name)

    def switch(self, name):
        ns = self.namespace(name)
        ip("-n", ns, "link", "add", "br0", "type", "bridge")
        ip("-n", ns, "link", "set", "br0", "up")
        return ns

    def plug(self, switch_ns, port, ns, address):
        self.wire(ns, address, switch_ns, port)
        ip("-n", switch_ns, "link", "set", port, "master", "br0")

    def run(self, ns, *command):
        process = Lines(["ip", "netns", "exec", ns, *command])
        self.processes.append(process.process)
        return process


def socket_in(ns, kind=socket.SOCK_STREAM):
    """A socket that lives in namespace `ns`: created by a thread that
    entered it, usable from any thread afterwards."""
    made = {}

    def enter_and_create():
        try:
            fd = os.open(f"/run/netns/{ns}", os.O_RDONLY)
            try:
                if _libc.setns(fd, CLONE_NEWNET) != 0:
                    raise OSError(ctypes.get_errno(), f"setns {ns}")
            finally:
                os.close(fd)
            made["socket"] = socket.socket(socket.AF_INET, kind)
        except BaseException as error:  # handed to the caller's thread
            made["error"] = error

    thread = threading.Thread(target=enter_and_create)
    thread.start()
    thread.join()
    if "error" in made:
        raise made["error"]
    return made["socket"]


class Lines:
    """A child process whose stdout lines are collected with their times."""

    def __init__(self, command):
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
        self.lines = []
        self._lock = threading.Lock()
        threading.Thread(target=self._collect, daemon=True).start()

    def _collect(self):
        for line in self.process.stdout:
            with self._lock:
                self.lines.append((time.monotonic(), line.rstrip("\n")))

    def since(self, moment):
        with self._lock:
            return [line for at, line in self.lines if at >= moment]

    def wait_line(self, within):
        deadline = time.monotonic() + within
        while time.monotonic() < deadline:
            with self._lock:
                if self.lines:
                    return self.lines[0][1]
            if self.process.poll() is not None:
                break
            time.sleep(0.02)
        raise AssertionError(f"no output from {self.process.args} within {within} s")
