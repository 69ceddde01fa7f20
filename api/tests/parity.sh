#!/usr/bin/env bash
# The door's parity: the native CLI and the wasm CLI under Node must answer
# the same input with the same bytes and the same exit code.
#
#   parity.sh requests   every request file, each against its reviewed
#                        expected answers
#   parity.sh framing    how input is cut into lines (empty lines, "\r",
#                        no final "\n", long lines, bytes that are not UTF-8)
#   parity.sh verify     `verify FILE` on a sound log, a tampered one, one
#                        that fails the self-check, unreadable paths; and bad
#                        usage
#
# Paths come from the environment (set by api/CMakeLists.txt).
set -uo pipefail

: "${QORVANA_CORE_NATIVE:?}" "${QORVANA_CORE_WASM:?}" "${QORVANA_NODE:?}"
: "${QORVANA_WASM_RUNNER:?}" "${QORVANA_TESTS:?}"
export QORVANA_CORE_WASM

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if [ ! -f "$QORVANA_CORE_WASM" ]; then
  echo "FAIL: no wasm build at $QORVANA_CORE_WASM (build it with: scripts/build wasm)" >&2
  exit 1
fi

# run NAME ARGS... < input: runs both CLIs, leaving NAME.native, NAME.wasm,
# and their exit codes in NAME.native.rc, NAME.wasm.rc.
run() {
  local name=$1
  shift
  cat >"$work/$name.in"
  "$QORVANA_CORE_NATIVE" "$@" <"$work/$name.in" >"$work/$name.native" 2>"$work/$name.native.err"
  echo $? >"$work/$name.native.rc"
  "$QORVANA_NODE" "$QORVANA_WASM_RUNNER" "$@" <"$work/$name.in" >"$work/$name.wasm" 2>"$work/$name.wasm.err"
  echo $? >"$work/$name.wasm.rc"
}

# same NAME: both CLIs gave the same bytes and the same exit code.
same() {
  local name=$1 before=$failures
  if ! cmp -s "$work/$name.native" "$work/$name.wasm"; then
    fail "$name: native and wasm answers differ"
    diff <(head -c 20000 "$work/$name.native") <(head -c 20000 "$work/$name.wasm") | head -40 >&2
  fi
  if ! cmp -s "$work/$name.native.rc" "$work/$name.wasm.rc"; then
    fail "$name: exit codes differ: native $(cat "$work/$name.native.rc"), wasm $(cat "$work/$name.wasm.rc")"
  fi
  [ "$failures" = "$before" ] && return
  for side in native wasm; do
    if [ -s "$work/$name.$side.err" ]; then
      echo "stderr of $side ($name):" >&2
      head -20 "$work/$name.$side.err" >&2
    fi
  done
}

# expect_rc NAME CODE
expect_rc() {
  local rc
  rc=$(cat "$work/$1.native.rc")
  [ "$rc" = "$2" ] || fail "$1: exit code $rc, expected $2"
}

# expect_lines NAME N: the answer has exactly N lines, each ending in "\n".
expect_lines() {
  local n
  n=$(tr -cd '\n' <"$work/$1.native" | wc -c)
  [ "$n" = "$2" ] || fail "$1: $n answer lines, expected $2"
  if [ -s "$work/$1.native" ] && [ "$(tail -c 1 "$work/$1.native" | od -An -c | tr -d ' ')" != '\n' ]; then
    fail "$1: the last answer line has no newline"
  fi
}

# expect_grep NAME TEXT
expect_grep() {
  grep -qF -- "$2" "$work/$1.native" || fail "$1: the answer lacks $2"
}

# Every request file (one session each, so each starts from an empty log)
# against its reviewed answers: requests.jsonl, requests-AREA.jsonl, ...
requests_case() {
  local requests expected name
  for requests in "$QORVANA_TESTS"/requests*.jsonl; do
    case $requests in *.expected.jsonl) continue ;; esac
    expected=${requests%.jsonl}.expected.jsonl
    name=$(basename "${requests%.jsonl}")
    run "$name" <"$requests"
    same "$name"
    expect_rc "$name" 0
    expect_lines "$name" "$(wc -l <"$requests")"
    if ! cmp -s "$work/$name.native" "$expected"; then
      fail "$name: answers differ from $(basename "$expected") (request line, then expected and actual answer)"
      paste -d '\n' "$requests" "$expected" "$work/$name.native" 2>/dev/null |
        awk 'NR % 3 == 1 { req = $0 } NR % 3 == 2 { want = $0 } NR % 3 == 0 && want != $0 { print "  request:  " req; print "  expected: " want; print "  actual:   " $0 }' |
        head -60 >&2
    fi
  done
}

