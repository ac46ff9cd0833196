#!/usr/bin/env python3
"""bench/many-scans-photo.py [SERVER] [--uploads N] [--scans N]

Twelve uploads at once, each from its own loopback address (127.0.0.2 and
on), of a 2 MiB progressive JPEG of 480 x 480 made of some 175,000 scans that
each cost a pass over a whole component and hold two bytes; meanwhile another
person signs in again and again from 127.0.0.1, and someone new signs up.
Prints those sign-ins' times alone and under the uploads, the sign-up's
time, the uploads' answers and times, the server's resident memory (VmRSS)
before and at its highest, then how long a SIGTERM sent while a second round
of such uploads is in flight takes to end the server. Between the two, as
many uploads again, twice over, of a photo at the scan bound (64 scans,
the costliest per byte that is taken) show how the decode queue answers a
burst.

SERVER is a velmorra-server executable (default build/server/velmorra-server);
it runs on a free port of 127.0.0.1 with a database of its own. Never run by
the tests.
"""
import argparse
import http.client
import json
import struct
import threading
import time

from benchserver import Client, PeakRss, Server, figures, sign_up, sign_up_body

BODY_CAP = 2 * 1024 * 1024
SIDE = 480


def segment(marker, payload):
    return struct.pack('>BBH', 0xFF, marker, len(payload) + 2) + payload


