"""A second, independent reader and maker of locked backup files, for tests.

Reads one JSON object on standard input (the password never goes on a
command line): {"password", "text"} to open a "QVK1:" file and print the
content's JSON text as it was encrypted, or {"password", "content"} to lock
a content JSON text and print the file text.
"""
import base64
import json
import os
import sys

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC

MARKER = "QVK1:"


def key_of(password, salt):
    kdf = PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=salt, iterations=210000)
    return kdf.derive(password.encode("utf-8"))


def open_file(password, text):
    if not text.startswith(MARKER):
        raise SystemExit("not a locked backup")
    box = json.loads(text[len(MARKER):])
    salt, iv, data = (base64.b64decode(box[k], validate=True) for k in ("salt", "iv", "data"))
    return AESGCM(key_of(password, salt)).decrypt(iv, data, None).decode("utf-8")


def lock(password, content):
    salt, iv = os.urandom(16), os.urandom(12)
    data = AESGCM(key_of(password, salt)).encrypt(iv, content.encode("utf-8"), None)
    box = {k: base64.b64encode(v).decode("ascii") for k, v in (("salt", salt), ("iv", iv), ("data", data))}
    return MARKER + json.dumps(box, separators=(",", ":"))


def main():
    request = json.loads(sys.stdin.read())
    if "text" in request:
        sys.stdout.write(open_file(request["password"], request["text"]))
    else:
        sys.stdout.write(lock(request["password"], request["content"]))


main()
