#!/usr/bin/env python3
"""The public room list asked for again and again, against the stand-in back end.

Starts a velmorra-server on a fresh database, fills it with public rooms (one
host each, with --bots bots beside), signs up a bystander, then, by scenario:

  flood       sockets of a few accounts each send rooms_watch ten times a
              second (within their frame budget) and never read; a socket the
              server cuts is opened again and goes on;
  readers     ten watchers read as fast as they can while 25 accounts join and
              leave rooms (and hosts turn their ready switch at --changes):
              are any cut, when, and how long did each wait between reads;
  watch-once  --sockets sockets (a tenth of them reading) each watch once,
              with no change: how many are cut, readers among them;
  rewatch     --sockets reading sockets of --accounts accounts each stop and
              start watching --per-second times a second: the bytes they are
              sent, cuts;
  closing     one account opens --sockets sockets one after another that
              never read, each asking for the list 17 times: its fifth and
              later each replace the oldest, which closes;
  slow-link   one watcher reading at --link bytes a second, as through a
              slow link (with --link 0, all its socket gives, for a link
              shaped as below), answering the server's pings and pinging it
              every 10 s as the app does, while 25 accounts join and leave
              rooms: is it cut, and how long did its pongs take;
  blocking    --sockets sockets of accounts that each block two listed hosts
              of their own (four sockets an account) watch once and never
              read, while ten watchers read as fast as they can and 25
              accounts join and leave rooms.

With --changes, hosts turn their ready switch over in turn, each turn a change
of the public list; with --longest, the rooms make the longest list the server
sends but for one seat free in each. Meanwhile it samples the server's
resident memory (VmRSS), adds up its CPU time and times the bystander's GET
me, one after the other, with curl in processes of their own.

    bench/room-list-flood.py [--server PATH] [--scenario flood] [--sockets 100]
                             [--accounts 25] [--rooms 100] [--bots 0]
                             [--per-second 10] [--changes 0] [--seconds 30]
                             [--receive-buffer BYTES] [--link 125000]
                             [--longest]

Through a real slow link, as root: the slow-link watcher's own address
(127.0.0.9) is shaped to 1 Mbit/s each way in a network namespace of its own,
where the server and everyone else stay unshaped on loopback. The queue is
in the path (lo's incoming side redirected to ifb devices), not in the
server's own qdisc, where TCP would keep the data in the socket instead;
packets are of a link's size, not 64 KB lumps:

    ip netns add slowlink
    ip netns exec slowlink sh -e -c '
        ip link set lo up mtu 1500 gso_max_segs 1
        tc qdisc add dev lo handle ffff: ingress
        for way in "0 dst" "1 src"; do
            set -- $way
            ip link add ifb$1 type ifb
            ip link set ifb$1 up
            tc filter add dev lo parent ffff: protocol ip prio 1 u32 \
                match ip $2 127.0.0.9/32 action mirred egress redirect dev ifb$1
            tc qdisc add dev ifb$1 root handle 1: htb default 1
            tc class add dev ifb$1 parent 1: classid 1:1 htb rate 1mbit ceil 1mbit
            tc qdisc add dev ifb$1 parent 1:1 bfifo limit 150000
        done'
    ip netns exec slowlink bench/room-list-flood.py --scenario slow-link \
        --link 0 --longest --changes 10 --seconds 300
    ip netns delete slowlink

Without --server it builds velmorra-server into $VELMORRA_BUILD_DIR (default
build). Never run by the tests.
"""

import argparse
import importlib
import json
import shutil
import socket
import struct
import sys
import threading
import time

from benchserver import Client, PeakRss, Server, sign_up

# The socket helpers of socket-flood.py, whose name is no module name.
flood = importlib.import_module("socket-flood")


def longest_pseudo(i):
    """The i-th of pseudos that are as long as the server takes: 20
    characters of 64 UTF-16 units, each three bytes in UTF-8 (an ideograph
    with two or three combining marks)."""
    return "".join(chr(0x4E00 + i * 20 + k) + "\u20D0\u20D1" + ("\u20D2" if k < 4 else "") for k in range(20))


