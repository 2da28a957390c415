#!/usr/bin/python3
"""Recomputes every AuditLog row's hash of an embedded database, independently of the console.

    audit_hash.py DATABASE

For each owner, in No order: PrevHash must be the owner's previous RowHash (64 '0' for the first),
and RowHash must be SHA-256 over the UTF-16LE bytes of the chained fields joined by U+001F
(numbers in decimal, NULL as empty text), in upper-case hexadecimal. Prints "ok N" (N rows), or
the first row that differs and exits 1.
"""
import hashlib
import sqlite3
import sys

FIELDS = ["PrevHash", "MasterID", "EventTime", "UserID", "LoginID", "PCName", "Action",
          "ControllerID", "Target", "OldValue", "NewValue"]


def text(name, value):
    if value is None:
        return ""
    if name == "EventTime":
        return value[:19]  # stored as 'yyyy-MM-dd hh:mm:ss.zzz'
    return str(value)


def main():
    db = sqlite3.connect(sys.argv[1])
    db.row_factory = sqlite3.Row
    last = {}
    count = 0
    for row in db.execute("SELECT * FROM AuditLog ORDER BY No"):
        owner = row["MasterID"]
        expected_prev = last.get(owner, "0" * 64)
        joined = "\x1f".join(text(name, row[name]) for name in FIELDS)
        digest = hashlib.sha256(joined.encode("utf-16-le")).hexdigest().upper()
        if row["PrevHash"] != expected_prev or row["RowHash"] != digest:
            print("row %d: prev %s hash %s, computed %s" %
                  (row["No"], row["PrevHash"], row["RowHash"], digest))
            return 1
        last[owner] = digest
        count += 1
    print("ok %d" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
