#!/usr/bin/python3
"""A scripted SQL Server peer on 127.0.0.1 for the SQL Server back end's wire tests.

Speaks enough TDS 7.x for FreeTDS: PRELOGIN (no encryption), LOGIN7, SQL batches, RPC requests
(sp_executesql, sp_prepexec, sp_prepare, sp_execute, sp_unprepare; a server cursor, which QODBC
opens for its own session setting, gets an empty answer), transaction manager requests and
attention (cancel). What a statement gets back comes from a script; every request is logged.

    tds_peer.py SCRIPT LOG [PORT]

prints the port it listens on (PORT, or one of the system's choosing) and serves until killed.

SCRIPT is a JSON object:
    {"password": "pw",                      (optional) the only password accepted
     "rules": [{"match": "text", "once": false, "reply": [ACTION, ...]}, ...]}
The first rule whose "match" occurs in the statement text (letter case ignored) answers it; a
rule with "once" answers one time only. A statement no rule matches gets an empty DONE.
ACTIONs, in order:
    {"rows": {"columns": [[NAME, TYPE], ...], "rows": [[VALUE, ...], ...]}}
         TYPE: int, bigint, float, bit, datetime ("yyyy-MM-dd hh:mm:ss[.zzz]"), nvarchar;
         a VALUE of null is NULL
    {"count": N}                       a statement that changed N rows
    {"error": {"number": N, "message": TEXT, "class": 16}}   a failed statement
    {"delay": SECONDS}                 wait (a cancel from the client ends the reply at once)
    {"drop": true}                     close the connection without a reply

LOG gets one JSON object a line: {"event": "prelogin", "encryption"},
{"event": "login", "user", "password", "database", "tds_version"}, {"event": "batch", "sql"}, {"event": "rpc", "proc", "sql", "params"},
{"event": "tm", "request"}, {"event": "attention"}, {"event": "disconnect"}.
"""
import datetime
import json
import select
import socket
import socketserver
import struct
import sys
import threading
import time

PRELOGIN, LOGIN7, SQL_BATCH, RPC, ATTENTION, TRANSACTION = 0x12, 0x10, 0x01, 0x03, 0x06, 0x0E
REPLY = 0x04

DONE_MORE, DONE_ERROR, DONE_COUNT, DONE_ATTN = 0x01, 0x02, 0x10, 0x20
COLLATION = bytes([0x12, 0x04, 0xD0, 0x00, 0x00])  # Korean_Wansung_CI_AS
RPC_NAMES = {1: "sp_cursor", 2: "sp_cursoropen", 7: "sp_cursorfetch", 9: "sp_cursorclose",
             10: "sp_executesql", 11: "sp_prepare", 12: "sp_execute", 13: "sp_prepexec",
             15: "sp_unprepare"}


class Dropped(Exception):
    pass


def ucs2(text):
    return text.encode("utf-16-le")


def b_varchar(text):
    return bytes([len(text)]) + ucs2(text)


def us_varchar(text):
    return struct.pack("<H", len(text)) + ucs2(text)


def token_done(kind, status, count=0):
    return bytes([kind]) + struct.pack("<HHQ", status, 0xC1, count)


def token_envchange(kind, new, old):
    body = bytes([kind]) + new + old
    return b"\xE3" + struct.pack("<H", len(body)) + body


def token_message(token, number, message, klass, state=1):
    body = (struct.pack("<iBB", number, state, klass) + us_varchar(message) +
            b_varchar("tds_peer") + b_varchar("") + struct.pack("<i", 1))
    return bytes([token]) + struct.pack("<H", len(body)) + body


# ---- values ------------------------------------------------------------------------------------

COLUMN_TYPES = {
    # name: (TYPE_INFO, encoder of a non-NULL value, NULL)
    "int": (b"\x26\x04", lambda v: b"\x04" + struct.pack("<i", int(v)), b"\x00"),
    "bigint": (b"\x26\x08", lambda v: b"\x08" + struct.pack("<q", int(v)), b"\x00"),
    "float": (b"\x6D\x08", lambda v: b"\x08" + struct.pack("<d", float(v)), b"\x00"),
    "bit": (b"\x68\x01", lambda v: b"\x01" + bytes([1 if v else 0]), b"\x00"),
    "datetime": (b"\x6F\x08", lambda v: b"\x08" + encode_datetime(v), b"\x00"),
    "nvarchar": (b"\xE7" + struct.pack("<H", 8000) + COLLATION,
                 lambda v: struct.pack("<H", len(ucs2(str(v)))) + ucs2(str(v)), b"\xFF\xFF"),
}

