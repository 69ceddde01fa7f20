// The boot benchmark page: fills one of the device's stores (SQLite, or
// IndexedDB as on phones) with a generated log (not timed), then times what
// every morning costs: open the store, load the log as text batches and
// replay it through the core.
import { startEmbeddedCore } from '../core/embedded.ts';
import type { SealedEvent } from '../core/calls.ts';
import type { EventStore } from '../store/event-store.ts';
import { IndexedDbStore, MAIN_DATABASE, openIndexedDb } from '../store/indexeddb-store.ts';
import { openEventStore } from '../store/open-store.ts';
import { MainLog } from '../ledger/main-log.ts';
import { replayTexts, rewindTo } from '../ledger/replay.ts';
import type { App } from '../ui/model.ts';
import { refreshProducts } from '../ui/shell/products.ts';

const workerUrl = new URL('/store-worker.js', location.href);
const FILL_BATCH = 5000;

type Kind = 'sqlite' | 'indexeddb';

async function open(kind: Kind): Promise<EventStore> {
  return kind === 'sqlite' ? openEventStore({ workerUrl }) : new IndexedDbStore(await openIndexedDb(MAIN_DATABASE));
}

// Read as a stream: a million events' text is longer than a string may be.
async function fill(logUrl: string, kind: Kind): Promise<number> {
  const store = await open(kind);
  await store.destroy();
  const fresh = await open(kind);
  const body = (await fetch(logUrl)).body!.pipeThrough(new TextDecoderStream());
  let count = 0;
  let rest = '';
  let batch: SealedEvent[] = [];
  const take = async (line: string, last: boolean): Promise<void> => {
    if (line.trim()) batch.push(JSON.parse(line) as SealedEvent);
    if (batch.length === FILL_BATCH || (last && batch.length > 0)) {
      await fresh.append(batch);
      count += batch.length;
      batch = [];
    }
  };
  for await (const chunk of body as unknown as AsyncIterable<string>) {
    const lines = (rest + chunk).split('\n');
    rest = lines.pop()!;
    for (const line of lines) await take(line, false);
  }
  await take(rest, true);
  await fresh.close();
  return count;
}

async function timeBoot(expected: number, kind: Kind): Promise<Record<string, number>> {
  const core = await startEmbeddedCore();
  rewindTo(core, 0);
  const t0 = performance.now();
  const store = await open(kind);
  const t1 = performance.now();
  const log = new MainLog();
  await store.loadText(5000, (text, count) => log.add(text, count));
  const t2 = performance.now();
  const replayed = replayTexts(core, log.texts());
  const t3 = performance.now();
  await store.close();
  if (!replayed.ok) throw new Error(replayed.error.message);
  if (replayed.value !== expected) throw new Error(`replayed ${replayed.value} of ${expected}`);
  // The shell's product cache, as rebuilt after start and after a product changed.
  const shell = { core, model: { products: [] } } as unknown as App;
  const t4 = performance.now();
  refreshProducts(shell);
  const t5 = performance.now();
  return { events: expected, open_ms: t1 - t0, load_ms: t2 - t1, replay_ms: t3 - t2, total_ms: t3 - t0,
    events_per_s: expected / ((t3 - t0) / 1000), products: shell.model.products.length, product_cache_ms: t5 - t4 };
}

Object.assign(window, { bench: { fill, timeBoot } });
document.body.dataset.ready = 'yes';
