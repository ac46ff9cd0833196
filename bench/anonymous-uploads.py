#!/usr/bin/env python3
"""Memory and responsiveness of the stand-in back end under anonymous uploads
that never come: many connections each send the head of a photo upload
(PUT /me/avatar, Content-Length 2 MiB, no session) and a few body bytes, then
stall. Meanwhile a signed-in account asks GET /me, and the server's resident
memory and data segment are read from /proc/<pid>/status. A last round sends
bodies that need no session (POST /auth/signin, 64 KiB declared) all but
their last bytes, then stalls.

    bench/anonymous-uploads.py [--server PATH] [--connections 600]
                               [--rounds 3] [--hold 10]

Never run by the tests. The server is the one built in build/ unless --server
names another binary (such as a copy kept from an earlier build).
"""

import argparse
import os
import socket
import statistics
import time

from benchserver import Client, Server, get_me_ms, mib, sign_up

DECLARED = 2 * 1024 * 1024
# The start of a JPEG: what an upload's first bytes look like.
FIRST_BYTES = b"\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01"


def fresh_get_me_ms(port, token):
    """GET /me on a connection of its own, as each request of a new client."""
    client = Client(port)
    try:
        return get_me_ms(client, token)
    finally:
        client.close()


def open_stalled(port, head, body):
    sock = socket.create_connection(("127.0.0.1", port), timeout=10)
    sock.sendall(head + body)
    sock.setblocking(False)
    return sock


def stalled_upload(port):
    return open_stalled(port, b"PUT /me/avatar HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: image/jpeg\r\n"
                        b"Content-Length: " + str(DECLARED).encode() + b"\r\n\r\n", FIRST_BYTES)


def stalled_sign_in(port):
    return open_stalled(port, b"POST /auth/signin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                        b"Content-Length: 65536\r\n\r\n", b" " * 65000)


def answers_and_closes(sockets):
    """The status each socket was answered with so far (None: no answer), and
    how many the server closed."""
    statuses = {}
    closed = 0
    for sock in sockets:
        status = None
        try:
            data = sock.recv(65536)
            if data:
                status = data.split(b" ", 2)[1].decode()
            if not data or sock.recv(65536) == b"":
                closed += 1
        except BlockingIOError:
            pass
        except ConnectionError:
            closed += 1
        statuses[status] = statuses.get(status, 0) + 1
    return statuses, closed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", default="build/server/velmorra-server")
    parser.add_argument("--connections", type=int, default=600)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--hold", type=float, default=10.0, help="seconds each round's connections stall")
    args = parser.parse_args()
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

    with Server(args.server) as server:
        port = server.port
        token = sign_up(port, "Banc")

        for _ in range(20):
            fresh_get_me_ms(port, token)
        at_rest = [fresh_get_me_ms(port, token) for _ in range(50)]
        rest_rss, rest_data = server.memory_kib()
        print(f"server {args.server}")
        print(f"at rest: RSS {mib(rest_rss)}, data {mib(rest_data)}; GET me median {statistics.median(at_rest):.2f} ms, "
              f"max {max(at_rest):.2f} ms")

        rounds = [("stalled uploads", stalled_upload)] * args.rounds + [("stalled sign-ins", stalled_sign_in)]
        for round_number, (name, open_one) in enumerate(rounds, 1):
            started = time.perf_counter()
            sockets = [open_one(port) for _ in range(args.connections)]
            opened_s = time.perf_counter() - started
            peak_rss, peak_data = server.memory_kib()
            times = []
            deadline = time.perf_counter() + args.hold
            while time.perf_counter() < deadline:
                times.append(fresh_get_me_ms(port, token))
                rss, data = server.memory_kib()
                peak_rss, peak_data = max(peak_rss, rss), max(peak_data, data)
                time.sleep(0.1)
            statuses, closed = answers_and_closes(sockets)
            for sock in sockets:
                sock.close()
            print(f"round {round_number}: {args.connections} {name} opened in {opened_s:.2f} s; "
                  f"peak RSS {mib(peak_rss)}, data {mib(peak_data)}; GET me during: median {statistics.median(times):.2f} ms, "
                  f"max {max(times):.2f} ms over {len(times)}; answers {statuses}, closed by the server {closed}")
            time.sleep(1)
        rss, data = server.memory_kib()
        print(f"after the rounds: RSS {mib(rss)}, data {mib(data)}")


if __name__ == "__main__":
    main()
