// The top costs of a CPU profile from Chromium's Profiler, by function: self
// time (where the samples landed) and total time (on the stack at all, each
// sample counted once per function however deep it recurses). Functions are
// named with the TypeScript file and line the page's source maps give.
import { SourceMap } from 'node:module';

// Source maps of the scripts the profiles name, fetched once each.
export async function sourceMaps(profiles) {
  const maps = new Map();
  for (const { callFrame } of profiles.flatMap((p) => p.nodes)) {
    const url = callFrame.url;
    if (!url.endsWith('.js') || maps.has(url)) continue;
    maps.set(url, null);
    const answer = await fetch(`${url}.map`).catch(() => null);
    if (answer?.ok) maps.set(url, new SourceMap(await answer.json()));
  }
  return maps;
}

function place(callFrame, maps) {
  const { functionName, url, lineNumber, columnNumber } = callFrame;
  if (!url) return functionName || '(anonymous)';
  const entry = maps.get(url)?.findEntry(lineNumber, columnNumber);
  const file = entry?.originalSource ? entry.originalSource.replace(/^.*?\/web\//, 'web/') : url.replace(/^https?:\/\/[^/]+\//, '');
  const line = entry?.originalSource ? entry.originalLine + 1 : lineNumber + 1;
  return `${functionName || '(anonymous)'} ${file}:${line}`;
}

// The `limit` costliest functions of all `profiles` by self and by total
// time, in ms.
export function topCosts(profiles, maps, limit) {
  const self = new Map();
  const total = new Map();
  const add = (table, key, ms) => table.set(key, (table.get(key) ?? 0) + ms);
  for (const profile of profiles) {
    const parent = new Map();
    for (const n of profile.nodes) for (const child of n.children ?? []) parent.set(child, n.id);
    const name = new Map(profile.nodes.map((n) => [n.id, place(n.callFrame, maps)]));
    profile.samples.forEach((id, i) => {
      const ms = (profile.timeDeltas[i + 1] ?? 0) / 1000;
      add(self, name.get(id), ms);
      const onStack = new Set();
      for (let at = id; at !== undefined; at = parent.get(at)) onStack.add(name.get(at));
      for (const key of onStack) add(total, key, ms);
    });
  }
  const top = (table) => [...table].sort((a, b) => b[1] - a[1]).slice(0, limit);
  for (const key of ['(root)', '(idle)']) for (const table of [self, total]) table.delete(key);
  return { self: top(self), total: top(total) };
}
