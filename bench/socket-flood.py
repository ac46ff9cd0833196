#!/usr/bin/env python3
"""Sockets that send much or read nothing, against the stand-in back end.

Starts a velmorra-server on a fresh database, signs up an attacker and a
bystander, then floods the server for a while in one of three ways:

  large-frames  one account opens many sockets, some of which send large
                text frames in a loop;
  pings         one socket sends pings as fast as it can and reads nothing;
  match-sync    20 accounts each start a daily quiz and send match_sync as
                often as their budget allows, reading nothing: every frame
                is answered with the quiz's state.

A sender whose connection breaks opens a new socket and goes on. Meanwhile
it samples the server's resident memory (VmRSS), adds up its CPU time and
times the bystander's GET me, one after the other, with curl in processes of
their own.

    bench/socket-flood.py [--server PATH] [--scenario large-frames|pings|match-sync]
                          [--sockets 1000] [--senders 20] [--frame-bytes 65536]
                          [--seconds 30] [--receive-buffer BYTES]

Without --server it builds velmorra-server into $VELMORRA_BUILD_DIR (default
build). Never run by the tests.
"""

import argparse
import base64
import json
import os
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import threading
import time

from benchserver import Client, PeakRss, Server, figures, sign_up

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def build_server():
    build_dir = os.environ.get("VELMORRA_BUILD_DIR", "build")
    build = os.path.join(ROOT, build_dir)
    if not os.path.exists(os.path.join(build, "build.ninja")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"],
                       check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "velmorra-server"], check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(build, "server", "velmorra-server")


def rss_mb(server):
    return server.rss_kib() / 1024


