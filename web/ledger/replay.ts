// Hands stored text to the core, continuing its replay; the core checks the
// hash chain event by event.
import type { Answer } from '../core/calls.ts';
import type { Core } from '../core/core.ts';
import type { StoredText } from '../store/event-store.ts';

export function replayTexts(core: Core, texts: Iterable<StoredText>): Answer<number> {
  let count = 0;
  for (const text of texts) {
    const answer = core.replayLines(text);
    if (!answer.ok) return answer;
    count += answer.value.count;
  }
  return { ok: true, value: count };
}

// A fresh engine holding exactly the first n events of what it held.
export function rewindTo(core: Core, n: number): void {
  core.call('rewind', { n });
}
