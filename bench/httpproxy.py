"""What the benches' proxies between the app and the stand-in back end share:
reading one HTTP message, forwarding a request on a kept-alive connection,
and piping a connection both ways after an upgrade."""
import asyncio


def content_length(head):
    for line in head.split(b'\r\n')[1:]:
        name, _, value = line.partition(b':')
        if name.strip().lower() == b'content-length':
            return int(value.strip())
    return 0


async def read_message(reader):
    """One HTTP head and its body, or None at the end of the stream."""
    try:
        head = await reader.readuntil(b'\r\n\r\n')
        length = content_length(head)
        return head, (await reader.readexactly(length) if length else b'')
    except (asyncio.IncompleteReadError, asyncio.LimitOverrunError, ConnectionError):
        return None


async def pipe(reader, writer):
    try:
        while data := await reader.read(65536):
            writer.write(data)
            await writer.drain()
    except ConnectionError:
        pass
    finally:
        writer.close()


async def exchange(upstream, message):
    """Sends one request on the connection and reads its answer, or None when
    the connection gives none."""
    try:
        upstream[1].write(message)
        await upstream[1].drain()
    except ConnectionError:
        return None
    return await read_message(upstream[0])


async def forward(upstream, message, port):
    """Sends one request to the back end on `port` and reads its answer:
    (connection, answer). The back end closes a kept-alive connection once it
    has been idle a while; a request sent on it then gets no answer, and goes
    again on a new connection."""
    if upstream is not None:
        reply = await exchange(upstream, message)
        if reply is not None:
            return upstream, reply
        upstream[1].close()
    upstream = await asyncio.open_connection('127.0.0.1', port)
    return upstream, await exchange(upstream, message)
