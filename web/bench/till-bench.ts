// The till benchmark's page side, loaded into the shop page (the real page,
// its App reachable) once the sale screen is open. Each measure starts with
// performance.now() just before the event the page listens to and ends when
// the frame showing its result has been painted.
import type { App, ProductRow } from '../ui/model.ts';
import { localDay } from '../ui/shell/ids.ts';

const app = (): App => (window as unknown as { qvApp: App }).qvApp;
const scanBox = (): HTMLInputElement => document.getElementById('scan') as HTMLInputElement;
const count = (selector: string): number => document.querySelectorAll(selector).length;
// Thousandths of a unit: enough at the shop for every sale the bench makes.
const PLENTY = 20_000;

// A requestAnimationFrame callback runs before its frame's style, layout and
// paint; a task posted from it runs once they are done. Resolves with the
// time the frame began, which splits script from drawing.
function painted(): Promise<number> {
  return new Promise((done) =>
    requestAnimationFrame(() => {
      const began = performance.now();
      const channel = new MessageChannel();
      channel.port1.onmessage = () => done(began);
      channel.port2.postMessage(null);
    }),
  );
}

// Milliseconds from the action to the paint; of them, until the page's last
// change to the document (script, the store's answer), and from the frame's
// start (style, layout, paint). The rest is the wait for a frame to begin.
interface Timing {
  ms: number;
  script_ms: number;
  frame_ms: number;
}

async function timed(act: () => void, shown: () => Promise<number>): Promise<Timing> {
  const t0 = performance.now();
  let changed = t0;
  const watch = new MutationObserver(() => (changed = performance.now()));
  watch.observe(document.body, { childList: true, subtree: true, attributes: true, characterData: true });
  act();
  const began = await shown();
  const end = performance.now();
  watch.disconnect();
  return { ms: end - t0, script_ms: changed - t0, frame_ms: end - began };
}

// A frame with nothing to draw: what every measure pays on this machine.
async function idleFrames(n: number): Promise<Timing[]> {
  const times: Timing[] = [];
  for (let i = 0; i < n; i++) times.push(await timed(() => {}, painted));
  return times;
}

// The paint after the page first shows `selector`: a mutation observer sees
// the draw that adds it, however late the store answers.
function paintedWith(selector: string): Promise<number> {
  return new Promise((done) => {
    if (document.querySelector(selector)) return void painted().then(done);
    const watch = new MutationObserver(() => {
      if (!document.querySelector(selector)) return;
      watch.disconnect();
      void painted().then(done);
    });
    watch.observe(document.body, { childList: true, subtree: true });
  });
}

function type(text: string): Promise<Timing> {
  const box = scanBox();
  box.value = text;
  return timed(() => box.dispatchEvent(new Event('input', { bubbles: true })), painted);
}

// Names typed letter by letter into the scan box; the first keystroke after
// boot (which folds the catalogue's names once) is kept apart.
async function keystrokes(words: string[]): Promise<{ first: Timing; times: Timing[] }> {
  const times: Timing[] = [];
  for (const word of words) {
    for (let n = 1; n <= word.length; n++) {
      times.push(await type(word.slice(0, n)));
      if (!count('[data-testid=tile]')) throw new Error(`no tile shows for “${word.slice(0, n)}”`);
    }
    await type('');
  }
  return { first: times[0], times: times.slice(1) };
}

// Enter on the code in the box, as a scanner ends its keystrokes.
async function enter(): Promise<Timing> {
  const lines = count('[data-testid=line]');
  const code = scanBox().value;
  const key = new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true });
  const timing = await timed(() => scanBox().dispatchEvent(key), painted);
  if (count('[data-testid=line]') !== lines + 1) throw new Error(`scanning ${code} drew no new line`);
  return timing;
}

// A scanner types the code a digit at a time, each one an input event the
// page draws, then Enter; the digits' time is summed.
async function scan(code: string): Promise<{ digits_ms: number; enter: Timing }> {
  let digits_ms = 0;
  for (let n = 1; n <= code.length; n++) digits_ms += (await type(code.slice(0, n))).ms;
  return { digits_ms, enter: await enter() };
}

