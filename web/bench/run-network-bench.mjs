// The shop network benchmark, on loopback with the real hub: a captain page
// (the SQLite store, a generated log of 50,000 events) and three member
// pages on insecure origins, as phones on the shop's Wi-Fi are, each with
// its own store. Timed:
//   catch-up      a member with no events: from its accepted hello to the
//                 captain's whole log replayed and stored;
//   round trip    a member's sale on the wire: its "cmd" sent, until the
//                 captain's "done" is back (sealed and stored there), and
//                 the gate's whole wait (the event applied here as well);
//   three tills   three members each sealing sales at once through the one
//                 captain: sales per second, then every sale counted once
//                 and every device on the same last hash.
// It never fails on time; it fails when a sale is lost or doubled.
//
//   node web/bench/run-network-bench.mjs [--events N] [--trips N] [--sales N] [--seed S] [--loggen PATH]
//
// Expects the page built (scripts/build wasm web) and the hub (scripts/build
// hub); builds its own Release generator in build/web-bench unless --loggen names one.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { arg, chromiumVersion, fillStore, generator, logOf, median, p95, prepareOwner, say, signInAsOwner, startBrowser } from './bench-steps.mjs';

const events = Number(arg('--events', 50000));
const trips = Number(arg('--trips', 200));
const sales = Number(arg('--sales', 1000));
const seed = arg('--seed', '20240601');
const port = 4788;
const HUB_IP = '127.77.0.1';
const PIN = 'BNCH2345';
const MEMBERS = ['till-a.test', 'till-b.test', 'till-c.test'];
const base = `http://127.0.0.1:${port}`;
const HUB = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'build', 'native', 'host', 'captain', 'qorvana-hub');
const SKU = 'bench-pen';
const PRICE = 500;

async function startHub() {
  if (!existsSync(HUB)) throw new Error(`no hub at ${HUB}: run scripts/build hub`);
  const hub = spawn(HUB, ['--pin', PIN, '--listen', HUB_IP, '--port', '4790'], { stdio: ['ignore', 'pipe', 'ignore'] });
  await new Promise((resolve, reject) => {
    let said = '';
    hub.stdout.on('data', (chunk) => {
      said += String(chunk);
      if (said.includes('listening')) resolve();
    });
    hub.on('exit', (code) => reject(new Error(`hub ended (${code}): ${said}`)));
  });
  return hub;
}

// Every text a page's sockets send or receive, with the page's clock, so
// the wire times are the page's own and not the driver's.
function recordSocketTexts() {
  const wire = [];
  const Native = WebSocket;
  window.WebSocket = class extends Native {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', (e) => typeof e.data === 'string' && wire.push({ at: performance.now(), dir: 'in', text: e.data }));
    }
    send(text) {
      wire.push({ at: performance.now(), dir: 'out', text });
      super.send(text);
    }
  };
  window.qvWire = wire;
}

const ledgerCount = (page) => page.evaluate(() => window.qvApp.model.ledger.count);
const lastHash = (page) => page.evaluate(() => window.qvApp.model.ledger.lastHash);

