#!/usr/bin/env python3
"""bench/avatar-proxy.py PORT_FILE UPSTREAM_PORT LOG [--no-photos]

Stands between the app and the stand-in back end: forwards its HTTP requests
and, after an upgrade, its WebSocket both ways, and writes one line per avatar
request to LOG: "<epoch seconds> <status> <body bytes> <path>". With
--no-photos it answers every avatar request itself with 404, as the back end
does for a player without photo. Writes the port it listens on to PORT_FILE.
Used by bench/crowded-account.sh.
"""
import asyncio
import sys
import time

from httpproxy import forward, pipe, read_message

PORT_FILE, UPSTREAM, LOG = sys.argv[1], int(sys.argv[2]), sys.argv[3]
NO_PHOTOS = '--no-photos' in sys.argv[4:]
NOT_FOUND = b'{"error":"notFound","message":"Ce joueur n\'a pas de photo."}'
log = open(LOG, 'a', buffering=1)


async def serve(client_reader, client_writer):
    upstream = None
    try:
        while (request := await read_message(client_reader)) is not None:
            head, body = request
            path = head.split(b'\r\n', 1)[0].split(b' ')[1]
            avatar = path.startswith(b'/avatar/')
            if avatar and NO_PHOTOS:
                client_writer.write(b'HTTP/1.1 404 Not Found\r\nContent-Type: application/json\r\n'
                                    b'Content-Length: %d\r\n\r\n' % len(NOT_FOUND) + NOT_FOUND)
                await client_writer.drain()
                log.write('%.3f 404 0 %s\n' % (time.time(), path.decode()))
                continue
            upstream, reply = await forward(upstream, head + body, UPSTREAM)
            if reply is None:
                break
            reply_head, reply_body = reply
            client_writer.write(reply_head + reply_body)
            await client_writer.drain()
            status = int(reply_head.split(b' ', 2)[1])
            if avatar:
                log.write('%.3f %d %d %s\n' % (time.time(), status, len(reply_body), path.decode()))
            if status == 101:
                await asyncio.gather(pipe(client_reader, upstream[1]), pipe(upstream[0], client_writer))
                return
    finally:
        client_writer.close()
        if upstream is not None:
            upstream[1].close()


async def main():
    server = await asyncio.start_server(serve, '127.0.0.1', 0, limit=1 << 20)
    with open(PORT_FILE, 'w') as f:
        f.write(str(server.sockets[0].getsockname()[1]))
    async with server:
        await server.serve_forever()


asyncio.run(main())
