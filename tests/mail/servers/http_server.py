#!/usr/bin/python3
"""HTTP server for the online check of the mail tests.

It listens on 127.0.0.1, prints its port on the first line of stdout once it
accepts connections, answers every GET with the status given by --status and
ends when its stdin reaches end of file. With --log, each request's method and
path are appended to that file before the answer goes out.
"""

import argparse
import http.server
import os
import sys
import threading


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--status", type=int, default=200)
    p.add_argument("--log")
    options = p.parse_args()

    class Handler(http.server.BaseHTTPRequestHandler):
        def answer(self, with_body):
            if options.log:
                with open(options.log, "a", encoding="utf-8") as f:
                    f.write("%s %s\n" % (self.command, self.path))
            body = b"<html><body>probe</body></html>\n"
            self.send_response(options.status)
            if 300 <= options.status < 400:
                self.send_header("Location", "http://127.0.0.1:1/elsewhere")
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if with_body:
                self.wfile.write(body)

        def do_GET(self):
            self.answer(True)

        def do_HEAD(self):
            self.answer(False)

        def log_message(self, format, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), Handler)
    server.daemon_threads = True

    def watch_stdin():
        while os.read(sys.stdin.fileno(), 4096):
            pass
        server.shutdown()

    threading.Thread(target=watch_stdin, daemon=True).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
