# Without a display the program serves the built-in page on loopback at the
# address it prints, each file with the page's content policy, and nothing
# outside its file set. With a display that cannot be opened it says so and
# ends.
import os
import subprocess
import sys
import urllib.error
import urllib.request

program = sys.argv[1]
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
env["ASAN_OPTIONS"] = "detect_leaks=0"
broken = subprocess.run([program], env={**env, "DISPLAY": ":1999"}, capture_output=True, text=True, timeout=30)
assert broken.returncode == 1 and "error while running Qorvana" in broken.stderr, (broken.returncode, broken.stderr)

child = subprocess.Popen([program, "--port", "0"], env=env, stdout=subprocess.PIPE, text=True)
try:
    line = child.stdout.readline().strip()
    assert line.startswith("Qorvana: http://127.0.0.1:"), line
    base = line.split(" ", 1)[1]
    with urllib.request.urlopen(base, timeout=10) as page:
        assert page.status == 200
        assert "script-src 'self' 'wasm-unsafe-eval'" in page.headers["Content-Security-Policy"]
        assert page.headers["Content-Type"] == "text/html; charset=utf-8"
        assert 'id="app"' in page.read().decode()
    for missing in ("nothing.js", "%2e%2e/%2e%2e/etc/passwd"):
        try:
            urllib.request.urlopen(base + missing, timeout=10)
            raise AssertionError(missing + " was served")
        except urllib.error.HTTPError as e:
            assert e.code == 404, (missing, e.code)
    print("served", base)
finally:
    child.terminate()
    child.wait(timeout=10)
