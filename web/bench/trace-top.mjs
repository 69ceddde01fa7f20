// Chromium's trace of the page's main thread, as its performance panel
// shows it: the self time of each kind of work (script, style, layout,
// paint, garbage collection …) between a trace's start and end; and the
// rasterising of what was painted, which other threads do.
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'blink.user_timing'].join(',');

// Starts a trace on `cdp`; the function it returns ends it and hands back
// the trace's events.
export async function startTrace(cdp) {
  const events = [];
  const collect = (e) => events.push(...e.value);
  cdp.on('Tracing.dataCollected', collect);
  await cdp.send('Tracing.start', { categories: CATEGORIES, transferMode: 'ReportEvents' });
  return async () => {
    const complete = new Promise((done) => cdp.once('Tracing.tracingComplete', done));
    await cdp.send('Tracing.end');
    await complete;
    cdp.off('Tracing.dataCollected', collect);
    return events;
  };
}

// The renderer's main thread: of the threads named CrRendererMain, the busiest.
function mainThread(events) {
  const named = new Set(events.filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain').map((e) => `${e.pid}:${e.tid}`));
  const busy = new Map();
  for (const e of events) if (e.ph === 'X' && named.has(`${e.pid}:${e.tid}`)) busy.set(`${e.pid}:${e.tid}`, (busy.get(`${e.pid}:${e.tid}`) ?? 0) + e.dur);
  return [...busy].sort((a, b) => b[1] - a[1])[0]?.[0];
}

// Self time in ms by event name on the main thread, summed over `traces`:
// an event's time less that of the events nested in it.
export function selfTimes(traces) {
  const self = new Map();
  for (const events of traces) {
    const thread = mainThread(events);
    const spans = events
      .filter((e) => e.ph === 'X' && e.dur !== undefined && `${e.pid}:${e.tid}` === thread)
      .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const open = [];
    for (const e of spans) {
      while (open.length && open.at(-1).ts + open.at(-1).dur <= e.ts) open.pop();
      const parent = open.at(-1);
      if (parent) self.set(parent.name, (self.get(parent.name) ?? 0) - e.dur / 1000);
      self.set(e.name, (self.get(e.name) ?? 0) + e.dur / 1000);
      open.push(e);
    }
  }
  return [...self].filter(([, ms]) => ms > 0.05).sort((a, b) => b[1] - a[1]);
}

// Milliseconds of rasterising, on whichever threads, summed over `traces`.
export function rasterMs(traces) {
  let us = 0;
  for (const events of traces) for (const e of events) if (e.ph === 'X' && e.name === 'RasterTask') us += e.dur ?? 0;
  return us / 1000;
}