// The owner's PC: the generated log, a product with stock for the tills, a
// manager whose code signs the tills in, and the captain started.
async function openCaptain(page, log) {
  say(`store ${events} events in the captain's SQLite store`);
  await fillStore(page, `${base}/harness/bench.html`, log, 'sqlite');
  await prepareOwner(page);
  await page.goto(`${base}/harness/shop.html`);
  await page.waitForFunction(() => window.qorvanaReady, null, { timeout: 300000 });
  await signInAsOwner(page);
  const stocked = await page.evaluate(async ([sku, price]) => {
    const app = window.qvApp;
    await app.submit({ type: 'capital', account: 'CASH:main', amount: 10_000_000 });
    const a = await app.submit({ type: 'productUpsert', product: { sku, name: 'Bench pen', price } });
    const b = await app.submit({ type: 'purchase', loc: 'shop', taxRateBp: 0, lines: [{ sku, qty: 100_000_000, unitCost: 100 }], payments: [{ account: 'CASH:main', amount: 10_000_000 }] });
    return [a, b, document.getElementById('toast')?.textContent];
  }, [SKU, PRICE]);
  if (!stocked.slice(0, 2).every((r) => r?.seq)) throw new Error(`the bench product was not stocked: ${stocked[2]}`);
  await page.click('.side details.group:has([data-go=setup]) > summary');
  await page.click('.side .nav[data-go=setup]');
  await page.fill('#st-name', 'Bench');
  await page.selectOption('#st-role', 'manager');
  await page.click('[data-a=staffAdd]');
  const staffCode = (await page.locator('[data-testid=staff-code] .code').textContent()).replace(/\s/g, '');
  await page.evaluate((url) => window.qvLeadShop(url), `ws://${HUB_IP}:4790/ws?role=captain&pin=${PIN}`);
  return staffCode;
}

// A till that joins by address, as a device set up by hand does.
async function openMember(context, host) {
  const page = await context.newPage();
  const origin = `http://${host}:${port}`;
  await page.goto(`${origin}/harness/bench.html`);
  await page.evaluate((net) => localStorage.setItem('qv.settings', JSON.stringify({ net })), { mode: 'member', url: `http://${HUB_IP}:4790`, pin: PIN });
  await page.goto(`${origin}/harness/shop.html`);
  await page.waitForFunction(() => window.qorvanaReady, null, { timeout: 60000 });
  return page;
}

// The owner lets the till in; it asks again by itself and catches up. The
// time runs from its last hello (the one answered with the log) to the log
// replayed here.
async function admitAndCatchUp(captain, member, name, target) {
  const device = await member.evaluate(() => JSON.parse(localStorage.getItem('qv.device')));
  await captain.waitForFunction((id) => window.qvApp.kvGet('qv.joins', []).some((j) => j.device === id), device, { timeout: 60000 });
  const joined = await captain.evaluate(([id, as]) => window.qvApp.submit({ type: 'deviceJoin', deviceId: id, name: as }), [device, name]);
  if (!joined?.seq) throw new Error(`${name} was not admitted: ${JSON.stringify(joined)}`);
  const doneAt = await member.evaluate(async (n) => {
    while (window.qvApp.model.ledger.count < n) await new Promise((r) => setTimeout(r, 5));
    return performance.now();
  }, target);
  const helloAt = await member.evaluate((before) => window.qvWire.filter((w) => w.dir === 'out' && w.at < before && w.text.includes('"t":"hello"')).at(-1).at, doneAt);
  return doneAt - helloAt;
}

async function signInStaff(page, code) {
  await page.waitForSelector('#scode', { timeout: 60000 });
  await page.fill('#scode', code);
  await page.click('[data-a=loginStaff]');
  await page.waitForSelector('.frame');
}

// `count` sales one after another through the gate; per sale the gate's
// wait and, from the wire, "cmd" out until its "done" in.
function ringSales([count, tag, sku, price]) {
  return (async () => {
    const app = window.qvApp;
    const gate = [];
    const refused = [];
    const started = performance.now();
    for (let i = 0; i < count; i++) {
      const t0 = performance.now();
      const opId = `${tag}-${i}`;
      const r = await app.submit({ type: 'sale', opId, loc: 'shop', taxRateBp: 0, lines: [{ sku, qty: 1000, unitPrice: price }], payments: [{ account: 'CASH:main', amount: price }] });
      gate.push(performance.now() - t0);
      if (!r?.seq) refused.push(`${opId}: ${document.getElementById('toast')?.textContent ?? 'no answer'}`);
    }
    const ms = performance.now() - started;
    const sent = new Map();
    const wire = [];
    for (const w of window.qvWire) {
      const m = JSON.parse(w.text);
      if (w.dir === 'out' && m.t === 'cmd' && m.cmd.opId.startsWith(`${tag}-`)) sent.set(m.cmd.opId, w.at);
      if (w.dir === 'in' && m.t === 'done' && sent.has(m.opId)) wire.push(w.at - sent.get(m.opId));
    }
    return { gate, wire, refused, ms };
  })();
}

