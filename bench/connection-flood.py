#!/usr/bin/env python3
"""Memory and responsiveness of the stand-in back end under floods of
connections, while another person, from another address (127.0.0.2), asks
GET /me on a fresh connection every 50 ms (in the silent case, in turn with
other routes):

  pipelined  one connection sends GET /me back to back and never reads the
             answers (the server owes it more and more);
  idle       one address (127.0.0.1) opens many connections and sends
             nothing on them;
  kernel     2,000 connections from 8 addresses (127.0.1.1 to 127.0.1.8;
             --flood 4000x16 for 4,000 from 16) send GET /rooms/public back
             to back, 100 full public rooms listed, and never read: the
             kernel's TCP memory, what the server's own sockets hold in the
             kernel, and the server's CPU;
  connect    bursts of new connections (770 a second from 8 addresses,
             127.0.2.1 to 127.0.2.8), each asking GET /me once: the listen
             queue's overflows, the server's CPU;
  nonreaders the same 100 full public rooms, an account blocking the first
             room's host (each of its lists is a copy of its own); 1,600
             connections from 8 addresses (127.0.9.1 to 127.0.9.8;
             --nonreaders 1600x8), each with a receive buffer of 4 KiB, ask
             GET /rooms/public once as that account and never read: the
             server's memory, and how many of them it still holds at the end;
  readers    the same 100 full public rooms; 1,000 connections from 8
             addresses (127.0.8.1 to 127.0.8.8; --readers 1000x8), each with
             a receive buffer of 4 KiB, read GET /rooms/public and ask again
             as soon as they have read the answer: how many the server
             closed, the answers a second;
  silent     the server started under `ulimit -n 1200` (--silent-limit),
             soft and hard; 1,400 connections from 8 addresses (127.7.0.1 and
             on, 250 to each 127.7.x; --silent 1400x8, 3000x3000 for one from
             each of 3,000) that never send a byte (--silent-kind headless),
             or that ask GET /pseudo/available once, read the answer and then
             sit idle (idle), or half of each (mixed), or that send a
             sign-in's head declaring a body of 200 bytes, then a byte of it
             every 5 s (trickle), or that open sockets to "ws", answering
             their pings, as accounts signed up each from an address of its
             own (127.6.x.y; --socket-accounts 300), in turn (sockets;
             --silent 1200x1200 for four each, each from an address of its
             own); each one is opened
             again as soon as the server closes it or turns it away (held by
             as many processes as this script's hard limit asks, so that a
             server at the hard limit can be outnumbered). By route, the share
             of the other person's requests answered within 2 s, the other
             person asking in turn GET /me, a sign-in with the right
             password, a sign-up of a new account and a photo upload (8 x 8)
             by the account last signed up; and whether her app's socket,
             opened from her address before the flood and answering the
             server's pings, stayed open. The server takes at most 256
             connections from an address: one at a hard limit of 20,000 is
             outnumbered from 80 addresses, --silent 20400x80
             --silent-limit 20000.

The server's resident memory and data segment come from /proc/<pid>/status,
its descriptor limit from /proc/<pid>/limits, its CPU from /proc/<pid>/stat,
the kernel's TCP memory from /proc/net/sockstat ("mem", in pages, for the
whole machine), the listen queue's overflows from /proc/net/netstat
(ListenOverflows, for the whole machine) and the server's sockets' buffers
from `ss -tm` (skmem: r what waits to be read, w what waits to be sent).

    bench/connection-flood.py [--server PATH] [--seconds 40]
                              [--connections 10000] [--server-soft-limit 1024]
                              [--flood 2000x8] [--readers 1000x8] [--nonreaders 1600x8] [--silent 1400x8]
                              [--silent-limit 1200] [--silent-kind headless|idle|mixed|trickle|sockets]
                              [--socket-accounts 300]
                              [--only pipelined,idle,kernel,connect,readers,nonreaders,silent]

The server starts with the soft descriptor limit given (Debian's default is
1024) and the hard limit of this script; the script itself raises its own
soft limit to its hard one to hold the idle connections. Never run by the
tests. The server is the one built in build/ unless --server names another.
"""