def open_rooms(port, count, bots=0, longest=False):
    """Signs up count hosts, each creating a public room of eight seats with
    bots bots in it; their tokens and their rooms' codes. With longest, rooms
    of ten seats with the most rules the server takes, nine seated with the
    longest pseudos: the longest list it sends but for one seat free."""
    client = Client(port)
    hosts = []
    for i in range(count):
        if longest:
            token = sign_up(port, longest_pseudo(i * 9), f"hote{i}@example.org")
            body = json.dumps({"gameId": "snakerush", "isPublic": True, "maxPlayers": 10,
                               "settings": {"rounds": 5, "seconds": 60, "theme": "all", "difficulty": "mixed",
                                            "rules": [f"{k}" * 32 for k in range(8)], "mode": "classic"}})
        else:
            # Pseudos of the longest kind the app takes, as a crowded list has.
            token = sign_up(port, f"Hote{i:03d}abcdefghijklmnop"[:20])
            body = json.dumps({"gameId": "quizrush", "isPublic": True, "maxPlayers": 8,
                               "settings": {"rounds": 8, "seconds": 12, "theme": "all", "difficulty": "mixed",
                                            "rules": [], "mode": "classic"}})
        status, data, _ = client.request("POST", "/rooms", body, {"Authorization": "Bearer " + token,
                                                                  "Content-Type": "application/json"})
        if status != 200:
            sys.exit(f"bench: POST rooms answered {status}: {data!r}")
        code = json.loads(data)["room"]["code"]
        for guest in range(1, 9) if longest else ():
            guest_token = sign_up(port, longest_pseudo(i * 9 + guest), f"invite{i}.{guest}@example.org")
            status, data, _ = client.request("POST", f"/rooms/{code}/join", "{}",
                                              {"Authorization": "Bearer " + guest_token,
                                               "Content-Type": "application/json"})
            if status != 200:
                sys.exit(f"bench: POST rooms/{code}/join answered {status}: {data!r}")
        for _ in range(bots):
            status, data, _ = client.request("POST", f"/rooms/{code}/bots", "{}",
                                              {"Authorization": "Bearer " + token, "Content-Type": "application/json"})
            if status != 200:
                sys.exit(f"bench: POST rooms/{code}/bots answered {status}: {data!r}")
        hosts.append((token, code))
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


WATCH = flood.masked_text_frame(b'{"type":"rooms_watch"}')
UNWATCH = flood.masked_text_frame(b'{"type":"rooms_unwatch"}')
# The slow-link watcher's own address, for a link shaped to it alone.
SLOW_SOURCE = "127.0.0.9"


def frame_at(buffered, at):
    """The opcode, head length and payload length of the whole frame at
    `at` in buffered, or None while it is not all in."""
    if len(buffered) - at < 2:
        return None
    length, head = buffered[at + 1] & 0x7F, 2
    if length == 126:
        if len(buffered) - at < 4:
            return None
        length, head = struct.unpack("!H", buffered[at + 2:at + 4])[0], 4
    elif length == 127:
        if len(buffered) - at < 10:
            return None
        length, head = struct.unpack("!Q", buffered[at + 2:at + 10])[0], 10
    if len(buffered) - at < head + length:
        return None
    return buffered[at] & 0x0F, head, length


