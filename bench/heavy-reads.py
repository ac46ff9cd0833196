#!/usr/bin/env python3
"""What many peers read at once, against the stand-in back end, while another
person, from another address (127.0.0.2), asks GET /me on a fresh connection
every 50 ms:

  watchers  100 public rooms, each of a host with a pseudo of 20 letters and
            seven bots; 200 accounts, each blocking the host of the first
            room, watch the public list on a socket each (from 127.0.3.x) and
            read every frame, while hosts turn their ready switch over
            (--changes a second): the lists the watchers read, the server's CPU;
  http      the same 100 rooms; 1,000 connections from 8 addresses
            (127.0.1.1 to 127.0.1.8) of 20 accounts read GET /rooms/public,
            each asking again as soon as it has read the answer: the answers
            a second, the server's CPU;
  social    an account with 360 friends (each with a conversation with it)
            read by GET /social from 200 connections (127.0.4.x), each asking
            again as soon as it has read: the times of the answers, the
            answers a second, the server's CPU;
  ranking   --players players (written into the server's database), each with
            the 40 matches of history the server keeps and weekly points;
            GET /ranking of 20 accounts from 200 connections (127.0.5.x),
            back to back: the same figures;
  search    the same players; GET /users/search of a text no one's pseudo
            holds, from 200 connections (127.0.6.x) of 20 accounts, back to
            back: the same figures.

With --writer, social and ranking also have another account change its
progress on one connection, back to back, each change making the kept
answers stale.

    bench/heavy-reads.py [--server PATH] [--seconds 20] [--only watchers,http,social,ranking,search]
                         [--changes 2] [--watchers 200] [--connections 1000]
                         [--friends 360] [--readers 200] [--players 10000] [--writer]

Without --server it builds velmorra-server into $VELMORRA_BUILD_DIR (default
build). Never run by the tests.
"""

import argparse
import importlib
import json
import multiprocessing
import selectors
import random
import socket
import sqlite3
import struct
import sys
import time
import uuid

from benchserver import Client, Server, figures, get_me_ms, readable, sign_up_body

# The helpers of socket-flood.py and connection-flood.py, whose names are no module names.
flood = importlib.import_module("socket-flood")
connections = importlib.import_module("connection-flood")
credits = importlib.import_module("social-credits")
call = credits.call

ROOM_SETTINGS = {"rounds": 8, "seconds": 12, "theme": "all", "difficulty": "mixed", "rules": [], "mode": "classic"}


def account(client, pseudo):
    """Signs up pseudo: its token and its id."""
    status, data, _ = client.request("POST", "/auth/signup", sign_up_body(pseudo), {"Content-Type": "application/json"})
    if status != 200:
        sys.exit(f"bench: sign-up of {pseudo} answered {status}: {data!r}")
    signup = json.loads(data)
    return signup["token"], signup["account"]["id"]


def full_rooms(port, count=100):
    """count public rooms of eight seats, each of a host with a pseudo of 20
    letters and seven bots: the hosts' tokens, ids and rooms' codes, and the
    list's size as GET /rooms/public answers it."""
    client = Client(port)
    hosts = []
    for i in range(count):
        token, user_id = account(client, f"Hote{i:03d}" + "x" * 13)
        code = call(client, "POST", "/rooms", token, {"gameId": "quizrush", "isPublic": True, "maxPlayers": 8,
                                                      "settings": ROOM_SETTINGS})["room"]["code"]
        for _ in range(7):
            call(client, "POST", f"/rooms/{code}/bots", token, {})
        hosts.append((token, user_id, code))
    status, data, _ = client.request("GET", "/rooms/public", headers={"Authorization": "Bearer " + hosts[0][0]})
    client.close()
    return hosts, len(data)


def changer(port, hosts, per_second, stop, results):
    """Hosts turn their ready switch over, one after the other, each turn a
    change of the public list."""
    counts = {}
    client = Client(port)
    ready = True
    while not stop.is_set():
        for token, _, code in hosts:
            if stop.is_set():
                break
            time.sleep(1 / per_second)
            status, _, _ = client.request("POST", f"/rooms/{code}/ready", json.dumps({"ready": ready}),
                                          {"Authorization": "Bearer " + token, "Content-Type": "application/json"})
            counts[f"list changes answered {status}"] = counts.get(f"list changes answered {status}", 0) + 1
        ready = not ready
    client.close()
    results.put((counts, []))