import argparse
import base64
import http.client
import json
import multiprocessing
import os
import resource
import selectors
import shlex
import socket
import statistics
import threading
import subprocess
import sys
import tempfile
import time

from benchserver import AppSocket, Client, Server, declaring_jpeg, figures, mib, readable, sign_up, sign_up_body

OTHER_ADDRESS = "127.0.0.2"
PAGE = os.sysconf("SC_PAGE_SIZE")


def soft_limit_of(pid):
    with open(f"/proc/{pid}/limits") as limits:
        for line in limits:
            if line.startswith("Max open files"):
                return line.split()[3]
    return "?"


class OtherPerson:
    """From another address, on a fresh connection every 50 ms, on a thread
    of its own until stop(), the routes given in turn: GET /me, or also a
    sign-in with the right password, a sign-up of a new account and a photo
    upload (made by the account last signed up, each allowed ten a minute).
    How long each answer took, by route, and why the others failed (refused,
    reset, past 60 s, or answered another status)."""

    ROUTES = ("GET me", "sign-in", "sign-up", "photo")

    def __init__(self, port, token, routes=("GET me",)):
        self.port, self.token, self.routes = port, token, routes
        self.times = {route: [] for route in routes}
        self.ended_at = {route: [] for route in routes}  # when each timed request ended
        self.failures = {route: {} for route in routes}  # route: {why: count}
        self.newest = token  # the account last signed up
        self.photo = declaring_jpeg(8, 8)
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._run)
        self.thread.start()

    def _request(self, route, n):
        json_body = {"Content-Type": "application/json"}
        if route == "GET me":
            return "GET", "/me", None, {"Authorization": "Bearer " + self.token}
        if route == "sign-in":
            return "POST", "/auth/signin", json.dumps({"identifier": "Autre", "password": "motdepasse"}), json_body
        if route == "sign-up":
            return "POST", "/auth/signup", sign_up_body(f"Neuf{n:06d}"), json_body
        return "PUT", "/me/avatar", self.photo, {"Authorization": "Bearer " + self.newest,
                                                 "Content-Type": "image/jpeg"}

    def _run(self):
        n = 0
        while not self.stopping.is_set():
            route = self.routes[n % len(self.routes)]
            method, path, body, headers = self._request(route, n)
            started = time.perf_counter()
            try:
                connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60,
                                                        source_address=(OTHER_ADDRESS, 0))
                connection.request(method, path, body=body, headers=headers)
                reply = connection.getresponse()
                data = reply.read()
                connection.close()
                why = None if reply.status == 200 else str(reply.status)
            except (OSError, http.client.HTTPException) as error:
                why = type(error).__name__
            if why is None:
                self.times[route].append((time.perf_counter() - started) * 1000)
                self.ended_at[route].append(time.perf_counter())
                if route == "sign-up":
                    self.newest = json.loads(data)["token"]
            else:
                self.failures[route][why] = self.failures[route].get(why, 0) + 1
            n += 1
            time.sleep(0.05)

    def stop(self):
        self.stopping.set()
        self.thread.join()

    def since(self, route, moment):
        """The times of the requests of route that ended after moment."""
        return [ms for ms, at in zip(self.times[route], self.ended_at[route]) if at > moment]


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


def tcp_memory_pages():
    """The kernel's TCP memory for the whole machine, in pages."""
    with open("/proc/net/sockstat") as sockstat:
        for line in sockstat:
            if line.startswith("TCP:"):
                fields = line.split()
                return int(fields[fields.index("mem") + 1])
    return 0


def listen_overflows():
    """How many times a listen queue of the machine was full."""
    with open("/proc/net/netstat") as netstat:
        lines = [line.split() for line in netstat if line.startswith("TcpExt:")]
    return int(lines[1][lines[0].index("ListenOverflows")])


