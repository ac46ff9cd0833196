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
import http.client
import json
import os
import socket
import statistics
import subprocess
import sys
import tempfile
import time

DECLARED = 2 * 1024 * 1024
# The start of a JPEG: what an upload's first bytes look like.
FIRST_BYTES = b"\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01"


def memory_kib(pid):
    """Resident memory, and the data segment: what is allocated, touched or not."""
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            name, _, value = line.partition(":")
            if name in ("VmRSS", "VmData"):
                fields[name] = int(value.split()[0])
    return fields["VmRSS"], fields["VmData"]


def mib(kib):
    return f"{kib / 1024:.1f} MiB"


def request(port, method, path, body=None, token=None):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    headers = {"Content-Type": "application/json"}
    if token:
        headers["Authorization"] = "Bearer " + token
    started = time.perf_counter()
    connection.request(method, path, body=json.dumps(body) if body is not None else None, headers=headers)
    reply = connection.getresponse()
    data = reply.read()
    elapsed = time.perf_counter() - started
    connection.close()
    return reply.status, data, elapsed


def get_me_ms(port, token):
    status, _, elapsed = request(port, "GET", "/me", token=token)
    if status != 200:
        raise RuntimeError(f"GET /me answered {status}")
    return elapsed * 1000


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

    work = tempfile.mkdtemp()
    port_file = os.path.join(work, "server.port")
    log = open(os.path.join(work, "server.log"), "w")
    server = subprocess.Popen([args.server, "--port", "0", "--database", os.path.join(work, "server.sqlite"),
                               "--port-file", port_file, "--hash-iterations", "1000"], stderr=log)
    try:
        for _ in range(100):
            if os.path.exists(port_file) and os.path.getsize(port_file) > 0:
                break
            time.sleep(0.1)
        port = int(open(port_file).read())
        status, data, _ = request(port, "POST", "/auth/signup", {
            "pseudo": "Banc", "birthDate": "1990-01-01", "email": "banc@example.org", "password": "motdepasse"})
        if status != 200:
            sys.exit(f"bench: sign-up answered {status}")
        token = json.loads(data)["token"]

        for _ in range(20):
            get_me_ms(port, token)
        at_rest = [get_me_ms(port, token) for _ in range(50)]
        rest_rss, rest_data = memory_kib(server.pid)
        print(f"server {args.server}")
        print(f"at rest: RSS {mib(rest_rss)}, data {mib(rest_data)}; GET me median {statistics.median(at_rest):.2f} ms, "
              f"max {max(at_rest):.2f} ms")

        rounds = [("stalled uploads", stalled_upload)] * args.rounds + [("stalled sign-ins", stalled_sign_in)]
        for round_number, (name, open_one) in enumerate(rounds, 1):
            started = time.perf_counter()
            sockets = [open_one(port) for _ in range(args.connections)]
            opened_s = time.perf_counter() - started
            peak_rss, peak_data = memory_kib(server.pid)
            times = []
            deadline = time.perf_counter() + args.hold
            while time.perf_counter() < deadline:
                times.append(get_me_ms(port, token))
                rss, data = memory_kib(server.pid)
                peak_rss, peak_data = max(peak_rss, rss), max(peak_data, data)
                time.sleep(0.1)
            statuses, closed = answers_and_closes(sockets)
            for sock in sockets:
                sock.close()
            print(f"round {round_number}: {args.connections} {name} opened in {opened_s:.2f} s; "
                  f"peak RSS {mib(peak_rss)}, data {mib(peak_data)}; GET me during: median {statistics.median(times):.2f} ms, "
                  f"max {max(times):.2f} ms over {len(times)}; answers {statuses}, closed by the server {closed}")
            time.sleep(1)
        rss, data = memory_kib(server.pid)
        print(f"after the rounds: RSS {mib(rss)}, data {mib(data)}")
    finally:
        server.terminate()
        server.wait()
        log.close()


if __name__ == "__main__":
    main()
