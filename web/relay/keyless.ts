// Requests to the cloud relay that carry no shop key: the e-mail codes (and,
// with the relay's own card, the recipe market's list). Until a relay address
// is set up the page asks its own origin, as a page the relay serves does.
// Any failure (no network, a failing status, an answer that is no object)
// is no answer: the caller says it could not reach the relay.

export const RELAY_PATH = '/api/qorvana/cloud';
// A hung relay must not leave a button waiting for good.
const WAIT_MS = 15_000;

export type RelayAnswer = Record<string, unknown>;

export async function askRelay(request: { action: string } & Record<string, unknown>): Promise<RelayAnswer | null> {
  try {
    const answer = await fetch(RELAY_PATH, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(request),
      signal: AbortSignal.timeout(WAIT_MS),
    });
    if (!answer.ok) return null;
    const value: unknown = await answer.json();
    return value && typeof value === 'object' && !Array.isArray(value) ? (value as RelayAnswer) : null;
  } catch {
    return null;
  }
}

// The yes or no of a request whose answer is `ok`.
export async function relaySaysOk(request: { action: string } & Record<string, unknown>): Promise<boolean> {
  return (await askRelay(request))?.ok === true;
}