def server_socket_buffers(port):
    """What the server's own connections hold in the kernel: the sum of
    their receive queues (r) and send queues (w), and the largest send
    buffer (tb), in bytes."""
    out = subprocess.run(["ss", "-tmnH", "state", "established", f"( sport = :{port} )"],
                         capture_output=True, text=True).stdout
    received = queued = largest = 0
    parts = out.split("skmem:(")[1:]
    for part in parts:
        fields = {}
        for item in part.split(")")[0].split(","):
            name = item.rstrip("0123456789")
            fields[name] = int(item[len(name):])
        received += fields.get("r", 0)
        queued += fields.get("w", 0)
        largest = max(largest, fields.get("tb", 0))
    return received, queued, largest, len(parts)


def percentile(times, share):
    ordered = sorted(times)
    return ordered[min(len(ordered) - 1, int(len(ordered) * share))] if ordered else 0


def fill_public_rooms(port, rooms=100):
    """rooms public rooms of eight seats, each of a host with a pseudo of 20
    letters and seven bots: the longest list GET /rooms/public answers."""
    token = None
    for i in range(rooms):
        host = sign_up(port, f"Hote{i:03d}" + "x" * 13)
        token = token or host
        client = Client(port)
        headers = {"Authorization": "Bearer " + host, "Content-Type": "application/json"}
        body = json.dumps({"gameId": "quizrush", "isPublic": True, "maxPlayers": 8,
                           "settings": {"rounds": 8, "seconds": 12, "theme": "all", "difficulty": "mixed",
                                        "rules": [], "mode": "classic"}})
        status, data, _ = client.request("POST", "/rooms", body, headers)
        if status != 200:
            sys.exit(f"bench: room creation answered {status}: {data!r}")
        code = json.loads(data)["room"]["code"]
        for _ in range(7):
            status, data, _ = client.request("POST", f"/rooms/{code}/bots", "{}", headers)
            if status != 200:
                sys.exit(f"bench: a bot answered {status}: {data!r}")
        client.close()
    status, data, _ = Client(port).request("GET", "/rooms/public", headers={"Authorization": "Bearer " + token})
    return len(data)


def block_first_host(port, token):
    """Has the account of token block the host of the first public room, so
    that its lists are copies of its own; the token."""
    client = Client(port)
    auth = {"Authorization": "Bearer " + token}
    status, data, _ = client.request("GET", "/rooms/public", headers=auth)
    listed = json.loads(data)
    host = (listed["rooms"] if isinstance(listed, dict) else listed)[0]["hostId"]
    status, data, _ = client.request("POST", "/blocks", json.dumps({"userId": host}),
                                     {**auth, "Content-Type": "application/json"})
    if status != 200:
        sys.exit(f"bench: the block answered {status}: {data!r}")
    status, data, _ = client.request("GET", "/rooms/public", headers=auth)
    client.close()
    print(f"  blocking the first host, GET /rooms/public answers that account {len(data)} bytes")
    return token


