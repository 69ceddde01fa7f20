// A bank statement file as lines of day, amount and text. Every ",", ";"
// and tab separates (quotes do not protect one): banks export all three.
export interface StatementLine {
  day: string;
  amount: number;
  text: string;
}

const SEPARATORS = /[,;\t]/;

const cleanField = (f: string): string => f.trim().replace(/^"/, '').replace(/"$/, '').trim();

// Year-month-day always; day/month/year as most banks in the region print it.
export function statementDay(text: string): string | undefined {
  const ymd = /^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})$/.exec(text);
  const dmy = /^(\d{1,2})[-/.](\d{1,2})[-/.](\d{4})$/.exec(text);
  const parts = ymd ? [ymd[1], ymd[2], ymd[3]] : dmy ? [dmy[3], dmy[2], dmy[1]] : undefined;
  if (!parts) return undefined;
  const [y, m, d] = parts;
  const day = `${y}-${m.padStart(2, '0')}-${d.padStart(2, '0')}`;
  const at = new Date(`${day}T00:00:00Z`);
  return Number.isNaN(at.getTime()) || at.toISOString().slice(0, 10) !== day ? undefined : day;
}

// `parseMoney` is the core's: amounts are never read as floats.
export function readStatement(text: string, parseMoney: (t: string) => number | undefined): StatementLine[] {
  const lines: StatementLine[] = [];
  for (const raw of text.split(/\r?\n/)) {
    const fields = raw.split(SEPARATORS).map(cleanField);
    if (fields.length < 2) continue;
    const negative = fields[1].startsWith('-');
    const amount = parseMoney(negative ? fields[1].slice(1).trim() : fields[1]);
    if (!amount) continue;
    lines.push({ day: statementDay(fields[0]) ?? fields[0], amount: negative ? -amount : amount, text: fields.slice(2).join(' ').trim() });
  }
  return lines;
}
