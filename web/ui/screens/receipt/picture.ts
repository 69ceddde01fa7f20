// The receipt as a PNG for a chat: 576 px wide, the width of a thermal
// printer's line, black on white, laid out from the reading start.
import { lang } from '../../shell/lang.ts';
import type { ReceiptRow, ReceiptText } from './rows.ts';

const WIDTH = 576;
const EDGE = 28;
const FIRST_ROW = 150;
const ROW = 44;
const FONT = 'Almarai, Tahoma, Arial, sans-serif';
const MAKER = 'qorvana.app';

// What the picture keeps of the receipt: the goods, a gap (undefined), the money.
const PICTURED = new Set(['tax', 'total', 'paid', 'change']);

export function pictureRows(text: ReceiptText): (ReceiptRow | undefined)[] {
  return [...text.rows.filter((r) => r.kind === 'line'), undefined, ...text.rows.filter((r) => PICTURED.has(r.kind))];
}

export async function receiptPicture(text: ReceiptText): Promise<Blob> {
  const rows = pictureRows(text);
  const canvas = document.createElement('canvas');
  canvas.width = WIDTH;
  // Heading above the rows, seal below them, and the mark's own line.
  canvas.height = 200 + ROW * rows.length + (text.mark ? 60 : 0);
  const g = canvas.getContext('2d')!;
  await fontsReady();
  const rtl = lang() === 'ar';
  g.direction = rtl ? 'rtl' : 'ltr';
  g.fillStyle = '#fff';
  g.fillRect(0, 0, canvas.width, canvas.height);
  g.fillStyle = '#000';

  const centred = (line: string, y: number, weight: number, px: number) => {
    g.font = `${weight} ${px}px ${FONT}`;
    g.textAlign = 'center';
    g.fillText(line, WIDTH / 2, y);
  };
  centred(text.shop, 60, 800, 34);
  centred(text.customer ? `${text.heading} · ${text.customer}` : text.heading, 98, 400, 22);
  rows.forEach((row, i) => {
    if (!row) return;
    const y = FIRST_ROW + ROW * i;
    g.font = row.kind === 'total' ? `800 30px ${FONT}` : `400 24px ${FONT}`;
    g.textAlign = 'start';
    g.fillText(row.label, rtl ? WIDTH - EDGE : EDGE, y);
    // Figures read left to right in both languages.
    g.direction = 'ltr';
    g.textAlign = rtl ? 'left' : 'right';
    g.fillText(row.value, rtl ? EDGE : WIDTH - EDGE, y);
    g.direction = rtl ? 'rtl' : 'ltr';
  });
  const below = FIRST_ROW + ROW * rows.length;
  centred(text.seal, below + 10, 400, 18);
  if (text.mark) centred(`${text.mark} · ${MAKER}`, below + 60, 700, 20);
  return new Promise((resolve, reject) => canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('PNG'))), 'image/png'));
}

// A canvas draws with whatever face is loaded at that moment.
async function fontsReady(): Promise<void> {
  await Promise.all([400, 700, 800].map((w) => document.fonts.load(`${w} 24px Almarai`, 'قورفانا Qorvana 0123').catch(() => [])));
}
