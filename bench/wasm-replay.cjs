#!/usr/bin/env node
// Start-up replay speed of the WebAssembly core: streams a log file through
// the module's verify functions exactly as the page feeds stored events, and
// times the line-feeding phase (parse, chain check, apply) apart from the
// end (the self-check, which replays the whole log once more).
//
//   node bench/wasm-replay.cjs FILE [--native EVENTS_PER_S]
//
// Prints one JSON line; with --native it adds wasm/native for the replay
// phase. The module is build/wasm/api/qorvana-core.js unless
// QORVANA_CORE_WASM names another. Exit code: the verify outcome's.
'use strict';

const fs = require('fs');
const path = require('path');
const { Core } = require('../api/wasm-core.cjs');

const modulePath = process.env.QORVANA_CORE_WASM ? path.resolve(process.env.QORVANA_CORE_WASM) :
  path.join(__dirname, '..', 'build', 'wasm', 'api', 'qorvana-core.js');

function usage() {
  process.stderr.write('usage: node bench/wasm-replay.cjs FILE [--native EVENTS_PER_S]\n');
  return 2;
}

const seconds = (from) => Number(process.hrtime.bigint() - from) / 1e9;

async function main(args) {
  if (args.length !== 1 && !(args.length === 3 && args[1] === '--native')) return usage();
  const file = args[0];
  const native = args.length === 3 ? Number(args[2]) : null;
  if (native !== null && !(native > 0)) return usage();

  const createQorvanaCore = require(modulePath);
  const M = await createQorvanaCore({
    print: (text) => process.stderr.write(text + '\n'),
    printErr: (text) => process.stderr.write(text + '\n'),
  });
  const core = new Core(M);

  // Only the work on each chunk is timed, not the wait for the disk: the
  // page reads its events from the store, not from this file.
  let replay = 0;
  let bytes = 0;
  let pending = [];
  core.verifyBegin();
  const stream = fs.createReadStream(file, { highWaterMark: 1 << 20 });
  for await (const chunk of stream) {
    const start = process.hrtime.bigint();
    bytes += chunk.length;
    let from = 0;
    for (let nl = chunk.indexOf(10, from); nl >= 0; nl = chunk.indexOf(10, from)) {
      const piece = chunk.subarray(from, nl);
      core.verifyLine(pending.length ? Buffer.concat([...pending, piece]) : piece);
      pending = [];
      from = nl + 1;
    }
    if (from < chunk.length) pending.push(Buffer.from(chunk.subarray(from)));
    replay += seconds(start);
  }
  if (pending.length) {
    const start = process.hrtime.bigint();
    core.verifyLine(Buffer.concat(pending));
    replay += seconds(start);
  }

  const endStart = process.hrtime.bigint();
  const ended = core.verifyEnd();
  const selfCheck = seconds(endStart);
  const outcome = ended.line.toString();
  const exitCode = ended.exitCode;

  let parsed = null;
  try {
    parsed = JSON.parse(outcome);
  } catch (e) {
    // an outcome that is not JSON is reported as it stands
  }
  const events = parsed && typeof parsed.count === 'number' ? parsed.count : null;
  const report = {
    events,
    fileBytes: bytes,
    replaySeconds: Number(replay.toFixed(3)),
    eventsPerSecond: events ? Math.round(events / replay) : null,
    selfCheckSeconds: Number(selfCheck.toFixed(3)),
    wasmMemoryBytes: M.HEAPU8.length,
  };
  if (native !== null && report.eventsPerSecond) {
    report.nativeEventsPerSecond = Math.round(native);
    report.nativePerWasm = Number((native / report.eventsPerSecond).toFixed(2));
  }
  if (exitCode !== 0 || !parsed || parsed.error || (parsed.audit && parsed.audit.length)) report.outcome = outcome;
  process.stdout.write(JSON.stringify(report) + '\n');
  return exitCode;
}

main(process.argv.slice(2)).then(
  (code) => { process.exitCode = code; },
  (e) => {
    process.stderr.write(`wasm-replay: ${e && e.stack ? e.stack : e}\n`);
    process.exitCode = 70;
  },
);
