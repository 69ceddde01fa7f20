// Which products a count takes. A full count takes them all; a daily slice
// the ones counted longest ago; a surprise count draws five, with the costly,
// the fast-selling and the often-short more likely.
export type CountMode = 'full' | 'cycle' | 'surprise';

export interface Candidate {
  sku: string;
  // ISO time of the last posted count; none when never counted.
  counted?: string;
  // Thousandths of a unit at the shop.
  stock: number;
  // Minor units per base unit.
  cost: number;
  // Thousandths of a unit sold ever.
  sold: number;
  // Earlier counts of it that found a shortage.
  shortages: number;
}

const SURPRISE = 5;
const WEEK = 7;
const LEAST_SLICE = 3;

// A number in [0, 1); the page gives a cryptographic one.
export type Random = () => number;

export function sliceSize(n: number): number {
  return Math.max(LEAST_SLICE, Math.ceil(n / WEEK));
}

export function chooseCount(mode: CountMode, candidates: Candidate[], random: Random): string[] {
  if (mode === 'full') return candidates.map((c) => c.sku);
  if (mode === 'cycle') {
    // Never counted first, then oldest; the sort keeps catalogue order among equals.
    const oldest = [...candidates].sort((a, b) => (a.counted ?? '').localeCompare(b.counted ?? ''));
    return oldest.slice(0, sliceSize(candidates.length)).map((c) => c.sku);
  }
  return drawWeighted(candidates.filter((c) => c.stock > 0), random);
}

const weight = (c: Candidate): number => 1 + c.cost / 1000 + c.sold / 1_000_000 + 5 * c.shortages;

function drawWeighted(pool: Candidate[], random: Random): string[] {
  const left = [...pool];
  const drawn: string[] = [];
  while (drawn.length < SURPRISE && left.length) {
    const total = left.reduce((sum, c) => sum + weight(c), 0);
    let point = random() * total;
    let i = 0;
    while (i < left.length - 1 && point >= weight(left[i])) point -= weight(left[i++]);
    drawn.push(left.splice(i, 1)[0].sku);
  }
  return drawn;
}

export const cryptoRandom: Random = () => crypto.getRandomValues(new Uint32Array(1))[0] / 2 ** 32;
