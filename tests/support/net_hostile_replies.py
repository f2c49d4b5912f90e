"""Replies that misbehave, shared by the loopback servers: a trickle that never ends and a
flood of 1 GB. Each takes the request handler, the content type and what it repeats."""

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
