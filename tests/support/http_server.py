"""A web server on loopback with scripted replies.

usage: http_server.py FILES NOTES [CERTIFICATE KEY]

It prints its port, and appends each request to NOTES/requests. The first name of a path says how to answer with the
file that its last name names:

    /file/NAME      as it is
    /gzip/NAME      compressed
    /gzip-cut/NAME  with half of the compressed stream, announced as all of it
    /gzip-none/NAME with nothing of it, and no length
    /head-cut/NAME  with a part of the headers
    /trailer/NAME   in chunks, with a header after them
    /cut/NAME       only half of what was announced
    /flaky/NAME     cut the first time, whole afterwards
    /stall/NAME     not at all
    /404/NAME       with that status and an error page, likewise any other number
    /moved/NAME     with a redirect to /file/NAME
    /local/NAME     with a redirect to the file on the disk
"""

import gzip
import http.server
import pathlib
import ssl
import sys
import threading

FILES, NOTES = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
RAW = {
    "gzip-none": b"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n",
    "head-cut": b"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nServer: x\r\n",
    "trailer": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nBODY\r\n0\r\nAfter: x\r\n\r\n",
}
seen = set()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        form = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode()
        with open(NOTES / "requests", "a") as requests:
            print(*filter(None, [self.command, self.path, self.headers["Content-Type"], form]), file=requests)

        names = self.path.split("?")[0].split("/")
        how, file = names[1], FILES / names[-1]
        body = file.read_bytes() if file.is_file() else b"no such file here"
        if how == "stall":
            threading.Event().wait()
        elif how.isdigit():
            self.answer(int(how), b"an error page")
        elif how in ("moved", "local"):
            self.answer(302, b"moved", {"Location": f"/file/{file.name}" if how == "moved" else file.as_uri()})
        elif how in RAW:
            self.wfile.write(RAW[how].replace(b"BODY", b"%x\r\n%s" % (len(body), body)))
        elif how.startswith("gzip"):
            stream = gzip.compress(body)
            self.answer(200, stream if how == "gzip" else stream[: len(stream) // 2], {"Content-Encoding": "gzip"})
        elif how == "cut" or (how == "flaky" and self.path not in seen):
            seen.add(self.path)
            self.answer(200, body[: len(body) // 2], {"Content-Length": len(body)})
        else:
            self.answer(200, body)

    do_POST = do_GET

    def answer(self, status, body, headers=None):
        self.send_response(status)
        for name, value in {"Content-Length": len(body), **(headers or {})}.items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, *_):
        """Clients hang up on purpose here."""


server = Server(("127.0.0.1", 0), Handler)
if len(sys.argv) > 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_port, flush=True)
server.serve_forever()
