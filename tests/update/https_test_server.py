#!/usr/bin/env python3
"""Servers for the version check tests, on 127.0.0.1 with a free port printed as "PORT n".

  serve --cert C --key K --root DIR   HTTPS: files of DIR, plus
      /cut/NAME              announces the whole file, sends half of it, closes
      /slow/NAME             sends the file in 64 KiB pieces, one every 0.2 s
      /redirect-http/PATH    302 to http://<host>/PATH
      /redirect-https/PATH   302 to https://<host>/PATH
      /hops/N/PATH           a chain of N redirects (302) that ends at /PATH
      /unsized/NAME          the file without Content-Length, ended by a TLS close_notify
      /unsized-cut/NAME      half the file without Content-Length, then the TCP connection
                             closes without close_notify (a cut)
      /announce/LENGTH/NAME  announces LENGTH bytes, sends the file, closes
      /status/CODE/PATH      that status, with a body that reads like a version page
  proxy --log FILE                    HTTP CONNECT proxy: every host is 127.0.0.1;
                                      each CONNECT line is appended to FILE
"""
import argparse
import http.server
import os
import select
import socket
import socketserver
import ssl
import sys
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def _file(self, name):
        with open(os.path.join(self.directory, name), "rb") as f:
            return f.read()

    def _headers(self, length):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(length))
        self.end_headers()

    def do_GET(self):
        host = self.headers.get("Host", "127.0.0.1")
        for prefix in ("/redirect-http/", "/redirect-https/"):
            if self.path.startswith(prefix):
                scheme = "http" if prefix == "/redirect-http/" else "https"
                self.send_response(302)
                self.send_header("Location", "%s://%s/%s" % (scheme, host, self.path[len(prefix):]))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
        if self.path.startswith("/hops/"):
            _, _, hops, rest = self.path.split("/", 3)
            hops = int(hops)
            self.send_response(302)
            self.send_header("Location", "/hops/%d/%s" % (hops - 1, rest) if hops > 1 else "/" + rest)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        for prefix in ("/unsized/", "/unsized-cut/"):
            if self.path.startswith(prefix):
                body = self._file(self.path[len(prefix):])
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.end_headers()
                self.close_connection = True
                if prefix == "/unsized/":
                    self.wfile.write(body)
                    self.wfile.flush()
                    self.connection.settimeout(1)
                    try:
                        self.connection.unwrap()
                    except OSError:
                        pass
                else:
                    self.wfile.write(body[: len(body) // 2])
                    self.wfile.flush()
                self.connection.shutdown(socket.SHUT_RDWR)
                return
        if self.path.startswith("/announce/"):
            _, _, length, name = self.path.split("/", 3)
            body = self._file(name)
            self._headers(int(length))
            self.wfile.write(body)
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
            return
        if self.path.startswith("/status/"):
            body = b"Ver99.99 from an error page\n"
            self.send_response(int(self.path.split("/")[2]))
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if self.path.startswith("/cut/"):
            body = self._file(self.path[len("/cut/"):])
            self._headers(len(body))
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
            return
        if self.path.startswith("/slow/"):
            body = self._file(self.path[len("/slow/"):])
            self._headers(len(body))
            try:
                for at in range(0, len(body), 65536):
                    self.wfile.write(body[at : at + 65536])
                    self.wfile.flush()
                    time.sleep(0.2)
            except OSError:
                pass
            return
        super().do_GET()


class TlsServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def serve(args):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    handler = lambda *a, **k: Handler(*a, directory=args.root, **k)
    server = TlsServer(("127.0.0.1", 0), handler)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


class ProxyHandler(socketserver.StreamRequestHandler):
    def handle(self):
        request = self.rfile.readline().decode("latin-1").strip()
        while self.rfile.readline() not in (b"\r\n", b"\n", b""):
            pass
        with open(self.server.log, "a") as log:
            log.write(request + "\n")
        parts = request.split()
        if len(parts) < 2 or parts[0] != "CONNECT":
            self.wfile.write(b"HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n")
            return
        port = int(parts[1].rsplit(":", 1)[1])
        upstream = socket.create_connection(("127.0.0.1", port))
        self.wfile.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
        self.wfile.flush()
        sockets = [self.connection, upstream]
        while True:
            readable, _, _ = select.select(sockets, [], [], 30)
            if not readable:
                break
            for source in readable:
                data = source.recv(65536)
                if not data:
                    upstream.close()
                    return
                (upstream if source is self.connection else self.connection).sendall(data)


class ProxyServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def proxy(args):
    server = ProxyServer(("127.0.0.1", 0), ProxyHandler)
    server.log = args.log
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="mode", required=True)
    s = sub.add_parser("serve")
    s.add_argument("--cert", required=True)
    s.add_argument("--key", required=True)
    s.add_argument("--root", required=True)
    p = sub.add_parser("proxy")
    p.add_argument("--log", required=True)
    args = parser.parse_args()
    serve(args) if args.mode == "serve" else proxy(args)


if __name__ == "__main__":
    sys.exit(main())
