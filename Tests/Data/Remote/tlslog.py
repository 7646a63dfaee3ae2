#!/usr/bin/env python3
"""A loopback server that writes down every byte it receives, to see what a
client sends before the user has trusted the server's certificate.
  tlslog.py https PORT CERT KEY LOG [TO]  TLS from the first byte; each
                                      request is answered 401 unless it
                                      carries the log-on anna:secret, then
                                      200 with a small body (or, given the
                                      port TO, 302 to the same path over
                                      plain http on TO)
  tlslog.py http PORT CERT KEY LOG    the same without TLS (CERT unused)
  tlslog.py ftps PORT CERT KEY LOG    FTP with explicit TLS (AUTH TLS); only
                                      the password "secret" is accepted, and
                                      files are missing
  tlslog.py ftp PORT CERT KEY LOG     FTP that knows no TLS: AUTH is refused
  tlslog.py proxy PORT CERT KEY LOG   an http proxy that tunnels CONNECT to
                                      its target and refuses any other
                                      request (CERT unused)
Each connection's bytes are appended to LOG as they arrive (after TLS, the
decrypted bytes), plain commands before AUTH TLS included; beside LOG,
plain.log holds the bytes that came outside TLS, tls.log those inside, and
events.log a line for each connection and each TLS handshake, done or
broken off."""
import base64
import os
import signal
import socket
import ssl
import sys
import threading

mode, port, cert, key, log_path = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
redirect = int(sys.argv[6]) if len(sys.argv) > 6 and sys.argv[6] else 0
folder = os.path.dirname(log_path)
lock = threading.Lock()
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
if mode not in ('http', 'proxy'):
    context.load_cert_chain(cert, key)


def append(name, data):
    with open(os.path.join(folder, name) if name else log_path, 'ab') as log:
        log.write(data)


def note(data, secure):
    with lock:
        append(None, data)
        append('tls.log' if secure else 'plain.log', data)


def event(text):
    with lock:
        append('events.log', text.encode() + b'\n')


def receive(conn):
    data = conn.recv(65536)
    if data:
        note(data, isinstance(conn, ssl.SSLSocket))
    return data


def start_tls(raw):
    try:
        conn = context.wrap_socket(raw, server_side=True)
    except (OSError, ssl.SSLError) as error:
        event('handshake broken off: %s' % (getattr(error, 'reason', None) or error))
        raise
    event('handshake done')
    return conn


def serve_http(conn):
    if mode == 'https':
        conn = start_tls(conn)
    pending = b''
    while True:
        while b'\r\n\r\n' not in pending:
            data = receive(conn)
            if not data:
                return
            pending += data
        head, pending = pending.split(b'\r\n\r\n', 1)
        length = 0
        for line in head.split(b'\r\n')[1:]:
            name, _, value = line.partition(b':')
            if name.strip().lower() == b'content-length':
                length = int(value.strip())
        while len(pending) < length:
            data = receive(conn)
            if not data:
                return
            pending += data
        pending = pending[length:]
        path = head.split(b'\r\n')[0].split(b' ')[1] if b' ' in head else b'/'
        if b'\r\nauthorization: basic ' + base64.b64encode(b'anna:secret').lower() not in head.lower():
            conn.sendall(b'HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm="log"\r\n'
                         b'Content-Length: 0\r\n\r\n')
        elif redirect:
            conn.sendall(b'HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:%d%s\r\nContent-Length: 0\r\n\r\n' %
                         (redirect, path))
        else:
            body = b'<logged-on/>'
            conn.sendall(b'HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n' % len(body) + body)


def serve_ftp(conn):
    conn.sendall(b'220 Logging server\r\n')
    pending = b''
    while True:
        while b'\n' not in pending:
            data = receive(conn)
            if not data:
                return
            pending += data
        line, pending = pending.split(b'\n', 1)
        verb = line.strip().split(b' ')[0].upper()
        if verb == b'AUTH' and mode == 'ftps':
            conn.sendall(b'234 Go ahead\r\n')
            conn = start_tls(conn)
            continue
        answer = {b'USER': b'331 Password?', b'PASS': b'230 In', b'PBSZ': b'200 PBSZ=0', b'PROT': b'200 P',
                  b'PWD': b'257 "/"', b'CWD': b'250 OK', b'TYPE': b'200 OK', b'QUIT': b'221 Bye',
                  b'AUTH': b'502 No TLS here'}.get(verb, b'550 No such file')
        if verb == b'PASS' and line.strip() != b'PASS secret':
            answer = b'530 Login incorrect'
        conn.sendall(answer + b'\r\n')
        if verb == b'QUIT':
            return


def serve_proxy(conn):
    pending = b''
    while b'\r\n\r\n' not in pending:
        data = receive(conn)
        if not data:
            return
        pending += data
    head, rest = pending.split(b'\r\n\r\n', 1)
    words = head.split(b' ')
    if words[0].upper() != b'CONNECT' or len(words) < 2:
        conn.sendall(b'HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n')
        return
    host, _, target = words[1].rpartition(b':')
    upstream = socket.create_connection((host.decode(), int(target)))
    event('tunnel to %s' % words[1].decode())
    conn.sendall(b'HTTP/1.1 200 Connection established\r\n\r\n')

    def down():
        try:
            while data := upstream.recv(65536):
                conn.sendall(data)
        except OSError:
            pass
        finally:
            conn.close()
    threading.Thread(target=down, daemon=True).start()
    try:
        if rest:
            note(rest, False)
            upstream.sendall(rest)
        while data := receive(conn):
            upstream.sendall(data)
    finally:
        upstream.close()


def serve(conn):
    event('connected')
    try:
        {'proxy': serve_proxy}.get(mode, serve_http if mode.startswith('http') else serve_ftp)(conn)
    except (OSError, ssl.SSLError):
        pass
    finally:
        conn.close()


# Stopped by its PID: a clean end, as the other servers end.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(('127.0.0.1', port))
listener.listen(16)
for name in (None, 'plain.log', 'tls.log', 'events.log'):
    append(name, b'')
while True:
    client, _ = listener.accept()
    threading.Thread(target=serve, args=(client,), daemon=True).start()