def kernel(port, token, connections, addresses, seconds, server):
    """connections from `addresses` addresses that send GET /rooms/public
    back to back and never read; each keeps small buffers of its own, so that what the
    kernel holds is mostly the server's side."""
    request = (b"GET /rooms/public HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token.encode()
               + b"\r\n\r\n") * 50
    selector = selectors.DefaultSelector()
    sockets = []
    for i in range(connections):
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 16384)
        sock.bind((f"127.0.1.{i % addresses + 1}", 0))
        try:
            sock.connect(("127.0.0.1", port))
        except OSError:
            sock.close()
            continue
        sock.setblocking(False)
        selector.register(sock, selectors.EVENT_WRITE)
        sockets.append(sock)
    stopping = threading.Event()
    sent = [0]

    def write():
        while not stopping.is_set() and selector.get_map():
            for key, _ in selector.select(timeout=0.2):
                try:
                    sent[0] += key.fileobj.send(request)
                except BlockingIOError:
                    pass
                except OSError:
                    selector.unregister(key.fileobj)

    rest_pages, cpu_before = tcp_memory_pages(), server.cpu_seconds()
    writer = threading.Thread(target=write)
    writer.start()
    peak = {"pages": 0, "received": 0, "queued": 0, "largest": 0, "sockets": 0}

    def sample():
        peak["pages"] = max(peak["pages"], tcp_memory_pages())
        received, queued, largest, count = server_socket_buffers(port)
        peak["sockets"] = max(peak["sockets"], count)
        peak["received"] = max(peak["received"], received)
        peak["queued"] = max(peak["queued"], queued)
        peak["largest"] = max(peak["largest"], largest)

    started = time.perf_counter()
    first = sample_peak(server, seconds / 2, sample)
    halfway, cpu_halfway = time.perf_counter(), server.cpu_seconds()
    second = sample_peak(server, seconds / 2, sample)
    memory = (max(first[0], second[0]), max(first[1], second[1]))
    cpu = (server.cpu_seconds() - cpu_before) / (time.perf_counter() - started) * 100
    late_cpu = (server.cpu_seconds() - cpu_halfway) / (time.perf_counter() - halfway) * 100
    stopping.set()
    writer.join()
    for sock in sockets:
        sock.close()
    return memory, (f"{len(sockets)} connections, {sent[0] / 2**20:.0f} MiB of requests sent; kernel TCP memory "
                    f"{rest_pages * PAGE / 2**20:.0f} MiB before, peak {peak['pages'] * PAGE / 2**20:.0f} MiB; "
                    f"the server's {peak['sockets']} sockets at most {peak['queued'] / 2**20:.1f} MiB waiting to be sent, "
                    f"{peak['received'] / 2**20:.1f} MiB waiting to be read, largest send buffer "
                    f"{peak['largest'] / 1024:.0f} KiB; server CPU {cpu:.0f} %, {late_cpu:.0f} % in the second half")


def connect_flood(port, token, rate, seconds, server):
    """Every 100 ms, rate / 10 new connections from 8 addresses at once, each
    asking GET /me once and closing once answered (or after 5 s)."""
    request = (b"GET /me HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
               b"Authorization: Bearer " + token.encode() + b"\r\n\r\n")
    selector = selectors.DefaultSelector()
    stopping = threading.Event()
    counts = {"opened": 0, "answered": 0, "failed": 0}

    def finish(sock, answered):
        selector.unregister(sock)
        sock.close()
        counts["answered" if answered else "failed"] += 1

    def run():
        opened_at = {}
        tick = time.perf_counter()
        n = 0
        while not stopping.is_set():
            now = time.perf_counter()
            if now >= tick:
                tick += 0.1
                for _ in range(rate // 10):
                    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
                    sock.setblocking(False)
                    sock.bind((f"127.0.2.{n % 8 + 1}", 0))
                    n += 1
                    sock.connect_ex(("127.0.0.1", port))
                    selector.register(sock, selectors.EVENT_WRITE, "connecting")
                    opened_at[sock] = now
                    counts["opened"] += 1
            for key, _ in selector.select(timeout=0.01):
                sock = key.fileobj
                try:
                    if key.data == "connecting":
                        if sock.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR):
                            raise OSError
                        sock.send(request)
                        selector.modify(sock, selectors.EVENT_READ, "reading")
                    elif not sock.recv(65536):
                        finish(sock, True)
                        del opened_at[sock]
                except OSError:
                    finish(sock, False)
                    del opened_at[sock]
            for sock, at in list(opened_at.items()):
                if now - at > 5:
                    finish(sock, False)
                    del opened_at[sock]
        for sock in list(opened_at):
            finish(sock, False)

    overflows_before, cpu_before = listen_overflows(), server.cpu_seconds()
    started = time.perf_counter()
    flood = threading.Thread(target=run)
    flood.start()
    memory = sample_peak(server, seconds)
    cpu = (server.cpu_seconds() - cpu_before) / (time.perf_counter() - started) * 100
    overflows = listen_overflows() - overflows_before
    stopping.set()
    flood.join()
    return memory, (f"{counts['opened']} connections opened ({counts['opened'] / seconds:.0f} a second), "
                    f"{counts['answered']} answered, {counts['failed']} failed or past 5 s; listen queue "
                    f"overflows {overflows}; server CPU {cpu:.0f} %")


