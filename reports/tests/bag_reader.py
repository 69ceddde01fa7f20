#!/usr/bin/env python3
"""Reads an accountant's bag back with Python's own zipfile and csv modules.

Prints one JSON object: per file in the archive's order, its name, whether it
starts with a byte-order mark, whether every row ends with CR LF, and its
rows as the csv module parses them.
"""
import csv
import io
import json
import sys
import zipfile


def read(path):
    files = []
    with zipfile.ZipFile(path) as bag:
        if bag.testzip() is not None:
            raise SystemExit("bad CRC in " + bag.testzip())
        for info in bag.infolist():
            data = bag.read(info)
            text = data.decode("utf-8-sig")
            ends = text.count("\r\n")
            rows = list(csv.reader(io.StringIO(text, newline="")))
            files.append({
                "name": info.filename,
                "utf8Flag": bool(info.flag_bits & 0x800),
                "stored": info.compress_type == zipfile.ZIP_STORED,
                "bom": data.startswith(b"\xef\xbb\xbf"),
                "crlfRows": text.endswith("\r\n") and ends == len(rows) and "\n" not in text.replace("\r\n", ""),
                "rows": rows,
            })
    return files


if __name__ == "__main__":
    json.dump(read(sys.argv[1]), sys.stdout, ensure_ascii=False)
