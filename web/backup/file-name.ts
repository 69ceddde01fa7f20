// "qorvana-<shop>-<day>.qvk": every run of characters that are neither
// letters nor digits, in any script, becomes one "-", so one file a day.
export function backupFileName(shop: string | undefined, day: string): string {
  const name = shop ? shop.replace(/[^\p{L}\p{N}]+/gu, '-') : 'shop';
  return `qorvana-${name}-${day}.qvk`;
}
