#!/usr/bin/env python3
"""Attacks on a real tolvenyx-scores on 127.0.0.1, each against a fresh server
with a throw-away SQLite store, and a table of what the server did.

  python3 bench/score_server_attacks.py SERVER-PROGRAM [SECONDS]

bench/score_server_attacks.sh runs it on the build; SECONDS (default 30) is
how long the slow clients hold on. wrk must be installed
(scripts/packages/bench.txt).
"""
import os
import re
import selectors
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

START_DEADLINE = 30.0


class Server:
    """One tolvenyx-scores process, started and waited for with deadlines."""

    def __init__(self, program, folder, options=()):
        self.out_path = os.path.join(folder, "server.out")
        self.db = os.path.join(folder, "scores.sqlite")
        with open(self.out_path, "wb") as out:
            self.process = subprocess.Popen(
                [program, "--port", "0", "--listen", "127.0.0.1", "--db", self.db, *options],
                stdout=out, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + START_DEADLINE
        self.port = None
        while time.monotonic() < deadline and self.process.poll() is None:
            with open(self.out_path, "rb") as out:
                found = re.search(rb"listening on 127\.0\.0\.1:(\d+), ", out.read())
            if found:
                self.port = int(found.group(1))
                break
            time.sleep(0.05)
        if self.port is None:
            self.stop()
            raise RuntimeError("the server did not start")

    def rss_kb(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def terminate_seconds(self):
        """Sends SIGTERM and returns how long the process took to end."""
        start = time.monotonic()
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return float("inf")
        return time.monotonic() - start

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def page_seconds(port, path="/", timeout=30.0):
    """One GET on a connection of its own; its time, or None when it failed."""
    start = time.monotonic()
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
            s.sendall(f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n".encode())
            data = b""
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    break
                data += chunk
    except OSError:
        return None
    if not data.startswith(b"HTTP/1.1 200"):
        return None
    return time.monotonic() - start


def slow_clients(program, folder, seconds):
    """500 connections from 50 addresses that send a byte every 3 s (and come
    back when dropped), while a normal client asks for the home page."""
    server = Server(program, folder)
    selector = selectors.DefaultSelector()
    held = {}
    addresses = [f"127.0.0.{10 + i}" for i in range(50)]

    def connect(source):
        s = socket.socket()
        s.setblocking(False)
        try:
            s.bind((source, 0))
            s.connect_ex(("127.0.0.1", server.port))
        except OSError:
            s.close()
            return
        held[s] = source
        selector.register(s, selectors.EVENT_READ)

    for source in addresses:
        for _ in range(10):
            connect(source)
    times, failures = [], [0]
    stop = threading.Event()

    def normal_client():
        while not stop.is_set():
            t = page_seconds(server.port)
            if t is None:
                failures[0] += 1
            else:
                times.append(t)
            stop.wait(0.5)

    visitor = threading.Thread(target=normal_client)
    visitor.start()
    end = time.monotonic() + seconds
    next_byte = time.monotonic()
    reconnects = 0
    while time.monotonic() < end:
        for key, _ in selector.select(timeout=0.2):
            s = key.fileobj
            try:
                gone = not s.recv(4096)
            except OSError:
                gone = True
            if gone:
                source = held.pop(s)
                selector.unregister(s)
                s.close()
                connect(source)
                reconnects += 1
        if time.monotonic() >= next_byte:
            next_byte += 3.0
            for s in list(held):
                try:
                    s.send(b"G" if s.fileno() >= 0 else b"")
                except OSError:
                    pass
    stop.set()
    visitor.join()
    open_now = len(held)
    term = server.terminate_seconds()
    for s in held:
        s.close()
    times.sort()
    return [
        ("slow clients: connections held / came back after a drop", f"{open_now} / {reconnects}"),
        ("slow clients: normal page, median / worst",
         f"{times[len(times) // 2] * 1000:.1f} ms / {times[-1] * 1000:.1f} ms" if times else "none"),
        ("slow clients: normal pages answered / failed", f"{len(times)} / {failures[0]}"),
        ("slow clients: SIGTERM to exit", f"{term:.3f} s"),
    ]


def header_flood(program, folder):
    """100 MB of header lines on one connection."""
    server = Server(program, folder)
    page_seconds(server.port)  # the server has answered once: its resting size
    before = server.rss_kb()
    peak = before
    sent = 0
    answer = b""
    with socket.create_connection(("127.0.0.1", server.port), timeout=10) as s:
        line = b"X-Pad: " + b"a" * 1000 + b"\r\n"
        try:
            s.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n")
            while sent < 100 * 1024 * 1024:
                s.sendall(line * 64)
                sent += len(line) * 64
                if sent % (1024 * 1024) < len(line) * 64:
                    peak = max(peak, server.rss_kb())
        except OSError:
            pass
        try:
            answer = s.recv(200)
        except OSError:
            pass
    peak = max(peak, server.rss_kb())
    status = answer.split(b"\r\n", 1)[0].decode(errors="replace") or "connection closed"
    server.stop()
    return [
        ("100 MB of headers: bytes taken before the server refused", f"{sent / 1024:.0f} KB"),
        ("100 MB of headers: answer", status),
        ("100 MB of headers: resident memory growth", f"{(peak - before) / 1024:.2f} MB"),
    ]


def wrk(port, connections, seconds=10):
    command = ["wrk", f"-t{min(2, connections)}", f"-c{connections}", f"-d{seconds}s", "--latency",
               f"http://127.0.0.1:{port}/scores.json"]
    output = subprocess.run(command, capture_output=True, text=True, timeout=seconds + 60).stdout
    rate = re.search(r"Requests/sec:\s+([\d.]+)", output)
    p99 = re.search(r"99%\s+([\d.]+)(us|ms|s)", output)
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", output)
    p99_ms = None
    if p99:
        p99_ms = float(p99.group(1)) * {"us": 0.001, "ms": 1.0, "s": 1000.0}[p99.group(2)]
    return (float(rate.group(1)) if rate else 0.0), p99_ms, (int(errors.group(1)) if errors else 0)


def scores_json(program, folder):
    """/scores.json of a full table under wrk, one keep-alive connection and 64."""
    server = Server(program, folder, ["--flood-limit", "0", "--connections-per-address", "0"])
    with sqlite3.connect(server.db, timeout=30) as db:
        db.executemany("INSERT INTO scores (name, country, score, created) VALUES (?, ?, ?, ?)",
                       [(f"Player{i}", "Chile", 1000 + i, 1_800_000_000 + i) for i in range(100)])
    one_rate, _, one_errors = wrk(server.port, 1)
    many_rate, many_p99, many_errors = wrk(server.port, 64)
    server.stop()
    return [
        ("/scores.json, 1 keep-alive connection", f"{one_rate:.0f} requests/s ({one_errors} not 200)"),
        ("/scores.json, 64 connections",
         f"{many_rate:.0f} requests/s, p99 {many_p99:.2f} ms ({many_errors} not 200)"),
    ]


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
    rows = []
    for attack in (lambda f: slow_clients(program, f, seconds),
                   lambda f: header_flood(program, f),
                   lambda f: scores_json(program, f)):
        with tempfile.TemporaryDirectory(prefix="tolvenyx-attacks.") as folder:
            rows += attack(folder)
    width = max(len(name) for name, _ in rows)
    print(f"{'attack':<{width}}  result")
    for name, value in rows:
        print(f"{name:<{width}}  {value}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
