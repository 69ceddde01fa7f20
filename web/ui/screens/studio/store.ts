// The owner's buttons as saved sets ("qv.studio" in the device's store):
// every save is a new version; restoring only moves the active mark, so
// no set of buttons is ever lost.
import type { App } from '../../model.ts';

export type Place = 'home' | 'sell';

export interface SaleLine {
  name: string;
  qty: number;
  sku?: string;
}

export interface Step {
  k: string;
  lines?: SaleLine[];
  category?: string;
  // Whole currency units as said or typed; the core reads it.
  amount?: number | string;
  from?: string;
  to?: string;
  text?: string;
  view?: string;
}

export interface Button {
  id: string;
  name: string;
  icon: string;
  place: Place;
  steps: Step[];
  desc?: string;
  from?: 'market';
}

export interface Version {
  at: string;
  recipes: Button[];
}

export interface Studio {
  versions: Version[];
  active: number;
}

export const STUDIO_KEY = 'qv.studio';
export const MOST_VERSIONS = 50;

export function studioOf(app: App): Studio {
  const stored = app.kvGet<Partial<Studio> | null>(STUDIO_KEY, null);
  const versions = Array.isArray(stored?.versions) ? stored.versions : [];
  const active = typeof stored?.active === 'number' && stored.active < versions.length ? stored.active : -1;
  return { versions, active };
}

export function activeButtons(app: App): Button[] {
  const { versions, active } = studioOf(app);
  return active >= 0 ? versions[active].recipes : [];
}

// A new version that becomes active; past the limit the oldest goes.
export function saveVersion(app: App, recipes: Button[]): void {
  const versions = [...studioOf(app).versions, { at: new Date().toISOString(), recipes }];
  const kept = versions.slice(-MOST_VERSIONS);
  app.kvSet(STUDIO_KEY, { versions: kept, active: kept.length - 1 });
}

export function useVersion(app: App, index: number): void {
  const { versions } = studioOf(app);
  if (index >= -1 && index < versions.length) app.kvSet(STUDIO_KEY, { versions, active: index });
}
