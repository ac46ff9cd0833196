#!/usr/bin/env python3
"""The inside of bench/social-credits.sh, which runs it with the app's
profile, the stand-in back end and the account "Banc" ready:

    bench/social-credits.py --app APP --port PORT --token TOKEN --user-id ID
                            [--friends 120] [--spread 60]

Makes FRIENDS accounts, each a friend of Banc with a conversation, starts
the app signed in as Banc with its requests going through a proxy that
notes each one (route, status, body bytes, milliseconds), brings the friends
online and has each start a daily quiz, one after the other over SPREAD
seconds. Each finished quiz credits its player, and the server tells the
player's online friends (Banc) with one "social" frame. From the first start
to a few seconds after the last credit, it counts what the app asked, by
route: requests, bytes, the most in one second, and the answers' times.
"""

import argparse
import asyncio
import importlib.util
import json
import os
import selectors
import subprocess
import sys
import threading
import time
from collections import defaultdict

from benchserver import Client, sign_up_body
from httpproxy import forward, pipe, read_message

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("socket_flood", os.path.join(HERE, "socket-flood.py"))
flood = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(flood)

# After the last credit: the app's last merged reload starts within a gap and
# a reload of it.
SETTLE_SECONDS = 5


class Proxy:
    """Forwards the app's HTTP requests, and its WebSocket after an upgrade,
    to the back end, noting (time, method, route, status, body bytes, ms) of
    each request."""

    def __init__(self, upstream_port):
        self.upstream_port = upstream_port
        self.notes = []
        ready = threading.Event()
        threading.Thread(target=lambda: asyncio.run(self._main(ready)), daemon=True).start()
        ready.wait()

    async def _main(self, ready):
        server = await asyncio.start_server(self._serve, "127.0.0.1", 0, limit=1 << 22)
        self.port = server.sockets[0].getsockname()[1]
        ready.set()
        async with server:
            await server.serve_forever()

    async def _serve(self, reader, writer):
        upstream = None
        try:
            while (request := await read_message(reader)) is not None:
                started = time.time()
                method, path = request[0].split(b"\r\n", 1)[0].split(b" ")[:2]
                upstream, reply = await forward(upstream, request[0] + request[1], self.upstream_port)
                if reply is None:
                    return
                writer.write(reply[0] + reply[1])
                await writer.drain()
                status = int(reply[0].split(b" ", 2)[1])
                self.notes.append((started, method.decode(), route(path.decode()), status, len(reply[1]),
                                   (time.time() - started) * 1000))
                if status == 101:
                    await asyncio.gather(pipe(reader, upstream[1]), pipe(upstream[0], writer))
                    return
        finally:
            writer.close()
            if upstream is not None:
                upstream[1].close()


def route(path):
    """The path's first segment, the others as "*": "messages/*"."""
    segments = path.split("?", 1)[0].strip("/").split("/")
    return "/".join(segments[:1] + ["*"] * (len(segments) - 1))


class Sockets:
    """The friends' sockets, read in one thread: pings are answered, the rest
    is dropped."""

    def __init__(self, port, tokens):
        self.selector = selectors.DefaultSelector()
        for token in tokens:
            sock, refusal = flood.open_socket(port, token)
            if sock is None:
                sys.exit(f"social-credits: a friend's socket was refused ({refusal})")
            sock.setblocking(False)
            self.selector.register(sock, selectors.EVENT_READ, [b""])
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            for key, _ in self.selector.select():
                try:
                    data = key.fileobj.recv(65536)
                except BlockingIOError:
                    continue
                if not data:
                    self.selector.unregister(key.fileobj)
                    continue
                buffered = key.data[0] + data
                while True:
                    try:
                        opcode, payload, buffered = flood.read_frame(_Drained(), buffered)
                    except _Short:
                        break
                    if opcode == 0x9:
                        key.fileobj.setblocking(True)
                        key.fileobj.sendall(flood.masked_text_frame(payload, opcode=0xA))
                        key.fileobj.setblocking(False)
                key.data[0] = buffered


class _Short(Exception):
    pass


class _Drained:
    """A socket with nothing more to read: read_frame stops at a partial frame."""

    def recv(self, _):
        raise _Short()


