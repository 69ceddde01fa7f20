"""The beacon between devices, only inside network namespaces this test
creates: three devices on one bridged network, two of one shop and one of
another. Devices of the same shop list each other within a few seconds,
the other shop is never listed, no device lists itself, and a device that
goes silent is listed for a while and then dropped.

    beacon_netns_test.py BEACON_DEVICE
"""
import json
import sys
import time

from netns_lab import Lab

SHOP = "5d41402abc4b2a76"
OTHER_SHOP = "7d793037a0760186"


def latest(device):
    lines = device.since(0)
    return json.loads(lines[-1]) if lines else None


def listed(answer):
    return {entry[0]: entry for entry in answer or []}


def wait_for(condition, within, what):
    deadline = time.monotonic() + within
    while time.monotonic() < deadline:
        if condition():
            return time.monotonic()
        time.sleep(0.1)
    raise AssertionError(f"{what} within {within} s")


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main(beacon_device):
    with Lab("beacon") as lab:
        switch = lab.switch("lan")
        spaces = {}
        for index, name in enumerate(("a", "b", "c"), start=1):
            spaces[name] = lab.namespace(name)
            lab.plug(switch, f"port{index}", spaces[name], f"10.79.0.{index}/24")

        started = time.monotonic()
        a = lab.run(spaces["a"], beacon_device, SHOP, "dev-a", "10", "0")
        b = lab.run(spaces["b"], beacon_device, SHOP, "dev-b", "12", "1")
        c = lab.run(spaces["c"], beacon_device, OTHER_SHOP, "dev-c", "99", "0")

        heard = wait_for(lambda: "dev-b" in listed(latest(a)) and "dev-a" in listed(latest(b)), 6,
                         "two devices of one shop did not hear each other")
        print(f"devices heard each other after {heard - started:.1f} s")
        check(listed(latest(a))["dev-b"] == ["dev-b", 12, "http://10.79.0.2:4790", True],
              f"a lists b as {listed(latest(a)).get('dev-b')}")
        check(listed(latest(b))["dev-a"] == ["dev-a", 10, "http://10.79.0.1:4790", False],
              f"b lists a as {listed(latest(b)).get('dev-a')}")

        # Two more send rounds, so the other shop's datagrams have surely arrived.
        time.sleep(4.5)
        for name, device, own in (("a", a, "dev-a"), ("b", b, "dev-b"), ("c", c, "dev-c")):
            for line in device.since(0):
                names = set(listed(json.loads(line)))
                check(own not in names, f"{name} listed itself: {line}")
                check("dev-c" not in names or name == "c", f"{name} listed the other shop: {line}")
        check(all(json.loads(line) == [] for line in c.since(0)), "the other shop's device heard somebody")

        b.process.kill()
        silent = time.monotonic()
        time.sleep(3)
        check("dev-b" in listed(latest(a)), "a silent peer was dropped after 3 s already")
        gone = wait_for(lambda: "dev-b" not in listed(latest(a)), 10, "a silent peer was not dropped")
        print(f"silent peer dropped {gone - silent:.1f} s after it stopped")
    print("beacon: same shop heard, other shop ignored, self never listed, silence expires")


if __name__ == "__main__":
    main(sys.argv[1])