def many_scans_jpeg(scans=None):
    """A progressive colour JPEG of SIDE x SIDE, one 8 x 8 block per sample,
    each component at full size: a DC scan of zeros, then AC scans of one
    component each, all of them one end-of-band run over the component's
    3600 blocks (an EOB run symbol of 11 extra bits, two bytes with padding).
    Every scan after the first AC scan of a component repeats it, which
    libjpeg notes once as a bogus progression and decodes all the same.
    As many scans as fit under the upload cap unless `scans` is given."""
    blocks = (SIDE // 8) ** 2
    one_code = lambda symbol: bytes([1] + [0] * 15 + [symbol])
    components = bytes([1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0])
    head = (b'\xFF\xD8'
            + segment(0xDB, b'\x00' + bytes([1] * 64))
            + segment(0xC2, struct.pack('>BHHB', 8, SIDE, SIDE, 3) + components)
            + segment(0xC4, b'\x00' + one_code(0x00))
            + segment(0xC4, b'\x10' + one_code(0xB0)))
    # One bit '0' per block of each component: every DC difference is zero.
    dc_bits = 3 * blocks
    dc_scan = (segment(0xDA, b'\x03\x01\x00\x02\x00\x03\x00\x00\x00\x00')
               + bytes(dc_bits // 8) + (b'\x0F' if dc_bits % 8 else b''))
    run = blocks - 2048
    code = (0 << 11 | run) << 4 | 0xF  # the one-bit code, the run's 11 bits, four bits of padding
    ac_data = struct.pack('>H', code)
    assert b'\xFF' not in ac_data
    ac_scan = lambda component: segment(0xDA, bytes([1, component, 0x00, 1, 63, 0])) + ac_data
    tail = b'\xFF\xD9'
    if scans is None:
        scans = (BODY_CAP - len(head) - len(dc_scan) - len(tail)) // len(ac_scan(1)) + 1
    body = b''.join(ac_scan(1 + i % 3) for i in range(scans - 1))
    return head + dc_scan + body + tail


def timed(request):
    """request()'s status, body and milliseconds; a connection closed or
    reset without an answer is status 0, after the time it took."""
    started = time.perf_counter()
    try:
        return request()
    except (OSError, http.client.HTTPException):
        return 0, b'', (time.perf_counter() - started) * 1000


def sign_up_from(port, address, pseudo):
    status, data, elapsed = timed(lambda: Client(port, address, timeout=600).request(
        'POST', '/auth/signup', sign_up_body(pseudo), {'Content-Type': 'application/json'}))
    return status, (json.loads(data).get('token') if status == 200 else None), elapsed


def sign_in_ms(client, pseudo):
    body = json.dumps({'identifier': pseudo, 'password': 'motdepasse'})
    status, _, elapsed = timed(lambda: client.request('POST', '/auth/signin', body,
                                                      {'Content-Type': 'application/json'}))
    return status, elapsed


def upload(port, address, token, photo, answers, index):
    try:
        status, data, elapsed = Client(port, address, timeout=600).request(
            'PUT', '/me/avatar', photo, {'Authorization': 'Bearer ' + token, 'Content-Type': 'image/jpeg'})
        answers[index] = (status, elapsed, json.loads(data).get('error') if status != 200 else None)
    except (OSError, http.client.HTTPException) as error:
        answers[index] = (0, 0.0, type(error).__name__)


def start_uploads(port, tokens, photo, count):
    answers = [None] * count
    threads = [threading.Thread(target=upload,
                                args=(port, f'127.0.0.{2 + i}', tokens[i % len(tokens)], photo, answers, i))
               for i in range(count)]
    for thread in threads:
        thread.start()
    return threads, answers


def tally(answers):
    """'413 photoTooLarge x 12, 503 busy x 2': the uploads' answers, counted."""
    counts = {}
    for status, _, error in answers:
        counts[(status, error)] = counts.get((status, error), 0) + 1
    return ', '.join(f'{status} {error or ""} x {count}'.replace('  ', ' ')
                     for (status, error), count in sorted(counts.items(), key=str))


def summary(times):
    median, p95, longest = figures(times)
    return f'{len(times)} sign-ins, median {median:.1f} ms, p95 {p95:.1f} ms, max {longest:.1f} ms'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('server', nargs='?', default='build/server/velmorra-server')
    parser.add_argument('--uploads', type=int, default=12)
    parser.add_argument('--scans', type=int, default=None, help='scans in the photo (default: as many as fit)')
    args = parser.parse_args()
    photo = many_scans_jpeg(args.scans)

    with Server(args.server, prefix='many-scans-') as server:
        port = server.port
        sign_up(port, 'Victime')
        # Three new accounts share the uploads, each account's from addresses of its own.
        tokens = [sign_up_from(port, f'127.0.0.{2 + i}', f'Gel{i}')[1] for i in range(3)]
        second_round = [sign_up_from(port, f'127.0.0.{2 + i}', f'Givre{i}')[1] for i in range(3)]
        victim = Client(port)
        quiet = [sign_in_ms(victim, 'Victime')[1] for _ in range(20)]
        rss_before = server.rss_kib()

        sampler = PeakRss(server, 0.01)
        started = time.perf_counter()
        threads, answers = start_uploads(port, tokens, photo, args.uploads)
        time.sleep(0.5)  # the bodies are in
        loaded, refused = [], []
        newcomer = []
        signing_up = threading.Thread(target=lambda: newcomer.extend(sign_up_from(port, '127.0.0.1', 'Nouvelle')))
        signing_up.start()
        while any(thread.is_alive() for thread in threads) or len(loaded) < 10:
            status, elapsed = sign_in_ms(victim, 'Victime')
            if status == 200:
                loaded.append(elapsed)
            else:
                refused.append((status, elapsed))
            time.sleep(0.05)
        uploads_seconds = time.perf_counter() - started
        signing_up.join()
        rss_peak = max(rss_before, sampler.stop())

        print(f'server: {args.server}')
        scans = photo.count(b'\xFF\xDA')
        print(f'photo: {len(photo)} bytes, {scans} scans, {SIDE} x {SIDE}')
        print(f'sign-in alone:          {summary(quiet)}')
        print(f'sign-in under uploads:  {summary(loaded)}'
              + ''.join(f', {status or "no answer"} after {elapsed / 1000:.1f} s' for status, elapsed in refused))
        print(f'sign-up under uploads:  {newcomer[0] or "no answer"} after {newcomer[2]:.1f} ms')
        print(f'uploads: {args.uploads} in {uploads_seconds:.2f} s, answers {tally(answers)}'
              + f'; slowest answer {max(elapsed for _, elapsed, _ in answers) / 1000:.2f} s')
        print(f'VmRSS: {rss_before / 1024:.1f} MiB before, {rss_peak / 1024:.1f} MiB at most')

        bounded = many_scans_jpeg(64)
        burst = [sign_up_from(port, f'127.0.0.{2 + i}', f'Borne{i}')[1] for i in range(6)]
        started = time.perf_counter()
        threads, answers = start_uploads(port, burst, bounded, 2 * args.uploads)
        for thread in threads:
            thread.join()
        print(f'{2 * args.uploads} uploads of {len(bounded)} bytes, 64 scans, at once: {tally(answers)}'
              + f'; all answered in {time.perf_counter() - started:.2f} s')

        start_uploads(port, second_round, photo, args.uploads)
        time.sleep(1.0)
        stopping = time.perf_counter()
        server.process.terminate()
        server.process.wait()
        print(f'SIGTERM with {args.uploads} uploads in: exit {server.process.returncode} after '
              f'{time.perf_counter() - stopping:.2f} s')


if __name__ == '__main__':
    main()