def masked_text_frame(payload, opcode=0x1):
    """A final frame as a client sends it, masked with one fixed key."""
    key = os.urandom(4)
    mask = (key * (len(payload) // 4 + 1))[:len(payload)]
    body = (int.from_bytes(payload, "big") ^ int.from_bytes(mask, "big")).to_bytes(len(payload), "big")
    if len(payload) < 126:
        head = struct.pack("!BB", 0x80 | opcode, 0x80 | len(payload))
    elif len(payload) < 65536:
        head = struct.pack("!BBH", 0x80 | opcode, 0x80 | 126, len(payload))
    else:
        head = struct.pack("!BBQ", 0x80 | opcode, 0x80 | 127, len(payload))
    return head + key + body


def read_exact(sock, count, buffered):
    while len(buffered) < count:
        chunk = sock.recv(65536)
        if not chunk:
            raise ConnectionError("closed")
        buffered += chunk
    return buffered[:count], buffered[count:]


def read_frame(sock, buffered):
    """The next frame from the server: its opcode, its payload and what was
    read past it."""
    first, buffered = read_exact(sock, 2, buffered)
    opcode, length = first[0] & 0x0F, first[1] & 0x7F
    if length == 126:
        extended, buffered = read_exact(sock, 2, buffered)
        length = struct.unpack("!H", extended)[0]
    elif length == 127:
        extended, buffered = read_exact(sock, 8, buffered)
        length = struct.unpack("!Q", extended)[0]
    payload, buffered = read_exact(sock, length, buffered)
    return opcode, payload, buffered


# The system's receive buffer of the sockets opened, when set: a socket that
# reads nothing then lets what the server sends wait on the server's side
# after a few KiB, rather than after the megabytes loopback buffers hold.
RECEIVE_BUFFER = None


def open_socket(port, token, source=None):
    """Opens a socket to "ws" (from the loopback address source when given)
    and reads the server's first frame: the socket and None when it says
    hello, None and the close code when it refuses."""
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if source:
        sock.bind((source, 0))
    if RECEIVE_BUFFER:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, RECEIVE_BUFFER)
    sock.settimeout(30)
    sock.connect(("127.0.0.1", port))
    key = base64.b64encode(os.urandom(16)).decode()
    sock.sendall((f"GET /ws HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\n"
                  f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n"
                  f"Authorization: Bearer {token}\r\n\r\n").encode())
    buffered = b""
    try:
        while b"\r\n\r\n" not in buffered:
            chunk = sock.recv(4096)
            if not chunk:
                raise ConnectionError("closed during the handshake")
            buffered += chunk
        head, buffered = buffered.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise ConnectionError(head.split(b"\r\n", 1)[0].decode())
        opcode, payload, buffered = read_frame(sock, buffered)
    except (OSError, ConnectionError):
        sock.close()
        return None, "broken"
    if opcode == 0x8:
        sock.close()
        return None, struct.unpack("!H", payload[:2])[0] if len(payload) >= 2 else "none"
    return sock, None


class Tally:
    def __init__(self):
        self.lock = threading.Lock()
        self.counts = {}

    def add(self, name, n=1):
        with self.lock:
            self.counts[name] = self.counts.get(name, 0) + n


def daily_match(port, token):
    """Starts the account's daily quiz and opens a socket: the socket and
    the match's id, from the first match frame."""
    client = Client(port)
    sock, refusal = open_socket(port, token)
    if sock is None:
        sys.exit(f"bench: socket refused ({refusal})")
    status, data, _ = client.request("POST", "/daily/start", "{}", {"Authorization": "Bearer " + token,
                                                                    "Content-Type": "application/json"})
    client.close()
    if status != 200:
        sys.exit(f"bench: daily/start answered {status}: {data!r}")
    buffered = b""
    while True:
        opcode, payload, buffered = read_frame(sock, buffered)
        if opcode == 0x1:
            frame = json.loads(payload)
            match_id = frame.get("event", {}).get("matchId") if frame.get("type") == "match" else None
            if match_id:
                return sock, match_id


def sender(port, token, sock, frame, stop, tally, per_second=None, source=None):
    """Sends the frame in a loop (at most per_second times a second when
    given), never reading what the server says; a broken connection is
    replaced by a new socket of the same account, from the same source."""
    while not stop.is_set():
        if per_second:
            time.sleep(1 / per_second)
        if sock is None:
            sock, refusal = open_socket(port, token, source)
            tally.add("reconnects tried")
            if sock is None:
                tally.add(f"reconnects refused ({refusal})")
                continue
        try:
            sock.sendall(frame)
            tally.add("frames sent")
        except OSError:
            tally.add("connections broken while sending")
            sock.close()
            sock = None
    if sock is not None:
        sock.close()


def time_get_me(base, token):
    out = subprocess.run(["curl", "-s", "-o", "/dev/null", "--max-time", "120", "-w", "%{http_code} %{time_total}",
                          "-H", f"Authorization: Bearer {token}", base + "me"],
                         capture_output=True, text=True)
    code, seconds = out.stdout.split()
    return code, float(seconds) * 1000


def meanwhile(server, bystander, seconds):
    """For seconds: the server's VmRSS every 5 s, and the bystander's GET me
    timed one after the other, those answered and the count of the others."""
    timeline = []
    during = []
    failures = 0
    started = time.monotonic()
    while time.monotonic() - started < seconds:
        if time.monotonic() - started >= 5 * len(timeline):
            timeline.append(rss_mb(server))
        code, ms = time_get_me(server.base, bystander)
        if code == "200":
            during.append(ms)
        else:
            failures += 1
    return timeline, during, failures


def print_figures(rss, timeline, cpu, seconds, quiet, during, failures):
    for name, value in rss.items():
        print(f"VmRSS {name}: {value:.0f} MB")
    print("VmRSS every 5 s of the flood: " + " ".join(f"{value:.0f}" for value in timeline) + " MB")
    print(f"server CPU during the flood: {cpu:.1f} s in {seconds:g} s")
    print(f"GET me alone (10): median {statistics.median(quiet):.1f} ms, max {max(quiet):.1f} ms")
    if during:
        median, p95, longest = figures(during)
        print(f"GET me during the flood ({len(during)} answered, {failures} failed): "
              f"median {median:.1f} ms, p95 {p95:.1f} ms, max {longest:.1f} ms")
    else:
        print(f"GET me during the flood: none answered, {failures} failed")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--server")
    parser.add_argument("--scenario", choices=["large-frames", "pings", "match-sync"], default="large-frames")
    parser.add_argument("--sockets", type=int, default=1000)
    parser.add_argument("--senders", type=int, default=20)
    parser.add_argument("--frame-bytes", type=int, default=64 * 1024)
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--receive-buffer", type=int, help="SO_RCVBUF of the sockets opened, in bytes")
    args = parser.parse_args()
    global RECEIVE_BUFFER
    RECEIVE_BUFFER = args.receive_buffer
    if not shutil.which("curl"):
        sys.exit("bench: curl is needed")
    binary = args.server or build_server()

    with Server(binary) as server:
        port = server.port
        base = server.base
        attacker = sign_up(port, "Assaut")
        bystander = sign_up(port, "Passant")

        rss = {"at start": rss_mb(server)}
        quiet = [time_get_me(base, bystander)[1] for _ in range(10)]

        tally = Tally()
        opened = []
        # Each sender: its account's token, its socket, what it sends in a
        # loop and how many times a second at most (None: as fast as it can).
        launches = []
        if args.scenario == "large-frames":
            for _ in range(args.sockets):
                sock, refusal = open_socket(port, attacker)
                if sock is None:
                    tally.add(f"sockets refused ({refusal})")
                else:
                    opened.append(sock)
            prefix = b'{"type":"pad","pad":"'
            payload = prefix + b"a" * (args.frame_bytes - len(prefix) - 2) + b'"}'
            frame = masked_text_frame(payload)
            launches = [(attacker, opened[i] if i < len(opened) else None, frame, None) for i in range(args.senders)]
            what = (f"{args.sockets} sockets of one account, {args.senders} sending {args.frame_bytes}-byte text "
                    f"frames")
        elif args.scenario == "pings":
            sock, refusal = open_socket(port, attacker)
            opened.append(sock)
            launches = [(attacker, sock, masked_text_frame(b"", 0x9) * 1000, None)]
            what = "one socket sending pings (1000 a write) as fast as it can, reading nothing"
        else:
            for i in range(args.senders):
                token = sign_up(port, f"Joueur{i}")
                sock, match_id = daily_match(port, token)
                opened.append(sock)
                sync = masked_text_frame(json.dumps({"type": "match_sync", "matchId": match_id}).encode())
                launches.append((token, sock, sync, 19))
            what = f"{args.senders} sockets, each in a daily quiz, sending match_sync 19 times a second, reading nothing"
        rss["with the sockets open"] = rss_mb(server)

        stop = threading.Event()
        sampler = PeakRss(server, 0.2)
        cpu_before = server.cpu_seconds()
        senders = []
        for token, sock, frame, per_second in launches:
            thread = threading.Thread(target=sender, args=(port, token, sock, frame, stop, tally, per_second))
            thread.start()
            senders.append(thread)

        timeline, during, failures = meanwhile(server, bystander, args.seconds)
        rss["at the end of the flood"] = rss_mb(server)
        cpu = server.cpu_seconds() - cpu_before
        stop.set()
        peak_kib = sampler.stop()
        for thread in senders:
            thread.join()
        rss["peak during the flood"] = max(peak_kib / 1024, rss["at the end of the flood"])
        time.sleep(5)
        rss["5 s after the flood"] = rss_mb(server)
        for sock in opened[len(launches):]:
            sock.close()

        print(f"server: {binary}")
        print(f"{what}, for {args.seconds:g} s"
              + (f", receive buffers of {args.receive_buffer} bytes" if args.receive_buffer else ""))
        print(f"sockets greeted: {len(opened)}")
        for name, count in sorted(tally.counts.items()):
            print(f"{name}: {count}")
        print_figures(rss, timeline, cpu, args.seconds, quiet, during, failures)

if __name__ == "__main__":
    main()
