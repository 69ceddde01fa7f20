#!/usr/bin/env bash
# `qorvana-core verify` on backup files: a plain and a locked backup of a
# sound log give the log's own answer; a wrong or missing password, a
# tampered event and another format version are refused by name. The
# password travels in the environment or on stdin, never as an argument.
#
# Paths come from the environment (set by api/CMakeLists.txt).
set -uo pipefail

: "${QORVANA_CORE_NATIVE:?}" "${QORVANA_TESTS:?}"
backups=$QORVANA_TESTS/backups
password='صندوق 7'
failures=0

# check NAME RC EXPECTED-LINE-PART: compares the last run's exit code and line.
check() {
  local name=$1 rc=$2 part=$3
  [ "$got_rc" = "$rc" ] || { echo "FAIL: $name: exit code $got_rc, expected $rc" >&2; failures=$((failures + 1)); }
  case "$got" in
    *"$part"*) ;;
    *) echo "FAIL: $name: got $got, expected it to hold $part" >&2; failures=$((failures + 1)) ;;
  esac
}

sound=$("$QORVANA_CORE_NATIVE" verify "$QORVANA_TESTS/logs/sound.jsonl")

got=$("$QORVANA_CORE_NATIVE" verify "$backups/sound.qvk" </dev/null); got_rc=$?
check plain 0 "$sound"

got=$(QORVANA_BACKUP_PASSWORD=$password "$QORVANA_CORE_NATIVE" verify "$backups/locked.qvk" </dev/null); got_rc=$?
check locked_password_from_environment 0 "$sound"

got=$(printf '%s\n' "$password" | env -u QORVANA_BACKUP_PASSWORD "$QORVANA_CORE_NATIVE" verify "$backups/locked.qvk"); got_rc=$?
check locked_password_on_stdin 0 "$sound"

got=$(QORVANA_BACKUP_PASSWORD='صندوق 8' "$QORVANA_CORE_NATIVE" verify "$backups/locked.qvk" </dev/null); got_rc=$?
check wrong_password 1 '{"error":{"code":"PASSWORD",'

got=$(env -u QORVANA_BACKUP_PASSWORD "$QORVANA_CORE_NATIVE" verify "$backups/locked.qvk" </dev/null); got_rc=$?
check missing_password 1 '{"error":{"code":"PASSWORD",'

got=$("$QORVANA_CORE_NATIVE" verify "$backups/tampered.qvk" </dev/null); got_rc=$?
check tampered_event 1 '"message":"CHAIN_BROKEN: event 3"'

got=$("$QORVANA_CORE_NATIVE" verify "$backups/version2.qvk" </dev/null); got_rc=$?
check other_version 1 '{"error":{"code":"FORMAT",'

# One character of the encrypted data changed fails the tag: a password error.
altered=$(mktemp)
trap 'rm -f "$altered"' EXIT
sed -E 's/("data":".)D/\1E/' "$backups/locked.qvk" >"$altered"
cmp -s "$altered" "$backups/locked.qvk" && { echo "FAIL: the altered copy is unchanged" >&2; failures=$((failures + 1)); }
got=$(QORVANA_BACKUP_PASSWORD=$password "$QORVANA_CORE_NATIVE" verify "$altered" </dev/null); got_rc=$?
check altered_data 1 '{"error":{"code":"PASSWORD",'

[ "$failures" = 0 ] || exit 1
echo "verify-backup: all cases passed"
