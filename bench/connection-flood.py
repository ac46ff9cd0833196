#!/usr/bin/env python3
"""Memory and responsiveness of the stand-in back end under two floods of
connections, while another person, from another address (127.0.0.2), asks
GET /me on a fresh connection every 50 ms:

  pipelined  one connection sends GET /me back to back and never reads the
             answers (the server owes it more and more);
  idle       one address (127.0.0.1) opens many connections and sends
             nothing on them.

The server's resident memory and data segment come from /proc/<pid>/status,
its descriptor limit from /proc/<pid>/limits.

    bench/connection-flood.py [--server PATH] [--seconds 40]
                              [--connections 10000] [--server-soft-limit 1024]

The server starts with the soft descriptor limit given (Debian's default is
1024) and the hard limit of this script; the script itself raises its own
soft limit to its hard one to hold the idle connections. Never run by the
tests. The server is the one built in build/ unless --server names another.
"""

import argparse
import http.client
import os
import resource
import socket
import statistics
import threading
import time

from benchserver import Server, figures, mib, sign_up

OTHER_ADDRESS = "127.0.0.2"


def soft_limit_of(pid):
    with open(f"/proc/{pid}/limits") as limits:
        for line in limits:
            if line.startswith("Max open files"):
                return line.split()[3]
    return "?"


class OtherPerson:
    """GET /me from another address on a fresh connection every 50 ms, on a
    thread of its own, until stop(): how long each took, and how many
    failed (refused, reset or past 60 s)."""

    def __init__(self, port, token):
        self.port, self.token = port, token
        self.times, self.failures = [], 0
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._run)
        self.thread.start()

    def _run(self):
        while not self.stopping.is_set():
            started = time.perf_counter()
            try:
                connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60,
                                                        source_address=(OTHER_ADDRESS, 0))
                connection.request("GET", "/me", headers={"Authorization": "Bearer " + self.token})
                reply = connection.getresponse()
                reply.read()
                connection.close()
                if reply.status == 200:
                    self.times.append((time.perf_counter() - started) * 1000)
                else:
                    self.failures += 1
            except OSError:
                self.failures += 1
            time.sleep(0.05)

    def stop(self):
        self.stopping.set()
        self.thread.join()
        return self.times, self.failures


def sample_peak(server, seconds, extra=None):
    peak_rss = peak_data = 0
    deadline = time.perf_counter() + seconds
    while time.perf_counter() < deadline:
        try:
            rss, data = server.memory_kib()
        except OSError:
            break
        peak_rss, peak_data = max(peak_rss, rss), max(peak_data, data)
        if extra:
            extra()
        time.sleep(0.2)
    return peak_rss, peak_data


def pipelined(port, token, seconds, server):
    """One connection that writes GET /me as fast as the server takes them
    and never reads."""
    sock = socket.create_connection(("127.0.0.1", port))
    request = (b"GET /me HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token.encode() + b"\r\n\r\n") * 100
    sent = [0]
    stopping = threading.Event()

    def write():
        sock.settimeout(0.5)
        while not stopping.is_set():
            try:
                sock.sendall(request)
                sent[0] += 100
            except socket.timeout:
                continue
            except OSError:
                return

    writer = threading.Thread(target=write)
    writer.start()
    peak = sample_peak(server, seconds)
    stopping.set()
    writer.join()
    sock.close()
    return peak, f"{sent[0]} requests sent"


def idle(port, count, seconds, server):
    """count connections from this address that send nothing."""
    sockets, refused = [], 0
    for _ in range(count):
        try:
            sockets.append(socket.create_connection(("127.0.0.1", port), timeout=5))
        except OSError:
            refused += 1
    peak = sample_peak(server, seconds)
    # Still open: nothing to read yet. Turned away or timed out: a 503, an
    # end of stream or a reset.
    still_open = 0
    for sock in sockets:
        sock.setblocking(False)
        try:
            sock.recv(65536)
        except BlockingIOError:
            still_open += 1
        except OSError:
            pass
        sock.close()
    return peak, (f"{len(sockets)} opened, {refused} failed to open; after {seconds:.0f} s {still_open} "
                  f"still open, the rest answered 503 or closed by the server")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", default="build/server/velmorra-server")
    parser.add_argument("--seconds", type=float, default=40.0)
    parser.add_argument("--connections", type=int, default=10000)
    parser.add_argument("--server-soft-limit", type=int, default=1024)
    args = parser.parse_args()
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    for name in ("pipelined", "idle"):
        # The server inherits the lowered soft limit; this script takes the
        # hard one back for itself once the server runs.
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(args.server_soft_limit, hard), hard))
        with Server(args.server) as server:
            resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
            port = server.port
            token = sign_up(port, "Banc")
            other = sign_up(port, "Autre")
            rest_rss, rest_data = server.memory_kib()
            person = OtherPerson(port, other)
            if name == "pipelined":
                peak, what = pipelined(port, token, args.seconds, server)
            else:
                peak, what = idle(port, args.connections, args.seconds, server)
            times, failures = person.stop()
            median, p95, worst = figures(times) if times else (0, 0, 0)
            print(f"{name}: server {args.server}, soft descriptor limit {soft_limit_of(server.pid)}")
            print(f"  at rest RSS {mib(rest_rss)}, data {mib(rest_data)}; peak RSS {mib(peak[0])}, data {mib(peak[1])}; "
                  f"{what}")
            print(f"  other person's GET me: median {median:.1f} ms, p95 {p95:.1f} ms, max {worst:.1f} ms over "
                  f"{len(times)}, failed {failures}")
    resource.setrlimit(resource.RLIMIT_NOFILE, (soft, hard))


if __name__ == "__main__":
    main()
