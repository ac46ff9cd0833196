"""What the bench scripts share: a velmorra-server of their own on a fresh
database, accounts signed up on it, timed requests, and the server's memory
and CPU as /proc tells them."""

import base64
import http.client
import json
import os
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time


class Server:
    """A velmorra-server on a free loopback port with a database in a
    temporary folder, for the length of a `with` block; the folder goes with
    it."""

    def __init__(self, binary, prefix="velmorra-bench-", hash_iterations=1000):
        self.binary = binary
        self.prefix = prefix
        self.hash_iterations = hash_iterations

    def __enter__(self):
        self.work = tempfile.TemporaryDirectory(prefix=self.prefix)
        port_file = os.path.join(self.work.name, "server.port")
        self.log = open(os.path.join(self.work.name, "server.log"), "w")
        self.database = os.path.join(self.work.name, "server.sqlite")
        self.process = subprocess.Popen([self.binary, "--port", "0", "--database", self.database,
                                         "--port-file", port_file, "--hash-iterations", str(self.hash_iterations)],
                                        stderr=self.log)
        try:
            self.port = self._wait_for_port(port_file)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        self.pid = self.process.pid
        self.base = f"http://127.0.0.1:{self.port}/"
        return self

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait()
        self.log.close()
        self.work.cleanup()

    def _wait_for_port(self, port_file):
        # The server writes the port it was given once it listens; ten
        # seconds is far more than a start on a fresh database takes.
        for _ in range(100):
            if self.process.poll() is not None:
                sys.exit(f"bench: {self.binary} stopped at start with status {self.process.returncode}")
            if os.path.exists(port_file) and os.path.getsize(port_file) > 0:
                with open(port_file) as port:
                    return int(port.read())
            time.sleep(0.1)
        sys.exit(f"bench: {self.binary} wrote no port in 10 s")

    def memory_kib(self):
        """Resident memory (VmRSS) and the data segment (VmData): what is
        allocated, touched or not."""
        fields = {}
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                name, _, value = line.partition(":")
                if name in ("VmRSS", "VmData"):
                    fields[name] = int(value.split()[0])
        return fields["VmRSS"], fields["VmData"]

    def rss_kib(self):
        return self.memory_kib()[0]

    def cpu_seconds(self):
        """User and system time so far. The command name in parentheses may
        hold spaces, so the fields are counted from its closing one."""
        with open(f"/proc/{self.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class PeakRss:
    """The server's highest resident memory, sampled on a thread of its own
    from construction until stop()."""

    def __init__(self, server, interval):
        self.server = server
        self.interval = interval
        self.peak_kib = 0
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._sample)
        self.thread.start()

    def _sample(self):
        while not self.stopping.is_set():
            try:
                self.peak_kib = max(self.peak_kib, self.server.rss_kib())
            except OSError:
                return
            time.sleep(self.interval)

    def stop(self):
        self.stopping.set()
        self.thread.join()
        return self.peak_kib


class Client:
    """One keep-alive HTTP connection to the server, opened again when the
    server answers with Connection: close."""

    def __init__(self, port, address=None, timeout=60):
        """address: the loopback address to send from (127.0.0.2 and on are
        other clients to the server); the system's choice by default."""
        self.port, self.timeout = port, timeout
        self.source = (address, 0) if address else None
        self.connection = self._connect()

    def _connect(self):
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=self.timeout, source_address=self.source)

    def request(self, method, path, body=None, headers=None):
        """The status, the body and the milliseconds from sending to the
        whole answer read."""
        started = time.perf_counter()
        self.connection.request(method, path, body=body, headers=headers or {})
        reply = self.connection.getresponse()
        data = reply.read()
        elapsed_ms = (time.perf_counter() - started) * 1000
        if reply.getheader("Connection", "").lower() == "close":
            self.connection.close()
            self.connection = self._connect()
        return reply.status, data, elapsed_ms

    def close(self):
        self.connection.close()


def sign_up_body(pseudo, email=None):
    """The JSON of a sign-up of an account named pseudo, whose password is "motdepasse"."""
    return json.dumps({"pseudo": pseudo, "birthDate": "1990-01-01", "email": email or pseudo.lower() + "@example.org",
                       "password": "motdepasse"})


def sign_up(port, pseudo, email=None):
    """Signs up an account named pseudo (its address made of it unless
    email is given) and returns its session token."""
    client = Client(port)
    status, data, _ = client.request("POST", "/auth/signup", sign_up_body(pseudo, email),
                                     {"Content-Type": "application/json"})
    client.close()
    if status != 200:
        sys.exit(f"bench: sign-up of {pseudo} answered {status}: {data!r}")
    return json.loads(data)["token"]


