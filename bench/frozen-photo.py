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
import threading
import time

from benchserver import Client, PeakRss, Server, declaring_jpeg, figures, get_me_ms, sign_up


def time_get_me(port, token, stop, times):
    client = Client(port)
    while not stop.is_set():
        times.append(get_me_ms(client, token))
        time.sleep(0.05)


def summary(times):
    median, p95, longest = figures(times)
    return f'{len(times)} requests, median {median:.2f} ms, p95 {p95:.2f} ms, max {longest:.2f} ms'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('server', nargs='?', default='build/server/velmorra-server')
    parser.add_argument('--seconds', type=float, default=10, help='how long each phase lasts')
    parser.add_argument('--uploads', type=int, default=200, help='at most this many uploads')
    args = parser.parse_args()

    with Server(args.server, prefix='frozen-photo-') as server:
        port = server.port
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
        rss_before = server.rss_kib()

        stop = threading.Event()
        loaded = []
        timer = threading.Thread(target=time_get_me, args=(port, victim, stop, loaded))
        timer.start()
        sampler = PeakRss(server, 0.01)
        answers = {}
        uploader = Client(port)
        headers = {'Authorization': 'Bearer ' + attacker, 'Content-Type': 'image/jpeg'}
        started = time.perf_counter()
        sent = 0
        while sent < args.uploads and time.perf_counter() - started < args.seconds:
            status, _, _ = uploader.request('PUT', '/me/avatar', photo, headers)
            answers[status] = answers.get(status, 0) + 1
            sent += 1
        upload_seconds = time.perf_counter() - started
        time.sleep(max(0.0, args.seconds - upload_seconds))
        stop.set()
        timer.join()
        rss_peak = max(rss_before, sampler.stop())
        rss_after = server.rss_kib()

        print(f'server: {args.server}')
        print(f'photo: {len(photo)} bytes declaring 5000 x 5000')
        print(f'GET me alone:          {summary(quiet)}')
        print(f'GET me under uploads:  {summary(loaded)}')
        print(f'uploads: {sent} in {upload_seconds:.2f} s, answers '
              + ', '.join(f'{status} x {count}' for status, count in sorted(answers.items())))
        print(f'VmRSS: {rss_before / 1024:.1f} MiB before, {rss_peak / 1024:.1f} MiB at most, '
              f'{rss_after / 1024:.1f} MiB after')

if __name__ == '__main__':
    main()
