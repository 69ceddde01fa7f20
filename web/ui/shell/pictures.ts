// Product pictures: small WebP data addresses by sku, kept on this device in
// IndexedDB, never in the ledger. Read once and kept, since a till draws a
// tile per product a keystroke.
import type { App } from '../model.ts';

const KEY = 'qv.img';
const LONGEST = 200;
const QUALITY = 0.8;

let pictures: Record<string, string> | undefined;

export function pictureOf(app: App, sku: string): string | undefined {
  pictures ??= app.kvGet<Record<string, string>>(KEY, {});
  return pictures[sku];
}

export function keepPicture(app: App, sku: string, data: string): void {
  pictures = { ...app.kvGet<Record<string, string>>(KEY, {}), [sku]: data };
  app.kvSet(KEY, pictures);
}

// The longer side at most 200 pixels, never enlarged, at least 1 pixel each way.
export function fitted(width: number, height: number): { width: number; height: number } {
  const scale = Math.min(1, LONGEST / Math.max(width, height));
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

// Nothing when the file is no picture the browser can read.
export async function shrunkPicture(file: Blob): Promise<string | undefined> {
  let image: ImageBitmap;
  try {
    image = await createImageBitmap(file);
  } catch {
    return undefined;
  }
  const { width, height } = fitted(image.width, image.height);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.getContext('2d')?.drawImage(image, 0, 0, width, height);
  image.close();
  return canvas.toDataURL('image/webp', QUALITY);
}
