// The answer to "what is paid apart": "2x1, 1x0.5" is one unit of the
// second line and half a unit of the first. Parts are split at an Arabic or
// Latin comma; each part is a line number and a quantity joined by x, × or *.

export interface Take {
  index: number;
  qty: number;
}

// Quantities in thousandths, read the way every quantity field is read;
// nothing for zero or text that is not a quantity.
export type QtyReader = (text: string) => number | undefined;

// Every part must read, or nothing is split: a half-read answer would take
// other dishes than the ones asked for.
export function readSplit(answer: string, readQty: QtyReader): Take[] | undefined {
  const parts = answer.split(/[،,]/).map((p) => p.trim()).filter((p) => p !== '');
  if (parts.length === 0) return undefined;
  const takes: Take[] = [];
  for (const part of parts) {
    const pieces = part.split(/[x×*]/i).map((p) => p.trim());
    if (pieces.length !== 2) return undefined;
    const number = readQty(pieces[0]);
    const qty = readQty(pieces[1]);
    if (number === undefined || number < 1000 || number % 1000 !== 0 || qty === undefined || qty <= 0) return undefined;
    takes.push({ index: number / 1000 - 1, qty });
  }
  return takes;
}
