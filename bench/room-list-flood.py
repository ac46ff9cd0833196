#!/usr/bin/env python3
"""The public room list asked for again and again, against the stand-in back end.

Starts a velmorra-server on a fresh database, fills it with public rooms (one
host each), signs up a bystander, then opens sockets of a few accounts, each
of which sends rooms_watch ten times a second (within its frame budget) and
never reads. A socket the server cuts is opened again and goes on. With
--changes, hosts turn their ready switch over in turn, each turn a change of
the public list. Meanwhile it samples the server's resident memory (VmRSS),
adds up its CPU time and times the bystander's GET me, one after the other,
with curl in processes of their own.

    bench/room-list-flood.py [--server PATH] [--sockets 100] [--accounts 25]
                             [--rooms 100] [--per-second 10] [--changes 0]
                             [--seconds 30] [--receive-buffer BYTES]

Without --server it builds velmorra-server into $VELMORRA_BUILD_DIR (default
build). Never run by the tests.
"""

import argparse
import importlib
import json
import shutil
import sys
import threading
import time

from benchserver import Client, PeakRss, Server, sign_up

# The socket helpers of socket-flood.py, whose name is no module name.
flood = importlib.import_module("socket-flood")


def open_rooms(port, count):
    """Signs up count hosts, each creating a public room; their tokens and
    their rooms' codes."""
    client = Client(port)
    hosts = []
    for i in range(count):
        # Pseudos of the longest kind the app takes, as a crowded list has.
        token = sign_up(port, f"Hote{i:03d}abcdefghijklmnop"[:20])
        body = json.dumps({"gameId": "quizrush", "isPublic": True, "maxPlayers": 8,
                           "settings": {"rounds": 8, "seconds": 12, "theme": "all", "difficulty": "mixed",
                                        "rules": [], "mode": "classic"}})
        status, data, _ = client.request("POST", "/rooms", body, {"Authorization": "Bearer " + token,
                                                                  "Content-Type": "application/json"})
        if status != 200:
            sys.exit(f"bench: POST rooms answered {status}: {data!r}")
        hosts.append((token, json.loads(data)["room"]["code"]))
    client.close()
    return hosts


def list_bytes(port, token):
    """The size of the public list's frame, as one socket receives it."""
    sock, refusal = flood.open_socket(port, token)
    if sock is None:
        sys.exit(f"bench: socket refused ({refusal})")
    sock.sendall(flood.masked_text_frame(b'{"type":"rooms_watch"}'))
    buffered = b""
    while True:
        opcode, payload, buffered = flood.read_frame(sock, buffered)
        if opcode == 0x1 and json.loads(payload).get("type") == "rooms":
            sock.close()
            return len(payload)


def changer(port, hosts, per_second, stop, tally):
    """Hosts turn their ready switch over, one after the other."""
    client = Client(port)
    ready = False
    while not stop.is_set():
        for token, code in hosts:
            if stop.is_set():
                break
            time.sleep(1 / per_second)
            status, _, _ = client.request("POST", f"/rooms/{code}/ready", json.dumps({"ready": ready}),
                                          {"Authorization": "Bearer " + token, "Content-Type": "application/json"})
            tally.add(f"list changes answered {status}")
        ready = not ready
    client.close()


def cuts(server):
    """Sockets the server cut for what they left unread, from its log."""
    with open(server.log.name) as log:
        text = log.read()
    return text.count("across all sockets"), text.count("bytes unread") - text.count("across all sockets")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--server")
    parser.add_argument("--sockets", type=int, default=100)
    parser.add_argument("--accounts", type=int, default=25)
    parser.add_argument("--rooms", type=int, default=100)
    parser.add_argument("--per-second", type=float, default=10)
    parser.add_argument("--changes", type=float, default=0, help="list changes a second")
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--receive-buffer", type=int, help="SO_RCVBUF of the sockets opened, in bytes")
    args = parser.parse_args()
    flood.RECEIVE_BUFFER = args.receive_buffer
    if not shutil.which("curl"):
        sys.exit("bench: curl is needed")
    binary = args.server or flood.build_server()

    with Server(binary) as server:
        port = server.port
        base = server.base
        rss = {"at start": flood.rss_mb(server)}
        hosts = open_rooms(port, args.rooms)
        bystander = sign_up(port, "Passant")
        tokens = [sign_up(port, f"Assaut{i}") for i in range(args.accounts)]
        frame_bytes = list_bytes(port, bystander)
        rss["with the rooms"] = flood.rss_mb(server)
        quiet = [flood.time_get_me(base, bystander)[1] for _ in range(10)]

        tally = flood.Tally()
        watch = flood.masked_text_frame(b'{"type":"rooms_watch"}')
        launches = []
        for i in range(args.sockets):
            token = tokens[i % len(tokens)]
            # From addresses other than the bystander's, each holding fewer
            # connections than the server allows one address.
            source = f"127.0.0.{2 + i // 200}"
            sock, refusal = flood.open_socket(port, token, source)
            if sock is None:
                tally.add(f"sockets refused ({refusal})")
            launches.append((token, sock, source))
        rss["with the sockets open"] = flood.rss_mb(server)

        stop = threading.Event()
        sampler = PeakRss(server, 0.2)
        cpu_before = server.cpu_seconds()
        threads = [threading.Thread(target=flood.sender,
                                    args=(port, token, sock, watch, stop, tally, args.per_second, source))
                   for token, sock, source in launches]
        if args.changes:
            threads.append(threading.Thread(target=changer, args=(port, hosts, args.changes, stop, tally)))
        for thread in threads:
            thread.start()

        timeline, during, failures = flood.meanwhile(server, bystander, args.seconds)
        rss["at the end of the flood"] = flood.rss_mb(server)
        cpu = server.cpu_seconds() - cpu_before
        stop.set()
        peak_kib = sampler.stop()
        for thread in threads:
            thread.join()
        rss["peak during the flood"] = max(peak_kib / 1024, rss["at the end of the flood"])
        time.sleep(5)
        rss["5 s after the flood"] = flood.rss_mb(server)
        over_ceiling, over_own = cuts(server)

        print(f"server: {binary}")
        print(f"{args.rooms} public rooms, a list of {frame_bytes} bytes; {args.sockets} sockets of {args.accounts} "
              f"accounts sending rooms_watch {args.per_second:g} times a second, reading nothing"
              + (f"; {args.changes:g} list changes a second" if args.changes else "")
              + f", for {args.seconds:g} s"
              + (f", receive buffers of {args.receive_buffer} bytes" if args.receive_buffer else ""))
        for name, count in sorted(tally.counts.items()):
            print(f"{name}: {count}")
        print(f"sockets cut past their own bound: {over_own}, past the ceiling on all: {over_ceiling}")
        flood.print_figures(rss, timeline, cpu, args.seconds, quiet, during, failures)

if __name__ == "__main__":
    main()
