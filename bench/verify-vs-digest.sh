#!/usr/bin/env bash
# How many times the time of hashing a log's bytes twice (openssl dgst
# -sha256, run twice) the native verify of the same log takes: replay with the
# chain checked, then the self-check. Both are timed in this one run, side by
# side, best of RUNS each, so a busy machine weighs on both alike.
#
#   bench/verify-vs-digest.sh CLI LOG [RUNS]
#
# CLI is a Release build of qorvana-core. Prints one JSON line.
set -euo pipefail
cli=$1
log=$2
runs=${3:-3}

# Nanoseconds a command takes.
took() {
  local start
  start=$(date +%s%N)
  "$@" >/dev/null
  echo $(($(date +%s%N) - start))
}

best() {
  local best=0 t
  for _ in $(seq "$runs"); do
    t=$("$@")
    if [ "$best" = 0 ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

digest_twice() { echo $(($(took openssl dgst -sha256 "$log") + $(took openssl dgst -sha256 "$log"))); }
verify_once() { took "$cli" verify "$log"; }

cat "$log" >/dev/null  # both read it from the page cache
digest=$(best digest_twice)
verify=$(best verify_once)
events=$(grep -c . "$log")
awk -v e="$events" -v b="$(stat -c %s "$log")" -v d="$digest" -v v="$verify" 'BEGIN {
  printf "{\"events\":%d,\"bytes\":%d,\"digestTwiceSeconds\":%.3f,\"verifySeconds\":%.3f,\"ratio\":%.2f}\n", e, b, d / 1e9, v / 1e9, v / d
}'
