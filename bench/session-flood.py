#!/usr/bin/env python3
"""Right sign-ins, one after another, against the stand-in back end: what the
sessions they make cost it.

Starts a velmorra-server on a fresh database, signs up one account, then
signs in to it with the right password --count times from --threads threads
(each sign-in makes a session; four at most are in flight, since a fifth
attempt of one account at one address waits until one is answered). Prints
the server's resident memory at rest before and after, the database's file
and its write-ahead log on disk, the sessions stored, and whether the first
and the last tokens handed out still work.

    bench/session-flood.py [--server PATH] [--count 3000] [--threads 4]

Without --server it builds velmorra-server into $VELMORRA_BUILD_DIR (default
build). Never run by the tests.
"""

import argparse
import json
import os
import sqlite3
import subprocess
import threading
import time

from benchserver import Client, Server, sign_up

HEADERS = {"Content-Type": "application/json"}
BODY = json.dumps({"identifier": "Flot", "password": "motdepasse"})


def signer(port, count, tokens, refused, lock):
    client = Client(port)
    for _ in range(count):
        status, data, _ = client.request("POST", "/auth/signin", BODY, HEADERS)
        with lock:
            if status == 200:
                tokens.append(json.loads(data)["token"])
            else:
                refused[status] = refused.get(status, 0) + 1
    client.close()


def works(port, token):
    client = Client(port)
    status, _, _ = client.request("GET", "/me", None, {"Authorization": f"Bearer {token}"})
    client.close()
    return status == 200


def disk_kib(database):
    """The database file's size and its write-ahead log's, in KiB."""
    return tuple(os.path.getsize(path) // 1024 if os.path.exists(path) else 0 for path in (database, database + "-wal"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--server")
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--threads", type=int, default=4)
    args = parser.parse_args()
    binary = args.server
    if not binary:
        build = os.environ.get("VELMORRA_BUILD_DIR", "build")
        subprocess.run(["cmake", "--build", build, "--target", "velmorra-server"], check=True,
                       stdout=subprocess.DEVNULL)
        binary = os.path.join(build, "server", "velmorra-server")

    with Server(binary, prefix="velmorra-sessions-") as server:
        sign_up(server.port, "Flot")
        time.sleep(1)
        rss_before = server.rss_kib()
        disk_before = disk_kib(server.database)
        tokens, refused, lock = [], {}, threading.Lock()
        started = time.monotonic()
        threads = [threading.Thread(target=signer,
                                    args=(server.port, args.count // args.threads + (i < args.count % args.threads),
                                          tokens, refused, lock))
                   for i in range(args.threads)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        seconds = time.monotonic() - started
        time.sleep(1)
        with sqlite3.connect(f"file:{server.database}?mode=ro", uri=True) as db:
            stored = db.execute("SELECT COUNT(*) FROM sessions").fetchone()[0]
        print(f"{len(tokens)} sign-ins in {seconds:.1f} s, refused by status: {refused}")
        print(f"resident memory: {rss_before} KiB at rest before, {server.rss_kib()} KiB after")
        print("database file and write-ahead log: {} + {} KiB before, {} + {} KiB after".format(
            *disk_before, *disk_kib(server.database)))
        print(f"sessions stored: {stored}")
        print(f"first token works: {works(server.port, tokens[0])}, last token works: {works(server.port, tokens[-1])}")


if __name__ == "__main__":
    main()