framing_case() {
  local big
  big=$(head -c 3000000 /dev/zero | tr '\0' 'x')

  printf '' | run empty_input
  same empty_input
  expect_lines empty_input 0

  # Five lines: blank, "\r"-ended, not UTF-8, carrying a NUL, and a last one
  # without "\n". Each gets exactly one answer.
  printf '\n{"call":"sha256Hex","args":{"text":"abc"}}\r\n{"call":"\xff\xfe"}\n{"call":"x\0y"}\n{"call":"sha256Hex","args":{"text":"abc"}}' |
    run odd_lines
  same odd_lines
  expect_lines odd_lines 5

  # A line far longer than any read chunk, so it arrives in many pieces.
  printf '{"call":"sha256Hex","args":{"text":"%s"}}\n{"call":"sha256Hex","args":{"text":"%s"}}' "$big" "$big" |
    run long_lines
  same long_lines
  expect_lines long_lines 2
  [ "$(sort -u "$work/long_lines.native" | wc -l)" = 1 ] || fail "long_lines: two equal long requests gave different answers"
}

verify_case() {
  local logs=$QORVANA_TESTS/logs
  local sound=$logs/sound.jsonl tampered=$logs/tampered.jsonl unbalanced=$logs/unbalanced.jsonl

  run verify_sound verify "$sound" </dev/null
  same verify_sound
  expect_rc verify_sound 0
  expect_lines verify_sound 1
  expect_grep verify_sound '{"audit":[],"count":6,'

  # One byte of event 3 changed (a debit of 7000 made 7001).
  run verify_tampered verify "$tampered" </dev/null
  same verify_tampered
  expect_rc verify_tampered 1
  expect_lines verify_tampered 1
  expect_grep verify_tampered '"message":"CHAIN_BROKEN: event 3"'

  # A correctly chained event whose lines do not balance: only the
  # self-check can see it.
  run verify_unbalanced verify "$unbalanced" </dev/null
  same verify_unbalanced
  expect_rc verify_unbalanced 1
  expect_grep verify_unbalanced '"audit":["trial balance off by 10"]'

  # A log that arrives through a pipe, not a file that can be measured.
  run verify_pipe verify /dev/stdin <"$sound"
  same verify_pipe
  expect_rc verify_pipe 0
  cmp -s "$work/verify_pipe.native" "$work/verify_sound.native" || fail "verify_pipe: answer differs from the same log read as a file"
  # Through a real pipe, which the native CLI reads whole instead of mapping.
  cat "$sound" | "$QORVANA_CORE_NATIVE" verify /dev/stdin >"$work/verify_fifo.native" 2>/dev/null
  cmp -s "$work/verify_fifo.native" "$work/verify_sound.native" || fail "verify_fifo: answer differs from the same log read as a file"

  # Blank lines between events and no "\n" after the last one.
  { printf '\n'; sed 's/$/\n/' "$sound" | head -c -2; } >"$work/framed.jsonl"
  run verify_framed verify "$work/framed.jsonl" </dev/null
  same verify_framed
  cmp -s "$work/verify_framed.native" "$work/verify_sound.native" || fail "verify_framed: answer differs from the same log without blank lines"

  run verify_missing verify "$work/no such log.jsonl" </dev/null
  same verify_missing
  expect_rc verify_missing 2
  expect_lines verify_missing 1
  expect_grep verify_missing "{\"error\":{\"code\":\"NO_FILE\",\"message\":\"NO_FILE: $work/no such log.jsonl\"}}"

  run verify_directory verify "$work" </dev/null
  same verify_directory
  expect_rc verify_directory 2
  expect_grep verify_directory '"code":"NO_FILE"'

  for args in "verify" "verify a b" "check $sound" "--help"; do
    # shellcheck disable=SC2086 # the arguments are meant to split
    run usage $args </dev/null
    same usage
    expect_rc usage 2
    [ -s "$work/usage.native" ] && fail "usage ($args): printed on stdout"
    [ -s "$work/usage.native.err" ] || fail "usage ($args): no usage text on stderr"
  done
}

case "${1:-}" in
  requests) requests_case ;;
  framing) framing_case ;;
  verify) verify_case ;;
  *)
    echo "usage: parity.sh requests|framing|verify" >&2
    exit 2
    ;;
esac

if [ "$failures" -gt 0 ]; then
  echo "$failures parity check(s) failed" >&2
  exit 1
fi
echo "parity $1: native and wasm agree"
