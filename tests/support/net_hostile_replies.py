"""Replies that misbehave, shared by the loopback servers: a trickle that never ends, a
flood of 1 GB, a header line that never ends, header lines that never end, a reply that is no HTTP and
a body cut into malformed chunks. Each takes
the request handler (and the content type and what it repeats, where it sends a body)."""

import time

FLOOD_SIZE = 1 << 30


def trickle(handler, content_type, byte):
    """A reply that never ends: one byte every 0.2 s."""
    handler.send_response(200)
    handler.send_header("Content-Type", content_type)
    handler.send_header("Content-Length", "1000000")
    handler.end_headers()
    try:
        while True:
            handler.wfile.write(byte)
            handler.wfile.flush()
            time.sleep(0.2)
    except OSError:
        pass


def flood(handler, content_type, chunk):
    """A reply of 1 GB, sent as fast as the client takes it."""
    handler.send_response(200)
    handler.send_header("Content-Type", content_type)
    handler.send_header("Content-Length", str(FLOOD_SIZE))
    handler.end_headers()
    try:
        for _ in range(FLOOD_SIZE // len(chunk)):
            handler.wfile.write(chunk)
    except OSError:
        pass


def _raw(handler, pieces):
    """Writes the pieces as they are, past the server's own reply logic, and ends the connection."""
    try:
        for piece in pieces:
            handler.wfile.write(piece)
        handler.wfile.flush()
    except OSError:
        pass
    handler.close_connection = True


def endless_header(handler):
    """A status line, then one header line of 1 MB that never ends."""
    _raw(handler, [b"HTTP/1.1 200 OK\r\nX-Sem-Fim: "] + [b"a" * 16384] * 64)


def huge_headers(handler):
    """A status line, then 1 MB of complete header lines without the blank line that ends them."""
    _raw(handler, [b"HTTP/1.1 200 OK\r\n"] + [b"X-Enchimento-%d: %s\r\n" % (i, b"b" * 500) for i in range(2000)])


def not_http(handler):
    """A reply without an HTTP status line."""
    _raw(handler, [b"isto nao e uma resposta\r\n\r\n"])


def bad_chunks(handler):
    """A chunked body whose first chunk size is no hexadecimal number."""
    _raw(handler, [b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nZZ\r\nabc\r\n"])
