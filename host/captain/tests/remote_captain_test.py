"""The hub admits a captain only from a loopback address. The hub runs in a
network namespace with a LAN address; a device in a second namespace,
joined by a veth pair, presents the right code as captain and is refused,
while as a member it is admitted and relayed. Also: start_captain reports
the namespace's LAN address, and nothing in a namespace without a route.

    remote_captain_test.py QORVANA_HUB
"""
import base64
import os
import struct
import sys

from netns_lab import Lab, socket_in

CODE = "abc123"


def handshake(sock, address, role, pin):
    sock.settimeout(5)
    sock.connect((address, 4790))
    key = base64.b64encode(os.urandom(16)).decode()
    sock.sendall((f"GET /ws?role={role}&pin={pin} HTTP/1.1\r\nHost: {address}:4790\r\n"
                  f"Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                  f"Sec-WebSocket-Version: 13\r\n\r\n").encode())
    answer = b""
    while b"\r\n\r\n" not in answer:
        chunk = sock.recv(4096)
        if not chunk:
            break
        answer += chunk
    return answer


def send_text(sock, text):
    payload = text.encode()
    mask = os.urandom(4)
    assert len(payload) < 126
    sock.sendall(bytes([0x81, 0x80 | len(payload)]) + mask +
                 bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))


def read_exact(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            raise AssertionError("connection closed inside a frame")
        data += chunk
    return data


def read_text(sock):
    first, second = read_exact(sock, 2)
    assert first == 0x81, f"expected one final text frame, got {first:#x}"
    length = second & 0x7F
    if length == 126:
        length = struct.unpack(">H", read_exact(sock, 2))[0]
    elif length == 127:
        length = struct.unpack(">Q", read_exact(sock, 8))[0]
    return read_exact(sock, length).decode()


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main(hub_binary):
    with Lab("hub") as lab:
        shop = lab.namespace("shop")
        other = lab.namespace("other")
        lab.wire(shop, "192.168.78.1/24", other, "eth1", "192.168.78.2/24")

        hub = lab.run(shop, hub_binary, "--pin", CODE)
        first = hub.wait_line(10)
        check(first == '["http://192.168.78.1:4790"]', f"start_captain answered {first!r}")

        captain = socket_in(shop)
        answer = handshake(captain, "127.0.0.1", "captain", CODE)
        check(answer.startswith(b"HTTP/1.1 101 "), f"local captain not admitted: {answer!r}")

        for ns, via in ((other, "remote device"), (shop, "this PC's own LAN address")):
            remote = socket_in(ns)
            answer = handshake(remote, "192.168.78.1", "captain", CODE)
            check(answer == b"", f"captain from {via} got {answer!r} instead of a silent close")
            remote.close()

        member = socket_in(other)
        answer = handshake(member, "192.168.78.1", "member", CODE)
        check(answer.startswith(b"HTTP/1.1 101 "), f"remote member not admitted: {answer!r}")
        send_text(member, '{"t":"hello"}')
        captain.settimeout(5)
        got = read_text(captain)
        check(got == '{"from":"m1","m":{"t":"hello"}}', f"captain received {got!r}")
        member.close()
        got = read_text(captain)
        check(got == '{"from":"m1","gone":true}', f"captain received {got!r}")

        hub.process.terminate()
        check(hub.process.wait(10) == 0, "qorvana-hub did not stop cleanly on SIGTERM")

        alone = lab.namespace("alone")
        lonely = lab.run(alone, hub_binary, "--pin", CODE)
        first = lonely.wait_line(10)
        check(first == "[]", f"start_captain without a route answered {first!r}")
    print("remote captain refused; member relayed; addresses reported")


if __name__ == "__main__":
    main(sys.argv[1])