EPOCH = datetime.datetime(1900, 1, 1)


def encode_datetime(text):
    fmt = "%Y-%m-%d %H:%M:%S.%f" if "." in text else "%Y-%m-%d %H:%M:%S"
    moment = datetime.datetime.strptime(text, fmt)
    delta = moment - EPOCH
    seconds = delta.seconds + delta.microseconds / 1e6
    return struct.pack("<iI", delta.days, round(seconds * 300))


def decode_datetime(data):
    days, ticks = struct.unpack("<iI", data)
    moment = EPOCH + datetime.timedelta(days=days, milliseconds=round(ticks * 10 / 3))
    return moment.isoformat(sep=" ")


class Reader:
    def __init__(self, data, pos=0):
        self.data, self.pos = data, pos

    def take(self, n):
        chunk = self.data[self.pos:self.pos + n]
        if len(chunk) < n:
            raise ValueError("short TDS message")
        self.pos += n
        return chunk

    def unpack(self, fmt):
        return struct.unpack(fmt, self.take(struct.calcsize(fmt)))[0]

    def at_end(self):
        return self.pos >= len(self.data)


FIXED_SIZES = {0x1F: 0, 0x30: 1, 0x32: 1, 0x34: 2, 0x38: 4, 0x3A: 4, 0x3B: 4, 0x3C: 8,
               0x3D: 8, 0x3E: 8, 0x7A: 4, 0x7F: 8}


def read_plp(r):
    total = r.unpack("<Q")
    if total == 0xFFFFFFFFFFFFFFFF:
        return None
    parts = []
    while True:
        size = r.unpack("<I")
        if size == 0:
            return b"".join(parts)
        parts.append(r.take(size))


def read_param_value(r):
    """TYPE_INFO and value of one RPC parameter: (type byte, Python value)."""
    kind = r.unpack("B")
    if kind in FIXED_SIZES:
        raw = r.take(FIXED_SIZES[kind])
        if kind == 0x1F:
            return kind, None
        if kind in (0x3B, 0x3E):
            return kind, struct.unpack("<f" if kind == 0x3B else "<d", raw)[0]
        if kind == 0x3D:
            return kind, decode_datetime(raw)
        return kind, int.from_bytes(raw, "little", signed=kind != 0x30)
    if kind in (0x26, 0x68, 0x6D, 0x6E, 0x6F, 0x24):
        r.unpack("B")
        size = r.unpack("B")
        raw = r.take(size)
        if size == 0:
            return kind, None
        if kind == 0x6D:
            return kind, struct.unpack("<f" if size == 4 else "<d", raw)[0]
        if kind == 0x68:
            return kind, raw != b"\x00"
        if kind == 0x6F and size == 8:
            return kind, decode_datetime(raw)
        if kind == 0x26:
            return kind, int.from_bytes(raw, "little", signed=True)
        return kind, raw.hex()
    if kind in (0x6A, 0x6C):
        r.take(3)
        size = r.unpack("B")
        raw = r.take(size)
        return kind, None if size == 0 else raw.hex()
    if kind == 0x28:
        size = r.unpack("B")
        return kind, None if size == 0 else r.take(size).hex()
    if kind in (0x29, 0x2A, 0x2B):
        r.unpack("B")
        size = r.unpack("B")
        return kind, None if size == 0 else r.take(size).hex()
    if kind in (0xA7, 0xAF, 0xE7, 0xEF, 0xA5, 0xAD):
        max_size = r.unpack("<H")
        if kind in (0xA7, 0xAF, 0xE7, 0xEF):
            r.take(5)
        if max_size == 0xFFFF:
            raw = read_plp(r)
        else:
            size = r.unpack("<H")
            raw = None if size == 0xFFFF else r.take(size)
        return kind, text_of(kind, raw)
    if kind in (0x23, 0x63, 0x22):
        r.unpack("<I")
        if kind != 0x22:
            r.take(5)
        size = r.unpack("<I")
        raw = None if size == 0xFFFFFFFF else r.take(size)
        return kind, text_of(kind, raw)
    raise ValueError("parameter type 0x%02X not understood" % kind)


