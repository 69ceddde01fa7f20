#!/usr/bin/env bash
# Smoke run of the benchmark programs: a small generated log must be the
# same for the same seed, a prefix of a longer one, hold a catalogue typed
# in first when asked, replay in full, hold every command type the
# generator makes and pass the CLI's verify (whose
# self-check replays it and compares with the live state), and the engine
# benchmark's small cases must run. Seed 3 is a shop with stores, so its
# goods go through transfers too.
#
#   smoke.sh LOGGEN REPLAY_MEMORY ENGINE_BENCH QORVANA_CORE
set -euo pipefail
loggen=$1 replay_memory=$2 engine_bench=$3 core=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "bench_smoke: $*" >&2; exit 1; }

"$loggen" --events 2000 --seed 3 --out "$work/a.jsonl"
[ "$(wc -l <"$work/a.jsonl")" -eq 2000 ] || fail "expected 2000 lines"
"$loggen" --events 2000 --seed 3 >"$work/b.jsonl"
cmp -s "$work/a.jsonl" "$work/b.jsonl" || fail "the same seed gave another log"
"$loggen" --events 700 --seed 3 --out "$work/short.jsonl"
head -n 700 "$work/a.jsonl" | cmp -s - "$work/short.jsonl" || fail "a shorter log is not a prefix of a longer one"
"$loggen" --events 700 --seed 4 --out "$work/other.jsonl"
cmp -s "$work/other.jsonl" "$work/short.jsonl" && fail "two seeds gave the same log"
# A catalogue typed in before trading: all of it there, the shop trading
# after it, and the log sound (--audit).
"$loggen" --events 3000 --seed 3 --products 1000 --audit --out "$work/typed.jsonl" 2>"$work/typed.txt" ||
  fail "typed-in catalogue: $(cat "$work/typed.txt")"
typed=$(grep -c '"type":"productUpsert"}$' "$work/typed.jsonl")
[ "$typed" -ge 1000 ] || fail "only $typed products in a log of 1000 typed in"
grep -q '"type":"sale"}$' "$work/typed.jsonl" || fail "no sale after the catalogue was typed in"
# A month of trading ends within 30,000 events; its lock must seal too. The
# 30,000 events hold every type the shop sends (a month-end payroll and
# depreciation among them) and go through verify.
# The shop's own mistakes are refused, rarely, and its engine's live state,
# which saw them, still equals the replay of its log (--audit).
"$loggen" --events 30000 --seed 3 --out "$work/month.jsonl" --audit 2>"$work/refusals.txt" ||
  fail "generator audit: $(cat "$work/refusals.txt")"
cat "$work/refusals.txt"
refused=$(grep -Eo '[0-9]+ refused' "$work/refusals.txt" | cut -d' ' -f1) || fail "no refusal count"
[ "$refused" -ge 1 ] && [ "$refused" -le 300 ] || fail "$refused refused of 30000, expected a few"
for type in capital lockPeriod productUpsert priceChange stockCount stockTransfer waste \
  sale saleReturn offerUpsert couponUpsert giftCardIssue \
  purchase purchaseReturn supplierPayment approvalRule purchaseRequest approve supplierQuote purchaseOrder \
  staffUpsert staffDisable staffAdvance payrollRun payrollPay assetBuy depreciate assetDispose \
  opening openShift closeShift expense moneyTransfer customerReceipt ownerDraw reverse reconcile recurringSet \
  customerUpsert leadUpsert quote note deviceJoin ticketOpen ticketStatus ticketMove ticketSplit ticketMerge \
  deliveryOrder deliveryStatus; do
  grep -q "\"type\":\"$type\"}\$" "$work/month.jsonl" || fail "no $type in 30000 events"
done
# Most of what a shop does is selling.
sales=$(grep -c '"type":"sale"}$' "$work/month.jsonl")
[ "$sales" -ge 15000 ] || fail "only $sales sales in 30000 events"
grep -q '"exchangeOf":' "$work/month.jsonl" && grep -q '"exchangeFor":' "$work/month.jsonl" ||
  fail "no exchange both ways"
# Sales settle tickets and use quotes; every day's shift that opened closed.
grep -q '"ticketId":' "$work/month.jsonl" && grep -q '"quoteUsed":' "$work/month.jsonl" ||
  fail "no sale settles a ticket or uses a quote"
[ $(grep -c '"type":"openShift"}$' "$work/month.jsonl") -le $(($(grep -c '"type":"closeShift"}$' "$work/month.jsonl") + 1)) ] ||
  fail "shifts opened and never closed"

memory=$("$replay_memory" "$work/a.jsonl")
echo "$memory"
grep -Eq '^\{"events":2000,"fileBytes":[1-9][0-9]*,"peakRssBytes":[1-9][0-9]*,"ratio":[0-9.]+\}$' <<<"$memory" ||
  fail "unexpected memory report"

verdict=$("$core" verify "$work/month.jsonl")
grep -q '^{"audit":\[\],"count":30000,' <<<"$verdict" || fail "verify: $verdict"

"$engine_bench" --benchmark_filter='^(post/1000|parseJson_event|canonicalJson_event|sha256.*_event)$' \
  --benchmark_min_time=0.01 >"$work/bench.txt"
cat "$work/bench.txt"
for name in post/1000 parseJson_event canonicalJson_event sha256Portable_event sha256_openssl_event; do
  grep -q "^$name " "$work/bench.txt" || fail "benchmark $name did not run"
done
