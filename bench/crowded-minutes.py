#!/usr/bin/env python3
"""bench/crowded-minutes.py PORT TOKENS_FILE APP_PID MINUTES REST_SECONDS [APP_LOG]

Crowded minutes on the friends page of a running app (APP_PID), its friends
being the accounts of TOKENS_FILE (one session token a line): every two
seconds, 40 of them picked at random come online (their socket opens) or go
offline (it closes), so that the server tells the app of each change. After
each minute, and after REST_SECONDS at rest once every friend is offline
again, prints the app's memory from /proc/APP_PID/smaps_rollup (Rss and
anonymous, MiB) beside the figure before the first minute. Given the file
the app's standard error goes to (APP_LOG), also the allocator's own account:
gdb has the app call malloc_stats(), which writes it there; "in use" is what
the app holds, the rest of "system" free blocks the allocator keeps. Used by
bench/crowded-account.sh.
"""
import random
import re
import subprocess
import sys
import time

from benchserver import AppSocket

PORT, TOKENS, PID = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
MINUTES, REST = int(sys.argv[4]), float(sys.argv[5])
LOG = sys.argv[6] if len(sys.argv) > 6 else None
FLIPS, EVERY = 40, 2.0


def memory_mib():
    fields = {}
    with open(f"/proc/{PID}/smaps_rollup") as rollup:
        for line in rollup:
            name, _, value = line.partition(":")
            if name in ("Rss", "Anonymous"):
                fields[name] = int(value.split()[0]) / 1024
    if LOG is None:
        return fields["Rss"], fields["Anonymous"]
    subprocess.run(["gdb", "-p", str(PID), "-batch", "-ex", "call (void)malloc_stats()"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    time.sleep(0.5)
    with open(LOG, errors="replace") as log:
        total = log.read().rsplit("Total (incl. mmap):", 1)[1]
    system, in_use = (int(re.search(name + r" bytes\s*=\s*(\d+)", total).group(1)) / 2**20
                      for name in ("system", "in use"))
    return fields["Rss"], fields["Anonymous"], in_use, system - in_use


def report(what, before):
    now = memory_mib()
    names = ("Rss", "anonymous", "heap in use", "heap free")
    print(f"{what:<22} " + ", ".join(f"{name} {value:6.1f} MiB ({value - was:+5.1f})"
                                     for name, value, was in zip(names, now, before)), flush=True)


with open(TOKENS) as lines:
    tokens = [line.strip() for line in lines if line.strip()]
online = {}
pick = random.Random(2026)


def close(sockets):
    # Told at once, they end together rather than one read timeout each.
    for socket in sockets:
        socket.stopping.set()
    for socket in sockets:
        socket.stop()


before = memory_mib()
report("before", before)
for minute in range(1, MINUTES + 1):
    end = time.monotonic() + 60
    while time.monotonic() < end:
        flipped = pick.sample(tokens, FLIPS)
        coming = [token for token in flipped if token not in online]
        close([online.pop(token) for token in flipped if token in online])
        for token in coming:
            online[token] = AppSocket(PORT, token, "127.0.0.1")
        time.sleep(max(0.0, min(EVERY, end - time.monotonic())))
    report(f"after minute {minute}", before)
close(list(online.values()))
time.sleep(REST)
report(f"{REST:.0f} s at rest after", before)