def text_of(kind, raw):
    if raw is None:
        return None
    if kind in (0xE7, 0xEF, 0x63):
        return raw.decode("utf-16-le")
    if kind in (0xA7, 0xAF, 0x23):
        return raw.decode("utf-8", "replace")
    return raw.hex()


def skip_all_headers(data):
    return struct.unpack("<I", data[:4])[0] if len(data) >= 4 else 0


def parse_rpc(data):
    r = Reader(data, skip_all_headers(data))
    size = r.unpack("<H")
    if size == 0xFFFF:
        proc_id = r.unpack("<H")
        proc = RPC_NAMES.get(proc_id, "proc#%d" % proc_id)
    else:
        proc = r.take(size * 2).decode("utf-16-le")
    r.unpack("<H")  # option flags
    params = []
    while not r.at_end():
        name_size = r.unpack("B")
        if name_size in (0x80, 0xFF):
            break  # a second RPC in the same message: not sent by the driver
        name = r.take(name_size * 2).decode("utf-16-le")
        status = r.unpack("B")
        kind, value = read_param_value(r)
        params.append({"name": name, "output": bool(status & 1), "type": kind, "value": value})
    return proc, params


def statement_of(proc, params):
    """The statement text an RPC carries, and the parameter values the caller bound."""
    values = [p for p in params if p["name"] not in ("@handle", "@stmt", "@params")]
    if proc == "sp_executesql" and params:
        return params[0]["value"] or "", params[2:]
    if proc in ("sp_prepexec", "sp_prepare") and len(params) >= 3:
        return params[2]["value"] or "", params[3:] if proc == "sp_prepexec" else []
    if proc == "sp_cursoropen" and len(params) >= 2:
        return params[1]["value"] or "", []
    return "", values


# ---- script ------------------------------------------------------------------------------------

class Script:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            script = json.load(f)
        self.password = script.get("password")
        self.rules = script.get("rules", [])
        self.lock = threading.Lock()

    def reply_for(self, sql):
        with self.lock:
            for rule in self.rules:
                if rule.get("used"):
                    continue
                if rule["match"].lower() in sql.lower():
                    if rule.get("once"):
                        rule["used"] = True
                    return rule["reply"]
        return []


class Log:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()

    def write(self, **event):
        with self.lock, open(self.path, "a", encoding="utf-8") as f:
            f.write(json.dumps(event, ensure_ascii=False) + "\n")


# ---- connection --------------------------------------------------------------------------------

