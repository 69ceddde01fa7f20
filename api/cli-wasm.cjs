#!/usr/bin/env node
// qorvana-core over the WebAssembly build: the same arguments, lines, bytes
// and exit codes as the native CLI (cli.cpp), so the two can be compared.
//
//   node api/cli-wasm.cjs              request lines on stdin -> response lines
//   node api/cli-wasm.cjs verify FILE  replay a log file and check it
//
// The module is build/wasm/api/qorvana-core.js unless QORVANA_CORE_WASM names
// another. Input is read as bytes in chunks and split on "\n" by the rule of
// runner.h; bytes go into the module's memory and come back out without ever
// becoming JavaScript strings.
'use strict';

const fs = require('fs');
const path = require('path');
const { Core } = require('./wasm-core.cjs');

const modulePath = process.env.QORVANA_CORE_WASM ||
  path.join(__dirname, '..', 'build', 'wasm', 'api', 'qorvana-core.js');

const usageText =
  'usage: qorvana-core              answer request lines from stdin\n' +
  '       qorvana-core verify FILE  replay a log file and check it\n';


// Calls onLine for every line of an async iterable of Buffers, and onChunkEnd
// after each chunk's complete lines (the point where the native CLI flushes).
async function forEachLine(chunks, onLine, onChunkEnd) {
  let pending = [];
  for await (const chunk of chunks) {
    let start = 0;
    for (let nl = chunk.indexOf(10, start); nl >= 0; nl = chunk.indexOf(10, start)) {
      const piece = chunk.subarray(start, nl);
      onLine(pending.length ? Buffer.concat([...pending, piece]) : piece);
      pending = [];
      start = nl + 1;
    }
    if (start < chunk.length) pending.push(Buffer.from(chunk.subarray(start)));
    await onChunkEnd();
  }
  if (pending.length) onLine(Buffer.concat(pending));
}

function writeOut(buffer) {
  if (buffer.length === 0 || process.stdout.write(buffer)) return Promise.resolve();
  return new Promise((resolve) => process.stdout.once('drain', resolve));
}

const NEWLINE = Buffer.from('\n');

async function serve(core) {
  let out = [];
  const flush = () => {
    const joined = Buffer.concat(out);
    out = [];
    return writeOut(joined);
  };
  await forEachLine(process.stdin, (line) => { out.push(core.handleLine(line), NEWLINE); }, flush);
  await flush();
  return 0;
}

function openLog(filePath) {
  try {
    const fd = fs.openSync(filePath, 'r');
    if (!fs.fstatSync(fd).isDirectory()) return fd;
    fs.closeSync(fd);
  } catch (e) {
    // falls through: an unreadable file is answered like the native CLI does
  }
  return -1;
}

async function verify(core, filePath) {
  const fd = openLog(filePath);
  let outcome;
  if (fd < 0) {
    outcome = core.noFile(filePath);
  } else {
    core.verifyBegin();
    try {
      const stream = fs.createReadStream(null, { fd, highWaterMark: 1 << 20 });
      await forEachLine(stream, (line) => core.verifyLine(line), async () => {});
      outcome = core.verifyEnd();
    } catch (e) {
      outcome = core.noFile(filePath);
    }
  }
  await writeOut(Buffer.concat([outcome.line, NEWLINE]));
  return outcome.exitCode;
}

async function main(args) {
  const isVerify = args.length === 2 && args[0] === 'verify';
  if (args.length !== 0 && !isVerify) {
    process.stderr.write(usageText);
    return 2;
  }
  let createQorvanaCore;
  try {
    createQorvanaCore = require(modulePath);
  } catch (e) {
    process.stderr.write(`cannot load the wasm module ${modulePath}: ${e.message}\n`);
    return 2;
  }
  const M = await createQorvanaCore({
    print: (text) => process.stderr.write(text + '\n'),
    printErr: (text) => process.stderr.write(text + '\n'),
  });
  const core = new Core(M);
  return isVerify ? verify(core, args[1]) : serve(core);
}

process.stdout.on('error', (e) => {
  if (e.code !== 'EPIPE') throw e;
});

main(process.argv.slice(2)).then(
  (code) => { process.exitCode = code; },
  (e) => {
    process.stderr.write(`qorvana-core (wasm): ${e && e.stack ? e.stack : e}\n`);
    process.exitCode = 70;
  },
);
