// A picture for Chromium's fake camera: one EAN-13 printed black on white,
// written as a single-frame YUV4MPEG2 file that the fake device shows over
// and over. The bars come from bwip-js; nothing here encodes a barcode.
import bwipjs from 'bwip-js/node';
import { writeFileSync } from 'node:fs';

const WIDTH = 640;
const HEIGHT = 480;
const MODULE_PX = 3;
const BAR_HEIGHT_PX = 180;
// Video levels: 16 is black and 235 white; 128 in both colour planes is grey.
const BLACK = 16;
const WHITE = 235;
const NEUTRAL = 128;

// Bar and space widths in modules, bar first, as bwip-js lays the code out.
function moduleWidths(code: string): number[] {
  const [symbol] = bwipjs.raw('ean13', code, '');
  if (!('sbs' in symbol)) throw new Error(`bwip-js gave no bars for ${code}`);
  return symbol.sbs;
}

// The code centred with room to spare for the quiet zones either side.
function lumaPlane(code: string): Buffer {
  const luma = Buffer.alloc(WIDTH * HEIGHT, WHITE);
  const widths = moduleWidths(code);
  const modules = widths.reduce((sum, w) => sum + w, 0);
  let x = Math.floor((WIDTH - modules * MODULE_PX) / 2);
  const top = Math.floor((HEIGHT - BAR_HEIGHT_PX) / 2);
  widths.forEach((w, i) => {
    const span = w * MODULE_PX;
    if (i % 2 === 0) for (let y = top; y < top + BAR_HEIGHT_PX; y++) luma.fill(BLACK, y * WIDTH + x, y * WIDTH + x + span);
    x += span;
  });
  return luma;
}

export function writeBarcodeVideo(file: string, code: string): void {
  const header = Buffer.from(`YUV4MPEG2 W${WIDTH} H${HEIGHT} F30:1 Ip A1:1 C420jpeg\nFRAME\n`);
  const chroma = Buffer.alloc((WIDTH / 2) * (HEIGHT / 2) * 2, NEUTRAL);
  writeFileSync(file, Buffer.concat([header, lumaPlane(code), chroma]));
}