class Session(socketserver.BaseRequestHandler):
    script = None
    log = None

    def setup(self):
        self.sock = self.request
        self.packet_size = 4096
        self.handles = {}
        self.transaction = 0

    def read_exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise Dropped()
            data += chunk
        return data

    def read_message(self):
        """One client message (all its packets): (type, payload)."""
        payload = b""
        while True:
            header = self.read_exact(8)
            kind, status, length = struct.unpack(">BBH", header[:4])
            payload += self.read_exact(length - 8)
            if status & 0x01:
                return kind, payload

    def send(self, payload, kind=REPLY, last=True):
        """One reply message, or (last=False) the next part of one not finished yet."""
        room = self.packet_size - 8
        chunks = [payload[i:i + room] for i in range(0, len(payload), room)] or [b""]
        for n, chunk in enumerate(chunks):
            end = last and n == len(chunks) - 1
            header = struct.pack(">BBHHBB", kind, 1 if end else 0, len(chunk) + 8, 0,
                                 (n + 1) % 256, 0)
            self.sock.sendall(header + chunk)

    def handle(self):
        try:
            while True:
                kind, payload = self.read_message()
                if kind == PRELOGIN:
                    self.prelogin(payload)
                elif kind == LOGIN7:
                    if not self.login(payload):
                        return
                elif kind == SQL_BATCH:
                    sql = payload[skip_all_headers(payload):].decode("utf-16-le")
                    self.log.write(event="batch", sql=sql)
                    self.answer(self.script.reply_for(sql), in_proc=False)
                elif kind == RPC:
                    self.rpc(payload)
                elif kind == TRANSACTION:
                    self.transaction_request(payload)
                elif kind == ATTENTION:
                    self.log.write(event="attention")
                    self.send(token_done(0xFD, DONE_ATTN))
        except (Dropped, ConnectionError, OSError):
            pass
        finally:
            self.log.write(event="disconnect")

    def prelogin(self, data):
        # The client's ENCRYPTION option: 0 = login only if the server can, 1 = everything,
        # 2 = nothing. This peer encrypts nothing, so a client that requires it gives up.
        at = 0
        while at + 5 <= len(data) and data[at] != 0xFF:
            option, offset, length = struct.unpack(">BHH", data[at:at + 5])
            if option == 0x01 and length == 1 and offset < len(data):
                self.log.write(event="prelogin", encryption=data[offset])
            at += 5
        options = [(0x00, bytes([16, 0, 0x10, 0x00, 0, 0])),  # VERSION 16.0.4096
                   (0x01, b"\x02"),                            # ENCRYPTION: not supported
                   (0x02, b"\x00"),                            # INSTOPT
                   (0x03, b""),                                # THREADID
                   (0x04, b"\x00")]                            # MARS off
        offset = len(options) * 5 + 1
        head, body = b"", b""
        for option, value in options:
            head += struct.pack(">BHH", option, offset + len(body), len(value))
            body += value
        self.send(head + b"\xFF" + body)

    def login(self, data):
        def text_at(field, obfuscated=False):
            offset, count = struct.unpack("<HH", data[36 + 4 * field:40 + 4 * field])
            raw = bytearray(data[offset:offset + 2 * count])
            if obfuscated:
                for i, b in enumerate(raw):
                    b ^= 0xA5
                    raw[i] = ((b << 4) & 0xF0) | (b >> 4)
            return raw.decode("utf-16-le")

        tds_version = struct.unpack("<I", data[4:8])[0]
        self.packet_size = max(512, min(struct.unpack("<I", data[8:12])[0] or 4096, 32767))
        user, password, database = text_at(1), text_at(2, True), text_at(8)
        self.log.write(event="login", user=user, password=password, database=database,
                       tds_version="%08X" % tds_version)
        if self.script.password is not None and password != self.script.password:
            self.send(token_message(0xAA, 18456, "Login failed for user '%s'." % user, 14) +
                      token_done(0xFD, DONE_ERROR))
            return False
        version = struct.pack(">I", tds_version if tds_version >= 0x72090002 else 0x74000004)
        ack_body = b"\x01" + version + b_varchar("Microsoft SQL Server") + bytes([16, 0, 0x10, 0])
        size = str(self.packet_size)
        reply = (token_envchange(1, b_varchar(database or "master"), b_varchar("master")) +
                 token_envchange(7, bytes([5]) + COLLATION, b"\x00") +
                 b"\xAD" + struct.pack("<H", len(ack_body)) + ack_body +
                 token_envchange(4, b_varchar(size), b_varchar(size)) +
                 token_done(0xFD, 0))
        self.send(reply)
        return True

    def rpc(self, payload):
        proc, params = parse_rpc(payload)
        sql, values = statement_of(proc, params)
        if proc == "sp_execute" and params:
            sql = self.handles.get(params[0]["value"], "")
            values = params[1:]
        self.log.write(event="rpc", proc=proc, sql=sql,
                       params=[{"name": p["name"], "value": p["value"]} for p in values])
        handle_token = b""
        if proc in ("sp_prepexec", "sp_prepare"):
            handle = len(self.handles) + 1
            self.handles[handle] = sql
            # RETURNVALUE: ordinal, name, status, user type, flags, INTN(4) type and value
            handle_token = b"\xAC" + struct.pack("<H", 0) + b_varchar("") + b"\x01" + \
                struct.pack("<IH", 0, 0) + b"\x26\x04\x04" + struct.pack("<i", handle)
        # Server cursors (the driver opens one for a scrollable query: QODBC's own session
        # setting) and the handle-only calls get an empty answer.
        scripted = proc in ("sp_executesql", "sp_prepexec", "sp_execute")
        reply = self.script.reply_for(sql) if scripted else []
        self.answer(reply, in_proc=True, handle=handle_token)

    def transaction_request(self, payload):
        r = Reader(payload, skip_all_headers(payload))
        request = r.unpack("<H")
        names = {5: "begin", 7: "commit", 8: "rollback"}
        self.log.write(event="tm", request=names.get(request, str(request)))
        if request == 5:
            self.transaction += 1
            tokens = token_envchange(8, b"\x08" + struct.pack("<Q", self.transaction), b"\x00")
        elif request in (7, 8):
            tokens = token_envchange(9 if request == 7 else 10, b"\x00",
                                     b"\x08" + struct.pack("<Q", self.transaction))
        else:
            tokens = b""
        self.send(tokens + token_done(0xFD, 0))

    def cancelled_during(self, seconds):
        """Waits; True when the client sent an attention meanwhile (answered here)."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return False
            readable, _, _ = select.select([self.sock], [], [], left)
            if readable:
                kind, _ = self.read_message()
                if kind == ATTENTION:
                    self.log.write(event="attention")
                    self.send(token_done(0xFD, DONE_ATTN))
                    return True

    def answer(self, actions, in_proc, handle=b""):
        """Sends the tokens of the actions. What is ready goes out (as packets of an unfinished
        message) before a delay or a drop, so the client can read the rows before them."""
        done_kind = 0xFF if in_proc else 0xFD  # DONEINPROC inside a procedure call
        out = bytearray()
        pending = None  # the DONE of the last statement: final unless more follows
        failed = False

        def settle(more):
            nonlocal pending
            if pending is not None:
                status, count = pending
                out.extend(token_done(done_kind, status | (DONE_MORE if more else 0), count))
                pending = None

        def flush():
            settle(True)
            if out:
                self.send(bytes(out), last=False)
                out.clear()

        for action in actions:
            if "delay" in action:
                flush()
                if self.cancelled_during(float(action["delay"])):
                    return
            elif "drop" in action:
                flush()
                self.sock.shutdown(socket.SHUT_RDWR)
                self.sock.close()
                raise Dropped()
            else:
                settle(True)
                if "rows" in action:
                    out.extend(self.rows(action["rows"]))
                    pending = (DONE_COUNT, len(action["rows"]["rows"]))
                elif "count" in action:
                    pending = (DONE_COUNT, int(action["count"]))
                elif "error" in action:
                    e = action["error"]
                    failed = True
                    out.extend(token_message(0xAA, int(e.get("number", 50000)), e["message"],
                                             int(e.get("class", 16))))
                    pending = (DONE_ERROR, 0)
        if in_proc:
            settle(True)
            out.extend(b"\x79" + struct.pack("<i", -6 if failed else 0) + handle)
            out.extend(token_done(0xFE, DONE_ERROR if failed else 0))
        elif pending is None:
            out.extend(token_done(0xFD, 0))
        else:
            settle(False)
        self.send(bytes(out))

    @staticmethod
    def rows(result):
        columns = result["columns"]
        meta = b"\x81" + struct.pack("<H", len(columns))
        for name, kind in columns:
            meta += struct.pack("<IH", 0, 0x0001) + COLUMN_TYPES[kind][0] + b_varchar(name)
        body = b""
        for row in result["rows"]:
            body += b"\xD1"
            for (name, kind), value in zip(columns, row):
                _, encode, null = COLUMN_TYPES[kind]
                body += null if value is None else encode(value)
        return meta + body


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    script_path, log_path = sys.argv[1:3]
    port = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    Session.script = Script(script_path)
    Session.log = Log(log_path)
    server = Server(("127.0.0.1", port), Session)
    print(server.server_address[1], flush=True)
    server.serve_forever(poll_interval=0.2)


if __name__ == "__main__":
    main()
