// Reads a barcode from what a <video> shows now: the frame drawn into a
// canvas no wider than asked, read by zxing-cpp as wasm. The reader and its
// wasm load on first use, from the page's own files: nothing comes from
// outside the shop.
import type { ReadInputBarcodeFormat } from 'zxing-wasm/reader';

// The codes goods and shelf labels carry.
const FORMATS: ReadInputBarcodeFormat[] = ['EAN13', 'EAN8', 'UPCA', 'UPCE', 'Code128', 'Code39', 'ITF', 'QRCode', 'DataMatrix'];

let reader: Promise<typeof import('zxing-wasm/reader')> | undefined;

function loadReader(): Promise<typeof import('zxing-wasm/reader')> {
  reader ??= import('zxing-wasm/reader').then((zxing) => {
    // The library's default fetches its wasm from a public CDN; ours is built beside app.js.
    zxing.prepareZXingModule({ overrides: { locateFile: (file: string) => new URL(file, import.meta.url).href } });
    return zxing;
  });
  return reader;
}

export type FrameReader = (video: HTMLVideoElement) => Promise<string | undefined>;

export function frameReader(maxWidth?: number): FrameReader {
  const canvas = document.createElement('canvas');
  const context = canvas.getContext('2d', { willReadFrequently: true });
  return async (video) => {
    const { videoWidth: width, videoHeight: height } = video;
    if (!context || width === 0 || height === 0) return undefined;
    const scale = Math.min(1, (maxWidth ?? width) / width);
    canvas.width = Math.round(width * scale);
    canvas.height = Math.round(height * scale);
    context.drawImage(video, 0, 0, canvas.width, canvas.height);
    const frame = context.getImageData(0, 0, canvas.width, canvas.height);
    const found = await (await loadReader()).readBarcodes(frame, { formats: FORMATS, maxNumberOfSymbols: 1 });
    return found.find((result) => result.isValid && result.text)?.text;
  };
}