class Watcher:
    """A socket that watches the public list and reads all it is sent, on a
    thread of its own: the bytes and lists it got, the longest wait between
    two reads once the first list came, and when it was cut (seconds from
    the start), if it was. With rewatch_per_second, it stops and starts
    watching that many times a second as it reads."""

    def __init__(self, port, token, source, started, rewatch_per_second=None):
        self.sock, refusal = flood.open_socket(port, token, source)
        if self.sock is None:
            sys.exit(f"bench: socket refused ({refusal})")
        self.started = started
        self.rewatch = rewatch_per_second
        self.bytes = 0
        self.lists = 0
        self.first_list = None
        self.longest_gap = 0.0
        self.last_read = None
        self.cut_at = None
        self.close_code = None
        self.stopping = threading.Event()
        self.thread = None

    def start(self):
        self.sock.sendall(WATCH)
        self.thread = threading.Thread(target=self._read)
        self.thread.start()

    def _read(self):
        self.sock.settimeout(0.05)
        buffered = b""
        next_rewatch = time.monotonic()
        while not self.stopping.is_set():
            now = time.monotonic()
            if self.rewatch and now >= next_rewatch:
                next_rewatch = now + 1 / self.rewatch
                try:
                    self.sock.sendall(UNWATCH + WATCH)
                except OSError:
                    self.cut_at = now - self.started
                    return
            chunk = self._take(1 << 20)
            if chunk is None:
                return
            buffered = self._frames(buffered + chunk, time.monotonic())

    def _frames(self, buffered, now):
        """Counts the whole frames in buffered; what is left of a frame."""
        while whole := frame_at(buffered, 0):
            opcode, head, length = whole
            if opcode == 0x8:
                self.cut_at = now - self.started
                if length >= 2:
                    self.close_code = struct.unpack("!H", buffered[head:head + 2])[0]
                self.stopping.set()
            elif opcode == 0x1 and buffered[head + length - 16:head + length] == b',"type":"rooms"}':
                self.lists += 1
                if self.first_list is None:
                    self.first_list = now - self.started
            buffered = buffered[head + length:]
        return buffered

    def _take(self, size):
        """Up to size bytes from the socket, b"" when none came in time;
        None once the server has closed it (when, noted). Counts the bytes and
        the wait since the last read."""
        try:
            chunk = self.sock.recv(size)
        except socket.timeout:
            return b""
        except OSError:
            chunk = b""
        now = time.monotonic()
        if not chunk:
            self.cut_at = now - self.started
            return None
        if self.last_read is not None and self.first_list is not None:
            self.longest_gap = max(self.longest_gap, now - self.last_read)
        self.last_read = now
        self.bytes += len(chunk)
        return chunk

    def stop(self):
        self.stopping.set()
        if self.thread:
            self.thread.join()
        self.sock.close()


class SlowWatcher(Watcher):
    """A watcher whose link carries `rate` bytes a second: it takes no more
    from its socket (whose receive buffer is small, so that the server's side
    holds the rest), answers the server's pings, and pings the server every
    10 s, timing each answer, as the app does. With a rate of 0 it takes all
    its socket gives, for a link shaped outside the bench. It also keeps the
    longest wait between two whole frames, which the app counts as heard."""

    def __init__(self, port, token, source, started, rate):
        kept = flood.RECEIVE_BUFFER
        if rate:
            flood.RECEIVE_BUFFER = 16 * 1024
        super().__init__(port, token, source, started)
        flood.RECEIVE_BUFFER = kept
        self.rate = rate
        self.pings = 0
        self.pinged_at = None
        self.pong_delays = []
        self.server_pings = 0
        self.last_frame = None
        self.longest_silence = 0.0

    def _read(self):
        self.sock.settimeout(0.05)
        buffered = b""
        begun = time.monotonic()
        taken = 0
        while not self.stopping.is_set():
            now = time.monotonic()
            if self.pinged_at is None and now - (self.last_ping if self.pings else begun) >= 10:
                self.pings += 1
                self.pinged_at = self.last_ping = now
                self.sock.sendall(flood.masked_text_frame(b"app", 0x9))
            allowed = min(int(self.rate * (now - begun)) - taken, 1 << 16) if self.rate else 1 << 16
            if allowed <= 0:
                time.sleep(0.01)
                continue
            chunk = self._take(allowed)
            if chunk is None:
                return
            taken += len(chunk)
            buffered = self._controls(buffered + chunk, time.monotonic())

    def _controls(self, buffered, now):
        """Answers pings and times pongs in buffered, counting lists as
        Watcher does; what is left of a frame."""
        at = 0
        while whole := frame_at(buffered, at):
            opcode, head, length = whole
            payload = buffered[at + head:at + head + length]
            if self.last_frame is not None:
                self.longest_silence = max(self.longest_silence, now - self.last_frame)
            self.last_frame = now
            if opcode == 0x9:
                self.server_pings += 1
                self.sock.sendall(flood.masked_text_frame(payload, 0xA))
            elif opcode == 0xA and self.pinged_at is not None:
                self.pong_delays.append(now - self.pinged_at)
                self.pinged_at = None
            at += head + length
        return self._frames(buffered, now)