def rooms_request(token):
    return b"GET /rooms/public HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token.encode() + b"\r\n\r\n"


def asking_sockets(port, request, connections, addresses, subnet):
    """connections spread over `addresses` addresses of 127.0.`subnet`.x, each
    with a small receive buffer, each having sent request once."""
    sockets = []
    for i in range(connections):
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        sock.bind((f"127.0.{subnet}.{i % addresses + 1}", 0))
        sock.connect(("127.0.0.1", port))
        sock.sendall(request)
        sockets.append(sock)
    return sockets


def readers(port, token, connections, addresses, seconds, server):
    """connections from `addresses` addresses, each with a small receive
    buffer, that read GET /rooms/public whole and ask again at once."""
    request = rooms_request(token)
    selector = selectors.DefaultSelector()
    counts = {"answered": 0, "closed": 0}
    for sock in asking_sockets(port, request, connections, addresses, 8):
        sock.setblocking(False)
        selector.register(sock, selectors.EVENT_READ, {"buffered": b"", "length": None})
    stopping = threading.Event()

    def run():
        for key, data in readable(selector, stopping, counts, "closed"):
            state = key.data
            state["buffered"] += data
            if state["length"] is None:
                end = state["buffered"].find(b"\r\n\r\n")
                if end < 0:
                    continue
                head = state["buffered"][:end].decode("latin-1").lower()
                length = int(head.split("content-length:", 1)[1].split("\r\n", 1)[0])
                state["length"], state["buffered"] = length, state["buffered"][end + 4:]
            if len(state["buffered"]) >= state["length"]:
                counts["answered"] += 1
                state["buffered"], state["length"] = state["buffered"][state["length"]:], None
                key.fileobj.sendall(request)
        for key in list(selector.get_map().values()):
            key.fileobj.close()

    cpu_before, started = server.cpu_seconds(), time.perf_counter()
    reading = threading.Thread(target=run)
    reading.start()
    memory = sample_peak(server, seconds)
    elapsed = time.perf_counter() - started
    cpu = (server.cpu_seconds() - cpu_before) / elapsed * 100
    stopping.set()
    reading.join()
    return memory, (f"{connections} readers from {addresses} addresses, {counts['answered']} answers read "
                    f"({counts['answered'] / elapsed:.0f} a second), {counts['closed']} readers closed by the "
                    f"server; server CPU {cpu:.0f} %")


def nonreaders(port, token, connections, addresses, seconds, server):
    """connections from `addresses` addresses, each with a small receive
    buffer, that ask GET /rooms/public once as the account of token and never
    read; at the end, those the server has not closed or reset."""
    sockets = asking_sockets(port, rooms_request(token), connections, addresses, 9)
    cpu_before, started = server.cpu_seconds(), time.perf_counter()
    memory = sample_peak(server, seconds)
    cpu = (server.cpu_seconds() - cpu_before) / (time.perf_counter() - started) * 100
    end_rss, _ = server.memory_kib()
    still_open = 0
    for sock in sockets:
        sock.setblocking(False)
        try:
            while sock.recv(1 << 20):
                pass
        except BlockingIOError:
            still_open += 1
        except OSError:
            pass
        sock.close()
    return memory, (f"{connections} connections from {addresses} addresses asked once and never read; after "
                    f"{seconds:.0f} s RSS {mib(end_rss)}, {still_open} still open; server CPU {cpu:.0f} %")