def frames_in(buffered):
    """The whole frames at the start of buffered (opcode, payload) and what
    is left of it."""
    frames = []
    while len(buffered) >= 2:
        opcode, length, at = buffered[0] & 0x0F, buffered[1] & 0x7F, 2
        if length == 126:
            if len(buffered) < 4:
                break
            length, at = struct.unpack("!H", buffered[2:4])[0], 4
        elif length == 127:
            if len(buffered) < 10:
                break
            length, at = struct.unpack("!Q", buffered[2:10])[0], 10
        if len(buffered) < at + length:
            break
        frames.append((opcode, buffered[at:at + length]))
        buffered = buffered[at + length:]
    return frames, buffered


def read_sockets(socks, stop, results):
    """Reads every socket until stop, answering pings; counts the "rooms"
    frames and their bytes, and the sockets the server closed."""
    counts = {}
    selector = selectors.DefaultSelector()
    for sock in socks:
        sock.setblocking(False)
        selector.register(sock, selectors.EVENT_READ, [b""])
    for key, data in readable(selector, stop, counts, "sockets closed by the server"):
        frames, key.data[0] = frames_in(key.data[0] + data)
        for opcode, payload in frames:
            if opcode == 0x9:
                key.fileobj.setblocking(True)
                key.fileobj.sendall(flood.masked_text_frame(payload, opcode=0xA))
                key.fileobj.setblocking(False)
            elif opcode == 0x1 and payload.startswith(b'{"rooms":'):
                counts["lists read"] = counts.get("lists read", 0) + 1
                counts["list bytes read"] = counts.get("list bytes read", 0) + len(payload)
    for sock in socks:
        sock.close()
    results.put((counts, []))


def writer(port, token, stop, results):
    """One connection changing something stored (the waitlist switch of its
    account's progress) back to back: each change makes every kept answer
    stale."""
    client = Client(port)
    body = json.dumps({"stakeWaitlist": True}).encode()
    writes = 0
    while not stop.is_set():
        client.request("PATCH", "/me/progress", body,
                       {"Authorization": "Bearer " + token, "Content-Type": "application/json"})
        writes += 1
    client.close()
    results.put(({"writes by the writer": writes}, []))


def with_writer(port, loads, args):
    if not args.writer:
        return loads
    client = Client(port)
    token, _ = account(client, "Ecrivain")
    client.close()
    return loads + [(writer, (port, token))]


def watchers(server, args):
    port = server.port
    hosts, list_bytes = full_rooms(port)
    client = Client(port)
    blocked = hosts[0][1]
    socks = []
    for i in range(args.watchers):
        token, _ = account(client, f"Veilleur{i:03d}")
        call(client, "POST", "/blocks", token, {"userId": blocked})
        sock, refusal = flood.open_socket(port, token, f"127.0.3.{1 + i // 200}")
        if sock is None:
            sys.exit(f"bench: a watcher's socket was refused ({refusal})")
        sock.sendall(flood.masked_text_frame(b'{"type":"rooms_watch"}'))
        socks.append(sock)
    client.close()
    return (f"{len(hosts)} public rooms (a list of {list_bytes} bytes); {args.watchers} watchers, each blocking "
            f"the first room's host, reading; {args.changes:g} list changes a second"), \
        [(read_sockets, (socks,)), (changer, (port, hosts[1:], args.changes))]


