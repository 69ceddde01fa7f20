// Full screen: inside the desktop host the window itself; in a browser the
// document. False when neither would.
import { hostBridge } from '../../store/host-transport.ts';

let hostFull = false;

export async function toggleFullScreen(): Promise<boolean> {
  const bridge = hostBridge();
  if (bridge) {
    hostFull = !hostFull;
    try {
      await bridge.invoke('set_fullscreen', { label: 'main', fullscreen: hostFull });
      return true;
    } catch {
      hostFull = !hostFull;
    }
  }
  try {
    if (document.fullscreenElement) await document.exitFullscreen();
    else await document.documentElement.requestFullscreen();
    return true;
  } catch {
    return false;
  }
}