def limited(binary, limit, folder):
    """A script that starts binary with its descriptor limit at limit, soft
    and hard, as `ulimit -n` does."""
    path = os.path.join(folder, "limited-server")
    with open(path, "w") as script:
        script.write(f'#!/bin/sh\nulimit -n {limit}\nexec {shlex.quote(os.path.abspath(binary))} "$@"\n')
    os.chmod(path, 0o755)
    return path


def flood_address(n, addresses):
    """The loopback address of the silent flood's connection n."""
    k = n % addresses
    return f"127.7.{k // 250}.{k % 250 + 1}"


IDLE_REQUEST = b"GET /pseudo/available?pseudo=abc HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
# A sign-in whose body comes a byte every TRICKLE_SECONDS.
TRICKLE_HEAD = (b"POST /auth/signin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                b"Content-Length: 200\r\n\r\n")
TRICKLE_SECONDS = 5


def socket_handshake(token):
    key = base64.b64encode(os.urandom(16)).decode()
    return (f"GET /ws HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\nAuthorization: Bearer {token}\r\n\r\n").encode()


def pongs(received):
    """The pongs owed for the pings among the server's whole frames in
    received (after the handshake's answer), and what is left of it."""
    out = b""
    while len(received) >= 2:
        opcode, length, start = received[0] & 0x0F, received[1] & 0x7F, 2
        if length >= 126:
            size = 2 if length == 126 else 8
            if len(received) < 2 + size:
                break
            length, start = int.from_bytes(received[2:2 + size], "big"), 2 + size
        if len(received) < start + length:
            break
        payload, received = received[start:start + length], received[start + length:]
        if opcode == 0x9:
            key = os.urandom(4)
            out += bytes([0x8A, 0x80 | len(payload)]) + key + bytes(b ^ key[i % 4] for i, b in enumerate(payload))
    return out, received


def silent_connections(port, first, count, addresses, kind, stopping, results, tokens=()):
    """count connections (first to first + count - 1 of the flood's) from
    `addresses` addresses that send nothing, or that ask once and read the
    answer (kind idle, or every other one for mixed), or that send a
    sign-in's head and then its body of 200 bytes a byte every 5 s (trickle),
    or that open a socket to "ws" as one of `tokens`' accounts, in turn, and
    answer its pings (sockets); each one the server closes or turns away (an
    end of stream or a reset, after a 503 or not) is opened again at once.
    Until stopping; how many were opened again goes to results."""
    resource.setrlimit(resource.RLIMIT_NOFILE, (resource.getrlimit(resource.RLIMIT_NOFILE)[1],) * 2)
    selector = selectors.DefaultSelector()
    reopened = 0
    received = {}  # sockets: what each has read and not yet taken
    upgraded = set()  # sockets: those answered 101
    trickling = {}  # trickle: when each sends its next byte

    def asks(n):
        return kind in ("idle", "trickle", "sockets") or (kind == "mixed" and n % 2 == 1)

    def first_bytes(n):
        if kind == "trickle":
            return TRICKLE_HEAD + b"{"
        if kind == "sockets":
            return socket_handshake(tokens[n % len(tokens)])
        return IDLE_REQUEST

    def open_one(n):
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setblocking(False)
        sock.bind((flood_address(n, addresses), 0))
        sock.connect_ex(("127.0.0.1", port))
        selector.register(sock, selectors.EVENT_WRITE if asks(n) else selectors.EVENT_READ, n)

    for n in range(first, first + count):
        open_one(n)
    while not stopping.is_set():
        now = time.monotonic()
        for sock, due in list(trickling.items()):
            if due <= now:
                trickling[sock] = now + TRICKLE_SECONDS
                try:
                    sock.send(b" ")
                except OSError:
                    pass
        for key, events in selector.select(timeout=0.1):
            sock, n = key.fileobj, key.data
            try:
                if events & selectors.EVENT_WRITE:
                    sock.send(first_bytes(n))
                    selector.modify(sock, selectors.EVENT_READ, n)
                    if kind == "trickle":
                        trickling[sock] = time.monotonic() + TRICKLE_SECONDS
                    continue
                chunk = sock.recv(65536)
                if chunk and kind == "sockets":
                    rest = received.get(sock, b"") + chunk
                    if sock not in upgraded:
                        if b"\r\n\r\n" not in rest:
                            received[sock] = rest
                            continue
                        head, rest = rest.split(b"\r\n\r\n", 1)
                        if b" 101 " in head.split(b"\r\n", 1)[0]:
                            upgraded.add(sock)
                        else:
                            chunk = b""
                    if chunk:
                        out, received[sock] = pongs(rest)
                        if out:
                            sock.send(out)
                if chunk:
                    continue
            except OSError:
                pass
            selector.unregister(sock)
            received.pop(sock, None)
            upgraded.discard(sock)
            trickling.pop(sock, None)
            sock.close()
            reopened += 1
            open_one(n)
    for key in list(selector.get_map().values()):
        key.fileobj.close()
    results.put(reopened)


def free_accounts(port, count):
    """The tokens of count accounts signed up from as many addresses of their own (127.6.x.y)."""
    tokens = []
    for n in range(count):
        client = Client(port, f"127.6.{n // 250}.{n % 250 + 1}")
        status, data, _ = client.request("POST", "/auth/signup", sign_up_body(f"Libre{n:05d}"),
                                         {"Content-Type": "application/json"})
        client.close()
        if status != 200:
            sys.exit(f"bench: sign-up {n} answered {status}: {data!r}")
        tokens.append(json.loads(data)["token"])
    return tokens


def silent_flood(port, connections, addresses, kind, seconds, server, accounts):
    """silent_connections in processes of their own, so that the other
    person's times are the server's, not this interpreter's; each holds
    fewer than the descriptors a process may open, so that the flood can
    outnumber a server whose limit is the hard one."""
    stopping, results = multiprocessing.Event(), multiprocessing.Queue()
    share = resource.getrlimit(resource.RLIMIT_NOFILE)[1] - 64
    tokens = free_accounts(port, accounts) if kind == "sockets" else ()
    floods = [multiprocessing.Process(target=silent_connections,
                                      args=(port, first, min(share, connections - first), addresses, kind, stopping,
                                            results, tokens))
              for first in range(0, connections, share)]
    cpu_before, started = server.cpu_seconds(), time.perf_counter()
    for flood in floods:
        flood.start()
    memory = sample_peak(server, seconds)
    cpu = (server.cpu_seconds() - cpu_before) / (time.perf_counter() - started) * 100
    stopping.set()
    reopened = sum(results.get() for _ in floods)
    for flood in floods:
        flood.join()
    return memory, (f"{connections} {kind} connections from {addresses} addresses, {reopened} closed or "
                    f"turned away and opened again; server CPU {cpu:.0f} %")


def report(person, route, half_time):
    """The other person's times of route: over the whole run, the share
    answered within 2 s, and over its second half."""
    times, failures = person.times[route], person.failures[route]
    failed = sum(failures.values())
    why = ", ".join(f"{reason} x {count}" for reason, count in sorted(failures.items()))
    median, p95, worst = figures(times) if times else (0, 0, 0)
    print(f"  other person's {route}: median {median:.1f} ms, p90 {percentile(times, 0.9):.1f} ms, "
          f"p95 {p95:.1f} ms, p99 {percentile(times, 0.99):.1f} ms, max {worst:.1f} ms over {len(times)}, "
          f"failed {failed}" + (f" ({why})" if why else ""))
    asked = len(times) + failed
    if asked:
        within = sum(1 for ms in times if ms <= 2000)
        print(f"    answered within 2 s: {within} of {asked} ({within / asked * 100:.0f} %)")
    late = person.since(route, half_time)
    if late:
        median, p95, worst = figures(late)
        print(f"    in the second half: median {median:.1f} ms, p99 {percentile(late, 0.99):.1f} ms, "
              f"max {worst:.1f} ms over {len(late)}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", default="build/server/velmorra-server")
    parser.add_argument("--seconds", type=float, default=40.0)
    parser.add_argument("--connections", type=int, default=10000)
    parser.add_argument("--server-soft-limit", type=int, default=1024)
    parser.add_argument("--only", default="pipelined,idle,kernel,connect,silent")
    parser.add_argument("--flood", default="2000x8", help="the kernel case's connections x addresses")
    parser.add_argument("--readers", default="1000x8", help="the readers case's connections x addresses")
    parser.add_argument("--nonreaders", default="1600x8", help="the nonreaders case's connections x addresses")
    parser.add_argument("--silent", default="1400x8", help="the silent case's connections x addresses")
    parser.add_argument("--silent-limit", type=int, default=1200,
                        help="the silent case's descriptor limit of the server, soft and hard")
    parser.add_argument("--silent-kind", default="headless",
                        choices=("headless", "idle", "mixed", "trickle", "sockets"),
                        help="the silent case's connections: sending nothing, idle after one answer, half each, "
                             "a sign-in's body a byte every 5 s, or sockets of free accounts")
    parser.add_argument("--socket-accounts", type=int, default=300,
                        help="the accounts whose sockets the silent case's sockets kind opens, in turn")
    args = parser.parse_args()
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    scripts = tempfile.TemporaryDirectory(prefix="velmorra-bench-")
    for name in args.only.split(","):
        # The server inherits the lowered soft limit; this script takes the
        # hard one back for itself once the server runs.
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(args.server_soft_limit, hard), hard))
        binary = limited(args.server, args.silent_limit, scripts.name) if name == "silent" else args.server
        with Server(binary) as server:
            resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
            port = server.port
            token = sign_up(port, "Banc")
            other = sign_up(port, "Autre")
            if name in ("kernel", "readers", "nonreaders"):
                print(f"{name}: GET /rooms/public answers {fill_public_rooms(port)} bytes")
            if name == "nonreaders":
                token = block_first_host(port, token)
            rest_rss, rest_data = server.memory_kib()
            person = OtherPerson(port, other, OtherPerson.ROUTES if name == "silent" else ("GET me",))
            half_time = time.perf_counter() + args.seconds / 2
            if name == "pipelined":
                peak, what = pipelined(port, token, args.seconds, server)
            elif name == "idle":
                peak, what = idle(port, args.connections, args.seconds, server)
            elif name == "kernel":
                connections, addresses = (int(n) for n in args.flood.split("x"))
                peak, what = kernel(port, token, connections, addresses, args.seconds, server)
            elif name == "readers":
                connections, addresses = (int(n) for n in args.readers.split("x"))
                peak, what = readers(port, token, connections, addresses, args.seconds, server)
            elif name == "nonreaders":
                connections, addresses = (int(n) for n in args.nonreaders.split("x"))
                peak, what = nonreaders(port, token, connections, addresses, args.seconds, server)
            elif name == "silent":
                connections, addresses = (int(n) for n in args.silent.split("x"))
                app = AppSocket(port, other, OTHER_ADDRESS)
                peak, what = silent_flood(port, connections, addresses, args.silent_kind, args.seconds, server,
                                          args.socket_accounts)
                what += f"; the other person's app socket {app.stop()}"
            else:
                peak, what = connect_flood(port, token, 770, args.seconds, server)
            person.stop()
            print(f"{name}: server {args.server}, soft descriptor limit {soft_limit_of(server.pid)}")
            print(f"  at rest RSS {mib(rest_rss)}, data {mib(rest_data)}; peak RSS {mib(peak[0])}, data {mib(peak[1])}; "
                  f"{what}")
            for route in person.routes:
                report(person, route, half_time)
    resource.setrlimit(resource.RLIMIT_NOFILE, (soft, hard))


if __name__ == "__main__":
    main()
