#!/usr/bin/env python3
"""Another person's sign-in while strangers flood sign-ins at names that are
no account, against the stand-in back end.

Starts a velmorra-server on a fresh database with the server's own password
hashing cost (--hash-iterations, 100,000 as the server runs by default),
signs up a bystander, then --attackers threads each keep one failed sign-in
at a new name that is no account in flight, moving to a new loopback address
every 20 attempts (what an address may fail before it waits), as from many
networks. Meanwhile the bystander signs in with the right password, one
sign-in after another, for --seconds. Prints the attempts by answer and the
bystander's times (median, 90th percentile, maximum), the server's resident
memory (at rest before the flood, every --every seconds with the attempts
answered so far, its highest during the flood, and when it ends),
then, on the server at rest, how long a wrong password takes to be refused
at an account and at a name that is no account (each from an address of its
own).

    bench/signin-flood.py [--server PATH] [--attackers 400] [--seconds 20]
                          [--hash-iterations 100000] [--every 30]

Without --server it builds velmorra-server into $VELMORRA_BUILD_DIR (default
build). Never run by the tests.
"""

import argparse
import importlib
import json
import statistics
import threading
import time

from benchserver import Client, PeakRss, Server, sign_up

flood = importlib.import_module("socket-flood")

HEADERS = {"Content-Type": "application/json"}


def sign_in(client, identifier, password):
    """The status of a sign-in and how long it took, in ms."""
    started = time.monotonic()
    status, _, _ = client.request("POST", "/auth/signin",
                                  json.dumps({"identifier": identifier, "password": password}), HEADERS)
    return status, (time.monotonic() - started) * 1000


def attacker(port, number, stop, tally, lock):
    attempt = 0
    while not stop.is_set():
        address = f"127.{1 + number // 250}.{number % 250}.{(attempt // 20) % 250 + 1}"
        client = Client(port, address)
        for _ in range(20):
            if stop.is_set():
                break
            status, _ = sign_in(client, f"personne{number}_{attempt}@example.org", "mauvais!!")
            attempt += 1
            with lock:
                tally[status] = tally.get(status, 0) + 1
        client.close()


def figures(times):
    times = sorted(times)
    return (f"median {statistics.median(times):.0f} ms, p90 {times[int(len(times) * 0.9)]:.0f} ms, "
            f"max {times[-1]:.0f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--server")
    parser.add_argument("--attackers", type=int, default=400)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--hash-iterations", type=int, default=100000)
    parser.add_argument("--every", type=float, default=30)
    args = parser.parse_args()
    binary = args.server or flood.build_server()

    with Server(binary, hash_iterations=args.hash_iterations) as server:
        sign_up(server.port, "Passant")
        bystander = Client(server.port)
        alone = [sign_in(bystander, "passant@example.org", "motdepasse")[1] for _ in range(10)]
        rest_kib = server.rss_kib()
        peak = PeakRss(server, 0.2)

        stop, lock, tally = threading.Event(), threading.Lock(), {}
        threads = [threading.Thread(target=attacker, args=(server.port, n, stop, tally, lock))
                   for n in range(args.attackers)]
        for thread in threads:
            thread.start()
        time.sleep(2)
        during, refused, timeline = [], 0, []
        started = time.monotonic()
        next_sample = started + args.every
        while time.monotonic() - started < args.seconds:
            if time.monotonic() >= next_sample:
                with lock:
                    answered = sum(tally.values())
                timeline.append((time.monotonic() - started, answered, server.rss_kib()))
                next_sample += args.every
            status, ms = sign_in(bystander, "passant@example.org", "motdepasse")
            if status == 200:
                during.append(ms)
            else:
                refused += 1
        end_kib = server.rss_kib()
        peak_kib = peak.stop()
        stop.set()
        for thread in threads:
            thread.join()

        time.sleep(1)
        at_rest = {"an account": [], "a name that is no account": []}
        for i in range(20):
            for what, identifier in (("an account", "passant@example.org"),
                                     ("a name that is no account", f"absent{i}@example.org")):
                client = Client(server.port, f"127.255.{i}.{1 if what == 'an account' else 2}")
                at_rest[what].append(sign_in(client, identifier, "mauvais!!")[1])
                client.close()

    print(f"server: {binary}, {args.hash_iterations} iterations")
    print(f"{args.attackers} strangers each keeping a sign-in at a name that is no account in flight, "
          f"for {args.seconds:g} s")
    for status, count in sorted(tally.items()):
        print(f"attempts answered {status}: {count} ({count / (args.seconds + 2):.0f} a second)")
    print(f"the bystander's sign-in alone (10): {figures(alone)}")
    for at, answered, kib in timeline:
        print(f"after {at:.0f} s: {answered} attempts answered, resident {kib / 1024:.1f} MiB "
              f"(+{(kib - rest_kib) / 1024:.1f})")
    print(f"server's resident memory: {rest_kib / 1024:.1f} MiB at rest, at most {peak_kib / 1024:.1f} MiB "
          f"(+{(peak_kib - rest_kib) / 1024:.1f}) during the flood, {end_kib / 1024:.1f} MiB "
          f"(+{(end_kib - rest_kib) / 1024:.1f}) at its end")
    print(f"the bystander's sign-in during the flood ({len(during)} answered 200, {refused} not): {figures(during)}")
    for what, times in at_rest.items():
        print(f"a wrong password at {what}, at rest (20): mean {statistics.mean(times):.1f} ms, {figures(times)}")


if __name__ == "__main__":
    main()
