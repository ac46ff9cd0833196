#!/usr/bin/env python3
"""bench/frozen-photo.py [SERVER] [--seconds N] [--uploads N]

One account uploads, one after another, a colour photo of 150-odd bytes whose
header declares 5000 x 5000, while another account asks `GET me` every 50 ms
on a connection of its own. Prints the times of those `GET me` alone and
under the uploads, the uploads' answers, and the server's resident memory
(VmRSS) before, at its highest and after.

SERVER is a velmorra-server executable (default build/server/velmorra-server);
it runs on a free loopback port with a database of its own. Never run by
the tests.
"""
import argparse
import http.client
import json
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time


def declaring_jpeg(width, height):
    """A baseline colour JPEG of one 8 x 8 block per component whose frame
    header declares width x height: one-code Huffman tables, a scan of six
    bits."""
    def segment(marker, payload):
        return struct.pack('>BBH', 0xFF, marker, len(payload) + 2) + payload
    one_code = bytes([1] + [0] * 15) + b'\x00'
    components = bytes([1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0])
    return (b'\xFF\xD8'
            + segment(0xDB, b'\x00' + bytes([1] * 64))
            + segment(0xC0, struct.pack('>BHHB', 8, height, width, 3) + components)
            + segment(0xC4, b'\x00' + one_code)
            + segment(0xC4, b'\x10' + one_code)
            + segment(0xDA, b'\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00')
            + b'\x03\xFF\xD9')


def vm_rss_kib(pid):
    with open(f'/proc/{pid}/status') as status:
        for line in status:
            if line.startswith('VmRSS:'):
                return int(line.split()[1])
    return 0


class Client:
    def __init__(self, port):
        self.port = port
        self.connection = http.client.HTTPConnection('127.0.0.1', port, timeout=60)

    def request(self, method, path, body=None, headers=None):
        self.connection.request(method, path, body=body, headers=headers or {})
        reply = self.connection.getresponse()
        data = reply.read()
        if reply.getheader('Connection', '').lower() == 'close':
            self.connection.close()
            self.connection = http.client.HTTPConnection('127.0.0.1', self.port, timeout=60)
        return reply.status, data


def sign_up(port, pseudo):
    body = json.dumps({'pseudo': pseudo, 'birthDate': '1990-01-01', 'email': pseudo.lower() + '@example.org',
                       'password': 'motdepasse'})
    status, data = Client(port).request('POST', '/auth/signup', body, {'Content-Type': 'application/json'})
    if status != 200:
        sys.exit(f'bench: sign-up of {pseudo} answered {status}: {data!r}')
    return json.loads(data)['token']


def sample_rss(pid, stop, peak):
    while not stop.is_set():
        peak[0] = max(peak[0], vm_rss_kib(pid))
        time.sleep(0.01)


def time_get_me(port, token, stop, times):
    client = Client(port)
    headers = {'Authorization': 'Bearer ' + token}
    while not stop.is_set():
        started = time.perf_counter()
        status, _ = client.request('GET', '/me', headers=headers)
        times.append((time.perf_counter() - started) * 1000)
        if status != 200:
            sys.exit(f'bench: GET me answered {status}')
        time.sleep(0.05)


def summary(times):
    ordered = sorted(times)
    p95 = ordered[min(len(ordered) - 1, int(len(ordered) * 0.95))]
    return (f'{len(ordered)} requests, median {statistics.median(ordered):.2f} ms, '
            f'p95 {p95:.2f} ms, max {ordered[-1]:.2f} ms')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('server', nargs='?', default='build/server/velmorra-server')
    parser.add_argument('--seconds', type=float, default=10, help='how long each phase lasts')
    parser.add_argument('--uploads', type=int, default=200, help='at most this many uploads')
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix='frozen-photo-')
    port_file = os.path.join(work, 'port')
    server = subprocess.Popen([args.server, '--port', '0', '--database', os.path.join(work, 'server.sqlite'),
                               '--port-file', port_file, '--hash-iterations', '1000'],
                              stderr=open(os.path.join(work, 'server.log'), 'w'))
    try:
        for _ in range(100):
            if os.path.exists(port_file) and os.path.getsize(port_file) > 0:
                break
            time.sleep(0.1)
        port = int(open(port_file).read())
        attacker = sign_up(port, 'Gel')
        victim = sign_up(port, 'Victime')
        photo = declaring_jpeg(5000, 5000)

        stop = threading.Event()
        quiet = []
        timer = threading.Thread(target=time_get_me, args=(port, victim, stop, quiet))
        timer.start()
        time.sleep(args.seconds)
        stop.set()
        timer.join()
        rss_before = vm_rss_kib(server.pid)

        stop = threading.Event()
        loaded = []
        timer = threading.Thread(target=time_get_me, args=(port, victim, stop, loaded))
        timer.start()
        peak = [rss_before]
        sampler = threading.Thread(target=sample_rss, args=(server.pid, stop, peak))
        sampler.start()
        answers = {}
        uploader = Client(port)
        headers = {'Authorization': 'Bearer ' + attacker, 'Content-Type': 'image/jpeg'}
        started = time.perf_counter()
        sent = 0
        while sent < args.uploads and time.perf_counter() - started < args.seconds:
            status, _ = uploader.request('PUT', '/me/avatar', photo, headers)
            answers[status] = answers.get(status, 0) + 1
            sent += 1
        upload_seconds = time.perf_counter() - started
        time.sleep(max(0.0, args.seconds - upload_seconds))
        stop.set()
        timer.join()
        sampler.join()
        rss_peak = peak[0]
        rss_after = vm_rss_kib(server.pid)

        print(f'server: {args.server}')
        print(f'photo: {len(photo)} bytes declaring 5000 x 5000')
        print(f'GET me alone:          {summary(quiet)}')
        print(f'GET me under uploads:  {summary(loaded)}')
        print(f'uploads: {sent} in {upload_seconds:.2f} s, answers '
              + ', '.join(f'{status} x {count}' for status, count in sorted(answers.items())))
        print(f'VmRSS: {rss_before / 1024:.1f} MiB before, {rss_peak / 1024:.1f} MiB at most, '
              f'{rss_after / 1024:.1f} MiB after')
    finally:
        server.terminate()
        server.wait()


if __name__ == '__main__':
    main()