def joiner(port, token, hosts, stop, tally):
    """Joins each room in turn and leaves it at once, as fast as the server
    allows."""
    client = Client(port)
    headers = {"Authorization": "Bearer " + token, "Content-Type": "application/json"}
    while not stop.is_set():
        for _, code in hosts:
            if stop.is_set():
                break
            status, _, _ = client.request("POST", f"/rooms/{code}/join", "{}", headers)
            tally.add(f"joins answered {status}")
            if status == 200:
                status, _, _ = client.request("POST", f"/rooms/{code}/leave", "{}", headers)
                tally.add(f"leaves answered {status}")
            else:
                time.sleep(0.1)
    client.close()


def host_ids(port, token):
    """The ids of the hosts of the public rooms, in list order."""
    client = Client(port)
    status, data, _ = client.request("GET", "/rooms/public", headers={"Authorization": "Bearer " + token})
    client.close()
    if status != 200:
        sys.exit(f"bench: GET rooms/public answered {status}")
    return [room["hostId"] for room in json.loads(data)["rooms"]]


def block_hosts(port, tokens, hosts):
    """Each account blocks two hosts, no two accounts the same two."""
    client = Client(port)
    for i, token in enumerate(tokens):
        first = i % len(hosts)
        for host in (hosts[first], hosts[(first + 1 + i // len(hosts)) % len(hosts)]):
            status, data, _ = client.request("POST", "/blocks", json.dumps({"userId": host}),
                                              {"Authorization": "Bearer " + token,
                                               "Content-Type": "application/json"})
            if status != 200:
                sys.exit(f"bench: POST blocks answered {status}: {data!r}")
    client.close()


def print_watchers(name, watchers):
    cut = [w for w in watchers if w.cut_at is not None]
    print(f"{name}: {len(watchers)}, cut {len(cut)}"
          + (" (at " + ", ".join(f"{w.cut_at:.1f}" for w in sorted(cut, key=lambda w: w.cut_at)) + " s)" if cut else ""))
    codes = {}
    for w in cut:
        name = f"closed with {w.close_code}" if w.close_code else "broken"
        codes[name] = codes.get(name, 0) + 1
    if codes:
        print("  " + ", ".join(f"{name}: {count}" for name, count in sorted(codes.items())))
    if watchers:
        got = [w for w in watchers if w.first_list is not None]
        print(f"  with a list: {len(got)}"
              + (f", the first after {max(w.first_list for w in got):.2f} s at most" if got else ""))
        print(f"  lists received: {sum(w.lists for w in watchers)}, bytes received: {sum(w.bytes for w in watchers)}")
        print(f"  longest wait between two reads: {max(w.longest_gap for w in watchers):.2f} s")


def cuts(server):
    """Sockets the server cut for what they left unread, past their own bound
    and past the ceiling on all, and those it closed for sending past their
    budget, from its log."""
    with open(server.log.name) as log:
        text = log.read()
    return (text.count("across all sockets"), text.count("bytes unread"),
            text.count("sent past its budget"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--server")
    parser.add_argument("--scenario", choices=["flood", "readers", "watch-once", "rewatch", "closing", "blocking", "slow-link"],
                        default="flood")
    parser.add_argument("--sockets", type=int, default=100)
    parser.add_argument("--accounts", type=int, default=25)
    parser.add_argument("--rooms", type=int, default=100)
    parser.add_argument("--bots", type=int, default=0, help="bots in each room beside its host")
    parser.add_argument("--longest", action="store_true",
                        help="rooms of ten seats, nine seated with the longest pseudos, and the most rules")
    parser.add_argument("--per-second", type=float, default=10)
    parser.add_argument("--changes", type=float, default=0, help="list changes a second")
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--receive-buffer", type=int, help="SO_RCVBUF of the sockets opened, in bytes")
    parser.add_argument("--link", type=int, default=125000,
                        help="bytes a second the slow-link watcher reads; 0: all its socket gives")
    args = parser.parse_args()
    flood.RECEIVE_BUFFER = args.receive_buffer
    if not shutil.which("curl"):
        sys.exit("bench: curl is needed")
    binary = args.server or flood.build_server()

    with Server(binary) as server:
        port = server.port
        base = server.base
        rss = {"at start": flood.rss_mb(server)}
        hosts = open_rooms(port, args.rooms, args.bots, args.longest)
        bystander = sign_up(port, "Passant")
        accounts = args.accounts
        if args.scenario == "readers":
            accounts = 25 + 10
        elif args.scenario == "watch-once":
            # Each account holds as many sockets as the server allows one.
            accounts = (args.sockets + 3) // 4
        elif args.scenario == "closing":
            accounts = 1
        elif args.scenario == "blocking":
            accounts = (args.sockets + 3) // 4 + 10 + 25
        elif args.scenario == "slow-link":
            accounts = 25 + 1
        tokens = [sign_up(port, f"Assaut{i}") for i in range(accounts)]
        frame_bytes = list_bytes(port, bystander)
        rss["with the rooms"] = flood.rss_mb(server)
        quiet = [flood.time_get_me(base, bystander)[1] for _ in range(10)]

        tally = flood.Tally()
        launches = []
        readers, sleepers, threads, opened = [], [], [], []
        started = time.monotonic()
        # From addresses other than the bystander's, each holding fewer
        # connections than the server allows one address.
        source = lambda i: f"127.0.0.{2 + i // 200}"
        if args.scenario == "flood":
            for i in range(args.sockets):
                token = tokens[i % len(tokens)]
                sock, refusal = flood.open_socket(port, token, source(i))
                if sock is None:
                    tally.add(f"sockets refused ({refusal})")
                launches.append((token, sock, source(i)))
            what = (f"{args.sockets} sockets of {args.accounts} accounts sending rooms_watch {args.per_second:g} times "
                    f"a second, reading nothing")
        elif args.scenario == "readers":
            readers = [Watcher(port, tokens[25 + i], source(i), started) for i in range(10)]
            what = "10 watchers reading as fast as they can while 25 accounts join and leave rooms"
        elif args.scenario == "watch-once":
            for i in range(args.sockets):
                token = tokens[i // 4]
                if i % 10 == 0:
                    readers.append(Watcher(port, token, source(i), started))
                else:
                    sock, refusal = flood.open_socket(port, token, source(i))
                    if sock is None:
                        sys.exit(f"bench: socket refused ({refusal})")
                    sleepers.append(sock)
            what = f"{args.sockets} sockets watching once, a tenth of them reading, the others reading nothing"
        elif args.scenario == "blocking":
            blockers = (args.sockets + 3) // 4
            block_hosts(port, tokens[:blockers], host_ids(port, bystander))
            for i in range(args.sockets):
                sock, refusal = flood.open_socket(port, tokens[i // 4], source(i))
                if sock is None:
                    sys.exit(f"bench: socket refused ({refusal})")
                sleepers.append(sock)
            readers = [Watcher(port, tokens[blockers + i], source(args.sockets + i), started) for i in range(10)]
            joiners = tokens[blockers + 10:]
            what = (f"{args.sockets} sockets of {blockers} accounts each blocking two hosts of their own, watching "
                    f"once and reading nothing; 10 watchers reading as fast as they can while 25 accounts join and "
                    f"leave rooms")
        elif args.scenario == "slow-link":
            readers = [SlowWatcher(port, tokens[25], SLOW_SOURCE, started, args.link)]
            what = (f"one watcher from {SLOW_SOURCE} reading "
                    + (f"{args.link} bytes a second" if args.link else "all its socket gives")
                    + ", pinging every 10 s, while 25 accounts join and leave rooms")
        elif args.scenario == "rewatch":
            readers = [Watcher(port, tokens[i % len(tokens)], source(i), started, args.per_second)
                       for i in range(args.sockets)]
            what = (f"{args.sockets} reading sockets of {args.accounts} accounts, each stopping and starting to "
                    f"watch {args.per_second:g} times a second")
        else:
            what = (f"one account opening {args.sockets} sockets one after another, each asking for the list "
                    f"17 times and reading nothing")
        rss["with the sockets open"] = flood.rss_mb(server)

        stop = threading.Event()
        sampler = PeakRss(server, 0.2)
        cpu_before = server.cpu_seconds()
        started = time.monotonic()
        for reader in readers:
            reader.started = started
            reader.start()
        for sock in sleepers:
            sock.sendall(WATCH)
        threads = [threading.Thread(target=flood.sender,
                                    args=(port, token, sock, WATCH, stop, tally, args.per_second, source))
                   for token, sock, source in launches]
        if args.changes:
            # Four hosts' connections, so that one slow answer does not hold every change.
            threads += [threading.Thread(target=changer, args=(port, hosts[i::4], args.changes / 4, stop, tally))
                        for i in range(4)]
        if args.scenario in ("readers", "slow-link"):
            threads += [threading.Thread(target=joiner, args=(port, tokens[i], hosts[i::25], stop, tally))
                        for i in range(25)]
        if args.scenario == "blocking":
            threads += [threading.Thread(target=joiner, args=(port, joiners[i], hosts[i::25], stop, tally))
                        for i in range(25)]
        if args.scenario == "closing":
            def closing():
                for i in range(args.sockets):
                    if stop.is_set():
                        return
                    sock, refusal = flood.open_socket(port, tokens[0])
                    if sock is None:
                        tally.add(f"sockets refused ({refusal})")
                        continue
                    sock.sendall(WATCH + (UNWATCH + WATCH) * 16)
                    opened.append(sock)
                    tally.add("sockets opened")
            threads.append(threading.Thread(target=closing))
        for thread in threads:
            thread.start()

        timeline, during, failures = flood.meanwhile(server, bystander, args.seconds)
        rss["at the end of the flood"] = flood.rss_mb(server)
        cpu = server.cpu_seconds() - cpu_before
        stop.set()
        peak_kib = sampler.stop()
        for thread in threads:
            thread.join()
        for reader in readers:
            reader.stop()
        rss["peak during the flood"] = max(peak_kib / 1024, rss["at the end of the flood"])
        time.sleep(5)
        rss["5 s after the flood"] = flood.rss_mb(server)
        over_ceiling, over_own, over_budget = cuts(server)
        for sock in sleepers + opened:
            sock.close()

        print(f"server: {binary}")
        print(f"{args.rooms} public rooms of {9 if args.longest else 1 + args.bots} seated"
              + (" with the longest pseudos and rules" if args.longest else "")
              + f", a list of {frame_bytes} bytes; {what}"
              + (f"; {args.changes:g} list changes a second" if args.changes else "")
              + f", for {args.seconds:g} s"
              + (f", receive buffers of {args.receive_buffer} bytes" if args.receive_buffer else ""))
        for name, count in sorted(tally.counts.items()):
            print(f"{name}: {count}")
        changes = sum(count for name, count in tally.counts.items()
                      if name in ("joins answered 200", "leaves answered 200", "list changes answered 200"))
        if changes:
            print(f"list changes: {changes / args.seconds:.0f} a second")
        if readers:
            print_watchers("reading sockets", readers)
        for reader in readers:
            if isinstance(reader, SlowWatcher):
                delays = sorted(reader.pong_delays)
                print(f"  pings answered by the server: {len(delays)} of {reader.pings}, "
                      f"the slowest after {max(delays, default=0):.1f} s; pings of the server "
                      f"answered: {reader.server_pings}")
                if delays:
                    print(f"  pong delays: median {delays[len(delays) // 2]:.1f} s, 90th percentile "
                          f"{delays[len(delays) * 9 // 10]:.1f} s, past the app's 20 s: "
                          f"{sum(d > 20 for d in delays)}")
                print(f"  longest wait between two whole frames: {reader.longest_silence:.1f} s")
        print(f"sockets cut past their own bound: {over_own}, past the ceiling on all: {over_ceiling}; "
              f"closed for sending past their budget: {over_budget}")
        flood.print_figures(rss, timeline, cpu, args.seconds, quiet, during, failures)

if __name__ == "__main__":
    main()