async function main() {
  const log = logOf(generator(), seed, events);
  const hub = await startHub();
  const rules = [`--host-resolver-rules=${MEMBERS.map((h) => `MAP ${h} 127.0.0.1`).join(', ')}`];
  const browser = await startBrowser(port, rules);
  try {
    const captain = browser.page;
    const context = captain.context();
    await context.addInitScript(recordSocketTexts);
    const staffCode = await openCaptain(captain, log);
    const target = await ledgerCount(captain);

    const tills = [];
    const catchUp = [];
    for (const [i, host] of MEMBERS.entries()) {
      say(`${host} joins and catches up with ${target} events`);
      const member = await openMember(context, host);
      catchUp.push(await admitAndCatchUp(captain, member, `Till ${i + 1}`, target + i + 1));
      await signInStaff(member, staffCode);
      tills.push(member);
    }

    say(`${trips} sales one after another from one till`);
    const one = await tills[0].evaluate(ringSales, [trips, 'trip', SKU, PRICE]);

    say(`${sales} sales from each of ${tills.length} tills at once`);
    const before = await ledgerCount(captain);
    const started = Date.now();
    const runs = await Promise.all(tills.map((t, i) => t.evaluate(ringSales, [sales, `till${i}`, SKU, PRICE])));
    const seconds = (Date.now() - started) / 1000;
    const after = await ledgerCount(captain);

    const opIds = await captain.evaluate(() => window.qvApp.core.call('events', {}).value.map((e) => e.opId).filter((o) => /^till\d-/.test(o)));
    const once = new Set(opIds).size === opIds.length && opIds.length === sales * tills.length;
    await Promise.all(tills.map((t) => t.waitForFunction((n) => window.qvApp.model.ledger.count === n, after, { timeout: 60000 })));
    const hashes = new Set([await lastHash(captain), ...(await Promise.all(tills.map(lastHash)))]);
    const refused = [...one.refused, ...runs.flatMap((r) => r.refused)];

    const ms = (x) => x.toFixed(1).padStart(8);
    console.log(`the shop network on loopback in Chromium (${chromiumVersion()}), the real hub, the captain's SQLite store`);
    console.log(`catch-up of ${target} events by a till with none (from its hello to the log replayed and stored), per till: ${catchUp.map((c) => (c / 1000).toFixed(2)).join(' s, ')} s (aim 5 s)`);
    console.log(`round trip of one sale, ${trips} one after another   median ms  p95 ms`);
    console.log(`  on the wire: "cmd" sent -> "done" back      ${ms(median(one.wire))} ${ms(p95(one.wire))}   (aim 50 ms)`);
    console.log(`  the gate's whole wait at the till           ${ms(median(one.gate))} ${ms(p95(one.gate))}`);
    console.log(`three tills, ${sales} sales each at once: ${(sales * tills.length / seconds).toFixed(1)} sales/s over ${seconds.toFixed(1)} s; per-sale wire median ${runs.map((r) => median(r.wire).toFixed(1)).join(', ')} ms`);
    console.log(`ledger ${before} -> ${after}; each sale once: ${once ? 'yes' : 'NO'}; same last hash on all ${tills.length + 1} devices: ${hashes.size === 1 ? 'yes' : 'NO'}; refused: ${refused.length}`);
    if (!once || hashes.size !== 1 || refused.length > 0 || after - before !== sales * tills.length) {
      for (const r of refused.slice(0, 5)) console.error(r);
      process.exitCode = 1;
    }
  } finally {
    await browser.close();
    hub.kill('SIGTERM');
  }
}

await main();