// Exact cash for the open sale, recorded, until its receipt is painted.
function pay(): Promise<Timing> {
  const button = document.querySelector('[data-testid=pay-exact]') as HTMLElement;
  return timed(() => button.click(), () => paintedWith('[data-testid=receipt]'));
}

async function newInvoice(): Promise<void> {
  (document.querySelector('[data-go=sell]') as HTMLElement).click();
  await paintedWith('#scan');
}

// A sale of one line per code, paid with exact cash; then a new invoice.
async function sale(codes: string[]): Promise<{ scans: { digits_ms: number; enter: Timing }[]; pay: Timing }> {
  const scans = [];
  for (const code of codes) scans.push(await scan(code));
  const paid = await pay();
  await newInvoice();
  return { scans, pay: paid };
}

// Products the till can sell again and again: not expired and plenty at the shop.
function inStock(): ProductRow[] {
  const a = app();
  const today = localDay();
  const stock = a.model.shopStock ?? new Map<string, number>();
  return a.model.products.filter((p) => !(p.expiry && p.expiry < today) && (stock.get(p.sku) ?? 0) >= PLENTY);
}

// Of them, spread over the catalogue, those a scan sells: a code of their own (not a pack's).
function sellableCodes(wanted: number): string[] {
  const a = app();
  const sellable = inStock().filter((p) => {
    if (!p.barcode) return false;
    const found = a.core.call('lookup', { code: p.barcode });
    const hit = found.ok ? (found.value as { product: { sku: string }; unit?: unknown } | null) : null;
    return hit?.product.sku === p.sku && !hit.unit;
  });
  if (sellable.length < wanted) throw new Error(`only ${sellable.length} products can be scanned and sold`);
  return Array.from({ length: wanted }, (_, i) => sellable[Math.floor((i * sellable.length) / wanted)].barcode);
}

// A sale said in one sentence and Enter in its box, until what the
// sentence did is painted.
async function sentence(text: string): Promise<Timing> {
  const box = document.getElementById('sentence') as HTMLInputElement;
  const before = app().model.sale.said;
  box.value = text;
  const key = new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true });
  const timing = await timed(() => box.dispatchEvent(key), painted);
  if (app().model.sale.said === before || !count('[data-testid=said]')) throw new Error(`the sentence “${text}” showed nothing`);
  return timing;
}

// Sentences selling one of a product from across the catalogue each, by the
// first two words of its name, as a cashier says it.
async function sentences(wanted: number): Promise<Timing[]> {
  const products = app().model.products;
  const times: Timing[] = [];
  for (let i = 0; i < wanted; i++) {
    const name = products[Math.floor(((i + 0.5) * products.length) / wanted)].name.trim().split(/\s+/).slice(0, 2).join(' ');
    times.push(await sentence(`بعت 1 ${name}`));
  }
  return times;
}

// Names from across the catalogue, as a cashier starts typing them.
function typedNames(wanted: number, letters: number): string[] {
  const products = app().model.products;
  return Array.from({ length: wanted }, (_, i) => products[Math.floor(((i + 0.5) * products.length) / wanted)].name.slice(0, letters));
}

// The core calls one action makes and how many characters their answers
// hold: nothing catalogue-sized should cross the boundary per keystroke.
async function calls(action: () => Promise<unknown>): Promise<Record<string, { calls: number; chars: number }>> {
  const core = app().core;
  const call = core.call;
  const seen: Record<string, { calls: number; chars: number }> = {};
  core.call = ((name: string, args?: unknown) => {
    const answer = call.call(core, name as never, args as never);
    const entry = (seen[name] ??= { calls: 0, chars: 0 });
    entry.calls += 1;
    entry.chars += JSON.stringify(answer).length;
    return answer;
  }) as typeof core.call;
  try {
    await action();
  } finally {
    core.call = call;
  }
  return seen;
}

Object.assign(window, {
  till: { idleFrames, keystrokes, sale, sellableCodes, sentences, typedNames, calls, type, enter, scan, pay, newInvoice },
});
