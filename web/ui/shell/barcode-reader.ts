// Reads a barcode from what a <video> shows now: the frame drawn into a
// canvas no wider than asked, read by zxing-cpp as wasm. The reader and its
// wasm load on first use, from the page's own files: nothing comes from
// outside the shop.
import type { ReadInputBarcodeFormat } from 'zxing-wasm/reader';

// The codes goods and shelf labels carry.
const FORMATS: ReadInputBarcodeFormat[] = ['EAN13', 'EAN8', 'UPCA', 'UPCE', 'Code128', 'Code39', 'ITF', 'QRCode', 'DataMatrix'];

type Zxing = typeof import('zxing-wasm/reader');

let reader: Promise<Zxing> | undefined;

function loadReader(): Promise<Zxing> {
  reader ??= import('zxing-wasm/reader').then(async (zxing) => {
    // The library's default fetches its wasm from a public CDN; ours is built beside app.js.
    await zxing.prepareZXingModule({ overrides: { locateFile: (file: string) => new URL(file, import.meta.url).href }, fireImmediately: true });
    return zxing;
  });
  // A failed load is tried again at the next start, not remembered.
  reader.catch(() => (reader = undefined));
  return reader;
}

export type FrameReader = (video: HTMLVideoElement) => Promise<string | undefined>;

// Undefined when the reader cannot be loaded: a camera without it would read nothing.
export async function openFrameReader(maxWidth?: number): Promise<FrameReader | undefined> {
  const zxing = await loadReader().catch(() => undefined);
  const canvas = document.createElement('canvas');
  const context = canvas.getContext('2d', { willReadFrequently: true });
  if (!zxing || !context) return undefined;
  return async (video) => {
    const { videoWidth: width, videoHeight: height } = video;
    if (width === 0 || height === 0) return undefined;
    const scale = Math.min(1, (maxWidth ?? width) / width);
    canvas.width = Math.round(width * scale);
    canvas.height = Math.round(height * scale);
    context.drawImage(video, 0, 0, canvas.width, canvas.height);
    const frame = context.getImageData(0, 0, canvas.width, canvas.height);
    const found = await zxing.readBarcodes(frame, { formats: FORMATS, maxNumberOfSymbols: 1 });
    return found.find((result) => result.isValid && result.text)?.text;
  };
}

// Every code a photo shows (a shelf holds many), read the thorough way.
export async function readPhotoCodes(photo: Blob): Promise<string[]> {
  const zxing = await loadReader();
  const image = await createImageBitmap(photo);
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  const context = canvas.getContext('2d', { willReadFrequently: true })!;
  context.drawImage(image, 0, 0);
  image.close();
  const pixels = context.getImageData(0, 0, canvas.width, canvas.height);
  const found = await zxing.readBarcodes(pixels, { formats: FORMATS, maxNumberOfSymbols: 255, tryHarder: true });
  return found.filter((result) => result.isValid && result.text).map((result) => result.text);
}
