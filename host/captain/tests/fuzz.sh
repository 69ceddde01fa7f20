#!/usr/bin/env bash
# A bounded fuzz run of the hub's parsers: the seed corpus is only read, new
# inputs go to a temporary folder. Any crash, hang or broken promise fails.
#
#   fuzz.sh FUZZER SEED_FOLDER
set -euo pipefail
fuzzer=$1 seeds=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$fuzzer" -max_total_time=20 -timeout=5 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
  "$work" "$seeds"
