// Earlier versions kept the log under "qv.events" and products under
// "qv.products" in the device's key-value store. Moved once into the store;
// the old copy stays until the owner removes it.
import type { Command, SealedEvent, Snapshot } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import type { DeviceKv } from '../device/device-kv.ts';
import type { EventStore } from '../store/event-store.ts';
import { rewindTo } from './replay.ts';

export const LEGACY_EVENTS = 'qv.events';
export const LEGACY_PRODUCTS = 'qv.products';
export const MIGRATED = 'qv.migrated';

interface LegacyProduct {
  sku: string;
  name: string;
  barcode?: string;
  price: number;
  official: number;
  expiry?: string;
  origin?: string;
}

export function legacyMoveDue(kv: DeviceKv, stored: number): boolean {
  const legacy = kv.get<unknown[]>(LEGACY_EVENTS);
  return stored === 0 && Array.isArray(legacy) && legacy.length > 0 && !Number(kv.get(MIGRATED) ?? 0);
}

// Leaves the core empty; the caller loads and replays the store again.
export async function moveLegacyLog(core: Core, kv: DeviceKv, store: EventStore, today: string): Promise<void> {
  const legacy = kv.get<SealedEvent[]>(LEGACY_EVENTS) ?? [];
  try {
    const replayed = core.call('fromEvents', { events: legacy });
    if (!replayed.ok) throw new Error(replayed.error.message);
    const catalogue = snapshotProducts(core);
    const commands = (kv.get<LegacyProduct[]>(LEGACY_PRODUCTS) ?? [])
      .filter((p) => p && typeof p.sku === 'string' && !(p.sku in catalogue))
      .map((p) => productCommand(p, today));
    if (commands.length) {
      const posted = core.call('postAll', { commands });
      if (!posted.ok) throw new Error(posted.error.message);
    }
    const events = core.call('events', {});
    if (!events.ok) throw new Error(events.error.message);
    await store.append(events.value);
    kv.set(MIGRATED, legacy.length);
  } finally {
    rewindTo(core, 0);
  }
}

function productCommand(p: LegacyProduct, today: string): Command {
  const product: Record<string, unknown> = {
    sku: p.sku,
    name: p.name,
    barcodes: p.barcode ? [p.barcode] : [],
    price: p.price,
    official: p.official,
  };
  if (p.expiry !== undefined) product.expiry = p.expiry;
  if (p.origin !== undefined) product.origin = p.origin;
  return { type: 'productUpsert', opId: `migrate-${p.sku}`, date: today, product };
}

function snapshotProducts(core: Core): Record<string, unknown> {
  const snapshot = core.call('snapshot', {});
  if (!snapshot.ok) throw new Error(snapshot.error.message);
  const value = JSON.parse(snapshot.value) as Snapshot;
  return value.products ?? {};
}