def http_readers(port, tokens, count, path, first_address, stop, results):
    """count keep-alive connections from 8 addresses, each asking path again
    as soon as it has read the answer, until stop."""
    counts, times = {}, []
    request_of = [(f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer {tokens[i % len(tokens)]}"
                   f"\r\n\r\n").encode() for i in range(count)]
    selector = selectors.DefaultSelector()
    for i in range(count):
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.bind((f"{first_address}{i % 8 + 1}", 0))
        sock.connect(("127.0.0.1", port))
        sock.sendall(request_of[i])
        sock.setblocking(False)
        # What was read of the answer under way, and when its request went.
        selector.register(sock, selectors.EVENT_READ, {"i": i, "buffered": b"", "sent": time.perf_counter()})
    for key, data in readable(selector, stop, counts, "connections closed by the server"):
        state = key.data
        state["buffered"] += data
        head_end = state["buffered"].find(b"\r\n\r\n")
        if head_end < 0:
            continue
        head = state["buffered"][:head_end].decode("latin-1")
        length = next(int(line.split(":", 1)[1]) for line in head.split("\r\n")
                      if line.lower().startswith("content-length:"))
        if len(state["buffered"]) < head_end + 4 + length:
            continue
        status = head.split(" ", 2)[1]
        counts[f"answered {status}"] = counts.get(f"answered {status}", 0) + 1
        times.append((time.perf_counter() - state["sent"]) * 1000)
        state["buffered"] = state["buffered"][head_end + 4 + length:]
        state["sent"] = time.perf_counter()
        key.fileobj.setblocking(True)
        key.fileobj.sendall(request_of[state["i"]])
        key.fileobj.setblocking(False)
    for key in list(selector.get_map().values()):
        key.fileobj.close()
    results.put((counts, times))


def http(server, args):
    port = server.port
    hosts, list_bytes = full_rooms(port)
    client = Client(port)
    tokens = [account(client, f"Lecteur{i:02d}")[0] for i in range(20)]
    client.close()
    # Four readers of a quarter of the connections each, so that the readers' side keeps up.
    quarter = args.connections // 4
    return (f"{len(hosts)} public rooms (a list of {list_bytes} bytes); {4 * quarter} connections of "
            f"{len(tokens)} accounts reading GET /rooms/public back to back"), \
        [(http_readers, (port, tokens[k::4], quarter, "/rooms/public", "127.0.1.")) for k in range(4)]


def social(server, args):
    port = server.port
    client = Client(port)
    banc, banc_id = account(client, "Banc")
    for i in range(args.friends):
        token, user_id = account(client, f"Ami{i:03d}")
        call(client, "POST", "/friends/requests", token, {"userId": banc_id})
        call(client, "POST", f"/friends/requests/{user_id}/accept", banc, {})
        call(client, "POST", f"/messages/{banc_id}", token, {"kind": "text", "text": "Salut, une partie ce soir ?"})
    status, data, _ = client.request("GET", "/social", headers={"Authorization": "Bearer " + banc})
    client.close()
    half = args.readers // 2
    return (f"GET /social of an account with {args.friends} friends ({len(data)} bytes) from {2 * half} "
            f"connections back to back"), \
        with_writer(port, [(http_readers, (port, [banc], half, "/social", "127.0.4.")) for _ in range(2)], args)


def seed_players(database, template_id, count, points):
    """count players copied from the account template_id, each with the
    progress the server keeps after 40 matches (the history it holds at most)
    and weekly points from 0 to points, written into the server's database
    beside it."""
    db = sqlite3.connect(database, timeout=30)
    columns = [row[1] for row in db.execute("PRAGMA table_info(users)") if row[1] != "id"]
    template = dict(zip(columns, db.execute(f"SELECT {', '.join(columns)} FROM users WHERE id = ?",
                                            (template_id,)).fetchone()))
    match = {"gameID": "quizrush", "date": "2026-03-12T12:00:00.000Z", "rank": 2, "players": 6, "score": 840,
             "xp": 120}
    for n in range(count):
        row = {key: (f"{value}{n:05d}" if key.startswith(("pseudo", "email")) and isinstance(value, str) else value)
               for key, value in template.items()}
        user_id = db.execute(f"INSERT INTO users ({', '.join(row)}) VALUES ({', '.join('?' * len(row))})",
                             list(row.values())).lastrowid
        history = [dict(match, id=str(uuid.uuid4())) for _ in range(40)]
        record = {"xp": 4800, "played": 40, "wins": 12, "weeklyPoints": random.randint(0, points),
                  "history": history}
        db.execute("INSERT INTO progress (user_id, record) VALUES (?, ?)", (user_id, json.dumps(record)))
    db.commit()
    db.close()