class AppSocket:
    """The app's socket to "ws" for the account of token, from the loopback
    address source, on a thread of its own until stop(): it reads every frame
    and answers the server's pings, as the app does. How long it stayed open,
    and why it ended."""

    def __init__(self, port, token, source):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=30, source_address=(source, 0))
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /ws HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n"
                           f"Authorization: Bearer {token}\r\n\r\n").encode())
        self.buffered = b""
        while b"\r\n\r\n" not in self.buffered:
            chunk = self.sock.recv(4096)
            if not chunk:
                sys.exit("bench: the app's socket was closed during its handshake")
            self.buffered += chunk
        head, self.buffered = self.buffered.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            sys.exit(f"bench: the app's socket was refused: {head.splitlines()[0]!r}")
        self.sock.settimeout(0.2)
        self.opened = time.perf_counter()
        self.ended = None  # (seconds open, why)
        self.pings = 0
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._run)
        self.thread.start()

    def _frame(self):
        """The next whole frame, or None when none has arrived whole yet."""
        if len(self.buffered) < 2:
            return None
        opcode, length, start = self.buffered[0] & 0x0F, self.buffered[1] & 0x7F, 2
        if length >= 126:
            size = 2 if length == 126 else 8
            if len(self.buffered) < 2 + size:
                return None
            length, start = int.from_bytes(self.buffered[2:2 + size], "big"), 2 + size
        if len(self.buffered) < start + length:
            return None
        payload, self.buffered = self.buffered[start:start + length], self.buffered[start + length:]
        return opcode, payload

    def _send(self, opcode, payload):
        key = os.urandom(4)
        masked = bytes(byte ^ key[i % 4] for i, byte in enumerate(payload))
        self.sock.sendall(bytes([0x80 | opcode, 0x80 | len(payload)]) + key + masked)

    def _run(self):
        why = None
        while why is None and not self.stopping.is_set():
            try:
                chunk = self.sock.recv(65536)
            except socket.timeout:
                continue
            except OSError as error:
                why = type(error).__name__
                break
            if not chunk:
                why = "closed by the server"
                break
            self.buffered += chunk
            while why is None and (frame := self._frame()):
                opcode, payload = frame
                if opcode == 0x9:
                    self.pings += 1
                    self._send(0xA, payload)
                elif opcode == 0x8:
                    code = int.from_bytes(payload[:2], "big") if len(payload) >= 2 else None
                    why = f"closed by the server ({code})"
        if why:
            self.ended = (time.perf_counter() - self.opened, why)

    def stop(self):
        """Closes the socket; a text of how it fared."""
        self.stopping.set()
        self.thread.join()
        self.sock.close()
        if self.ended:
            return f"ended after {self.ended[0]:.1f} s, {self.ended[1]}"
        return f"open throughout ({time.perf_counter() - self.opened:.0f} s, {self.pings} pings answered)"


def declaring_jpeg(width, height):
    """A baseline colour JPEG of one 8 x 8 block per component whose frame
    header declares width x height: one-code Huffman tables, a scan of six
    bits."""
    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload
    one_code = bytes([1] + [0] * 15) + b"\x00"
    components = bytes([1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0])
    return (b"\xFF\xD8"
            + segment(0xDB, b"\x00" + bytes([1] * 64))
            + segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + components)
            + segment(0xC4, b"\x00" + one_code)
            + segment(0xC4, b"\x10" + one_code)
            + segment(0xDA, b"\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00")
            + b"\x03\xFF\xD9")


def get_me_ms(client, token):
    """How long the account of token waits for GET /me on client."""
    status, _, elapsed_ms = client.request("GET", "/me", headers={"Authorization": "Bearer " + token})
    if status != 200:
        sys.exit(f"bench: GET me answered {status}")
    return elapsed_ms


def mib(kib):
    return f"{kib / 1024:.1f} MiB"


def figures(times):
    """The median, the 95th percentile and the maximum of times."""
    ordered = sorted(times)
    p95 = ordered[min(len(ordered) - 1, int(len(ordered) * 0.95))]
    return statistics.median(ordered), p95, ordered[-1]


def readable(selector, stop, counts, closed):
    """Yields each registered socket with what it received, until stop or
    until none is left; one the server closed is closed and counted."""
    while not stop.is_set() and selector.get_map():
        for key, _ in selector.select(timeout=0.2):
            try:
                data = key.fileobj.recv(1 << 20)
            except BlockingIOError:
                continue
            except OSError:
                data = b""
            if not data:
                selector.unregister(key.fileobj)
                key.fileobj.close()
                counts[closed] = counts.get(closed, 0) + 1
                continue
            yield key, data
