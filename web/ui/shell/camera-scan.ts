// Barcodes from the device's camera: the rear camera shown in a <video>, a
// frame read every few hundred milliseconds, each code handed on once (see
// code-taker.ts). A camera that cannot be opened, or a reader that cannot be
// loaded, is an error value; the screen says so in its own words.
import { codeTaker } from './code-taker.ts';
import { openFrameReader } from './barcode-reader.ts';

export interface CameraScanOptions {
  everyMs: number;
  // A phone's camera gives a sharper frame of a small code when asked for it.
  idealWidth?: number;
  // Frames are read no wider than this: wider costs time and finds no more.
  maxWidth?: number;
}

export interface CameraScan {
  stop(): void;
}

export type CameraStart = { ok: true; scan: CameraScan } | { ok: false; code: 'CAMERA_UNAVAILABLE' };

const UNAVAILABLE = { ok: false, code: 'CAMERA_UNAVAILABLE' } as const;

// An insecure origin (a phone on the shop's plain-http network) has no camera at all.
export function canScanVideo(): boolean {
  return typeof navigator.mediaDevices?.getUserMedia === 'function' && typeof document.createElement('canvas').getContext === 'function';
}

export async function startCameraScan(video: HTMLVideoElement, onCode: (code: string) => void, opts: CameraScanOptions): Promise<CameraStart> {
  if (!canScanVideo()) return UNAVAILABLE;
  const read = await openFrameReader(opts.maxWidth);
  if (!read) return UNAVAILABLE;
  const stream = await openRearCamera(opts.idealWidth);
  if (!stream) return UNAVAILABLE;
  const stopTracks = () => stream.getTracks().forEach((track) => track.stop());
  video.muted = true;
  video.playsInline = true;
  video.srcObject = stream;
  try {
    await video.play();
  } catch {
    stopTracks();
    video.srcObject = null;
    return UNAVAILABLE;
  }
  const take = codeTaker();
  let stopped = false;
  let reading = false;
  const timer = setInterval(() => {
    // A slow device skips ticks rather than stacking reads of old frames.
    if (reading) return;
    reading = true;
    read(video)
      .then((code) => {
        if (code && !stopped && take(code, Date.now())) onCode(code);
      })
      .catch(() => undefined)
      .finally(() => (reading = false));
  }, opts.everyMs);
  return {
    ok: true,
    scan: {
      stop() {
        stopped = true;
        clearInterval(timer);
        stopTracks();
        video.srcObject = null;
      },
    },
  };
}

// "ideal", never "exact": a PC's only camera faces the user and still serves.
async function openRearCamera(idealWidth?: number): Promise<MediaStream | undefined> {
  const video: MediaTrackConstraints = { facingMode: { ideal: 'environment' } };
  if (idealWidth) video.width = { ideal: idealWidth };
  try {
    return await navigator.mediaDevices.getUserMedia({ video, audio: false });
  } catch {
    return undefined;
  }
}