def ranking(server, args):
    port = server.port
    client = Client(port)
    tokens = [account(client, f"Classe{i:02d}") for i in range(20)]
    seed_players(server.database, tokens[0][1], args.players, 2000)
    status, data, _ = client.request("GET", "/ranking", headers={"Authorization": "Bearer " + tokens[0][0]})
    client.close()
    half = args.readers // 2
    return (f"GET /ranking among {args.players + 21} players, each with a history of 40 matches ({len(data)} "
            f"bytes), from {2 * half} connections of {len(tokens)} accounts back to back"), \
        with_writer(port, [(http_readers, (port, [token for token, _ in tokens[k::2]], half, "/ranking", "127.0.5."))
                           for k in range(2)], args)


def search(server, args):
    port = server.port
    client = Client(port)
    tokens = [account(client, f"Chercheur{i:02d}") for i in range(20)]
    seed_players(server.database, tokens[0][1], args.players, 2000)
    client.close()
    half = args.readers // 2
    path = "/users/search?q=zzz"
    return (f"GET {path} (no one found) among {args.players + 21} players from {2 * half} connections of "
            f"{len(tokens)} accounts back to back"), \
        [(http_readers, (port, [token for token, _ in tokens[k::2]], half, path, "127.0.6.")) for k in range(2)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--server")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--only", default="watchers,http,social,ranking,search")
    parser.add_argument("--changes", type=float, default=2, help="list changes a second")
    parser.add_argument("--watchers", type=int, default=200)
    parser.add_argument("--connections", type=int, default=1000)
    parser.add_argument("--friends", type=int, default=360)
    parser.add_argument("--readers", type=int, default=200)
    parser.add_argument("--players", type=int, default=10000, help="players in the ranking")
    parser.add_argument("--writer", action="store_true",
                        help="social and ranking: another account changes something stored, back to back")
    args = parser.parse_args()
    binary = args.server or flood.build_server()

    for name in args.only.split(","):
        with Server(binary) as server:
            other, _ = account(Client(server.port), "Autre")
            what, loads = {"watchers": watchers, "http": http, "social": social, "ranking": ranking, "search": search}[name](server, args)
            quiet = [get_me_ms(Client(server.port), other) for _ in range(10)]
            # The load runs in processes of its own, so that the other person's
            # times are the server's, not this interpreter's.
            stop, results = multiprocessing.Event(), multiprocessing.Queue()
            processes = [multiprocessing.Process(target=target, args=load_args + (stop, results))
                         for target, load_args in loads]
            cpu_before, started = server.cpu_seconds(), time.perf_counter()
            for process in processes:
                process.start()
            person = connections.OtherPerson(server.port, other)
            time.sleep(args.seconds)
            person.stop()
            me_times, failures = person.times["GET me"], sum(person.failures["GET me"].values())
            elapsed = time.perf_counter() - started
            cpu = (server.cpu_seconds() - cpu_before) / elapsed * 100
            stop.set()
            counts, times = {}, []
            for _ in processes:
                part, part_times = results.get()
                for key, count in part.items():
                    counts[key] = counts.get(key, 0) + count
                times += part_times
            for process in processes:
                process.join()

            print(f"{name}: server {binary}")
            print(f"  {what}, for {args.seconds:g} s")
            for key, count in sorted(counts.items()):
                print(f"  {key}: {count}" + (f" ({count / elapsed:.0f} a second)" if key.startswith("answered") else ""))
            if times:
                median, _, worst = figures(times)
                print(f"  answers: median {median:.1f} ms, p99 {connections.percentile(times, 0.99):.1f} ms, "
                      f"max {worst:.1f} ms over {len(times)}")
            print(f"  server CPU {cpu:.0f} % of one core")
            print(f"  other person's GET me alone: median {figures(quiet)[0]:.1f} ms")
            if me_times:
                median, _, worst = figures(me_times)
                print(f"  other person's GET me meanwhile: median {median:.1f} ms, "
                      f"p99 {connections.percentile(me_times, 0.99):.1f} ms, max {worst:.1f} ms over "
                      f"{len(me_times)}, failed {failures}")
            else:
                print(f"  other person's GET me meanwhile: none answered, {failures} failed")


if __name__ == "__main__":
    main()