def call(client, method, path, token, body=None):
    headers = {"Authorization": "Bearer " + token}
    if body is not None:
        headers["Content-Type"] = "application/json"
        body = json.dumps(body)
    status, data, _ = client.request(method, path, body, headers)
    if status != 200:
        sys.exit(f"social-credits: {method} {path} answered {status}: {data[:200]!r}")
    return json.loads(data) if data else None


def make_friends(client, count, banc_token, banc_id):
    friends = []
    for i in range(1, count + 1):
        pseudo = f"Ami{i:03d}"
        status, data, _ = client.request("POST", "/auth/signup", sign_up_body(pseudo),
                                         {"Content-Type": "application/json"})
        if status != 200:
            sys.exit(f"social-credits: sign-up of {pseudo} answered {status}")
        signup = json.loads(data)
        token, user_id = signup["token"], signup["account"]["id"]
        call(client, "POST", "/friends/requests", token, {"userId": banc_id})
        call(client, "POST", f"/friends/requests/{user_id}/accept", banc_token, {})
        call(client, "POST", f"/messages/{banc_id}", token, {"kind": "text", "text": "Salut, une partie ce soir ?"})
        friends.append(token)
    return friends


def played(client, token):
    return call(client, "GET", "/me", token)["progress"]["played"]


def report(notes, seconds):
    by_route = defaultdict(list)
    for note in notes:
        by_route[f"{note[1]} {note[2]}"].append(note)
    print(f"{'route':<24} {'requests':>8} {'KB':>9} {'most/s':>7} {'ms p50':>7} {'ms max':>7}")
    for name in sorted(by_route, key=lambda n: -sum(x[4] for x in by_route[n])):
        group = by_route[name]
        per_second = defaultdict(int)
        for note in group:
            per_second[int(note[0])] += 1
        times = sorted(x[5] for x in group)
        print(f"{name:<24} {len(group):>8} {sum(x[4] for x in group) / 1000:>9.1f} {max(per_second.values()):>7}"
              f" {times[len(times) // 2]:>7.1f} {times[-1]:>7.1f}")
    total = sum(x[4] for x in notes)
    print(f"{'all':<24} {len(notes):>8} {total / 1000:>9.1f}   over {seconds:.0f} s")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--token", required=True)
    parser.add_argument("--user-id", required=True)
    parser.add_argument("--friends", type=int, default=120)
    parser.add_argument("--spread", type=float, default=60)
    args = parser.parse_args()

    client = Client(args.port)
    print(f"making {args.friends} friends of Banc…", file=sys.stderr)
    friends = make_friends(client, args.friends, args.token, args.user_id)

    proxy = Proxy(args.port)
    env = dict(os.environ, VELMORRA_SERVER_URL=f"http://127.0.0.1:{proxy.port}/", VELMORRA_BENCH_SCREEN="friends")
    log = open(os.path.join(os.environ.get("work", "/tmp"), "app.log"), "w")
    app = subprocess.Popen([args.app], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        deadline = time.time() + 120
        while not any(n[2] == "social" and n[3] == 200 for n in proxy.notes):
            if time.time() > deadline or app.poll() is not None:
                log.flush()
                sys.exit(f"social-credits: the app did not load its friends; it asked {proxy.notes[-5:]};"
                         f" its log ends {open(log.name).read()[-800:]}")
            time.sleep(0.2)
        print("the app is up; the friends come online…", file=sys.stderr)
        Sockets(args.port, friends)
        time.sleep(5)

        started = time.time()
        print(f"{args.friends} daily quizzes over {args.spread:g} s…", file=sys.stderr)
        for i, token in enumerate(friends):
            time.sleep(max(0.0, started + i * args.spread / len(friends) - time.time()))
            call(client, "POST", "/daily/start", token, {})
        waiting = list(friends)
        deadline = time.time() + 300
        while waiting:
            if time.time() > deadline:
                sys.exit(f"social-credits: {len(waiting)} quizzes were not credited")
            time.sleep(2)
            waiting = [token for token in waiting if played(client, token) < 1]
        credited = time.time()
        time.sleep(SETTLE_SECONDS)
        ended = time.time()
    finally:
        app.terminate()
        app.wait()
    print(f"{args.friends} quizzes started over {args.spread:g} s, the last credited {credited - started:.0f} s after"
          f" the first start; counted from that start for {ended - started:.0f} s")
    report([n for n in proxy.notes if started <= n[0] < ended], ended - started)


if __name__ == "__main__":
    main()
