#!/usr/bin/env python3
"""What a churn of short connections leaves behind in the stand-in back end.

For --seconds (60), --churners processes (3) open connections back to back
from 8 addresses (127.0.3.1 to 127.0.3.8), in turn closing one at once
without sending anything and asking GET /me on the next (no token: answered
401) before closing it; each close is a reset, so that no port waits in
TIME_WAIT. Meanwhile and before and after, another person, from another
address (127.0.0.2), asks GET /me with her token on a fresh connection every
50 ms.

By phase: quiet (--quiet seconds before the churn), the churn, then windows
of --window seconds for --after seconds (past the server's 60 s idle
timeout, when the timers of the churned connections were due): connections
opened a second, the server's CPU (share of one core), its resident memory
at the end of the phase, and the other person's GET me median, 99th
percentile and maximum.

    bench/connection-churn.py [--server PATH] [--seconds 60] [--churners 3]
                              [--quiet 10] [--after 80] [--window 10]

Never run by the tests. The server is the one built in build/ unless
--server names another.
"""

import argparse
import multiprocessing
import os
import socket
import struct
import sys
import threading
import time

from benchserver import Client, Server, mib, sign_up

OTHER_ADDRESS = "127.0.0.2"
ADDRESSES = [f"127.0.3.{n}" for n in range(1, 9)]
ASK = b"GET /me HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
RESET = struct.pack("ii", 1, 0)


def churn(port, until, first, opened):
    """Opens and resets connections until the time until, from the
    addresses in turn from first; adds how many to opened."""
    n = first
    count = 0
    while time.time() < until:
        sock = socket.socket()
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, RESET)
        sock.settimeout(10)
        try:
            sock.bind((ADDRESSES[n % len(ADDRESSES)], 0))
            sock.connect(("127.0.0.1", port))
            if n % 2:
                sock.sendall(ASK)
                answer = b""
                while b"\r\n\r\n" not in answer:
                    data = sock.recv(4096)
                    if not data:
                        break
                    answer += data
            count += 1
        except OSError:
            pass
        finally:
            sock.close()
        n += 1
    with opened.get_lock():
        opened.value += count


class OtherPerson:
    """GET /me on a fresh connection every 50 ms from another address, on a
    thread of its own until stop(): when each answer ended and how long it
    took, and how many failed."""

    def __init__(self, port, token):
        self.port, self.token = port, token
        self.times = []  # (ended at, ms)
        self.failed = 0
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._run)
        self.thread.start()

    def _run(self):
        while not self.stopping.is_set():
            try:
                client = Client(self.port, OTHER_ADDRESS)
                status, _, ms = client.request("GET", "/me", headers={"Authorization": "Bearer " + self.token})
                client.close()
                if status == 200:
                    self.times.append((time.time(), ms))
                else:
                    self.failed += 1
            except OSError:
                self.failed += 1
            time.sleep(0.05)

    def between(self, start, end):
        return [ms for ended, ms in self.times if start <= ended < end]

    def stop(self):
        self.stopping.set()
        self.thread.join()


def percentile(times, share):
    ordered = sorted(times)
    return ordered[min(len(ordered) - 1, int(len(ordered) * share))]


def row(name, seconds, opened, cpu, rss_kib, times):
    rate = f"{opened / seconds:8.0f}" if opened else f"{'-':>8}"
    if times:
        me = f"{percentile(times, 0.5):7.1f} {percentile(times, 0.99):7.1f} {max(times):7.1f}  ({len(times)})"
    else:
        me = "no answer"
    print(f"{name:<14} {seconds:5.0f} s {rate} {cpu / seconds * 100:6.1f} % {mib(rss_kib):>10}   {me}", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--server", default=os.path.join(here, "..", "build", "server", "velmorra-server"))
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--churners", type=int, default=3)
    parser.add_argument("--quiet", type=float, default=10)
    parser.add_argument("--after", type=float, default=80)
    parser.add_argument("--window", type=float, default=10)
    args = parser.parse_args()

    with Server(args.server, prefix="velmorra-churn-") as server:
        token = sign_up(server.port, "Autre")
        other = OtherPerson(server.port, token)
        time.sleep(2)
        print(f"{'phase':<14} {'length':>7} {'conn/s':>8} {'CPU':>8} {'RSS':>10}   GET me ms: p50 p99 max  (answers)")

        start, cpu = time.time(), server.cpu_seconds()
        time.sleep(args.quiet)
        end, cpu_end = time.time(), server.cpu_seconds()
        row("quiet", end - start, 0, cpu_end - cpu, server.rss_kib(), other.between(start, end))

        opened = multiprocessing.Value("q", 0)
        start, cpu = time.time(), server.cpu_seconds()
        until = start + args.seconds
        churners = [multiprocessing.Process(target=churn, args=(server.port, until, n, opened))
                    for n in range(args.churners)]
        for process in churners:
            process.start()
        for process in churners:
            process.join()
        end, cpu_end = time.time(), server.cpu_seconds()
        row("churn", end - start, opened.value, cpu_end - cpu, server.rss_kib(), other.between(start, end))

        churn_end = end
        while end - churn_end < args.after - 1e-6:
            start, cpu = end, cpu_end
            time.sleep(args.window)
            end, cpu_end = time.time(), server.cpu_seconds()
            row(f"after {start - churn_end:3.0f}-{end - churn_end:3.0f}", end - start, 0, cpu_end - cpu,
                server.rss_kib(), other.between(start, end))
        other.stop()
        if other.failed:
            print(f"the other person's requests that failed: {other.failed}")


if __name__ == "__main__":
    sys.exit(main())
