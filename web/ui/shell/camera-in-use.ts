// One camera at a time on a device, whichever screen started it. The shell
// stops it when the page leaves that screen, the idle lock comes up or the
// user signs out, so no camera keeps running behind another page.
import type { CameraScan } from './camera-scan.ts';

let current: { scan: CameraScan; stopped: () => void } | undefined;

// `stopped` lets the screen that started it forget that its camera is on.
export function holdCamera(scan: CameraScan, stopped: () => void): void {
  releaseCamera();
  current = { scan, stopped };
}

export function releaseCamera(): void {
  const held = current;
  current = undefined;
  held?.scan.stop();
  held?.stopped();
}
