// A short tone for a scan that worked (high) or did not (low). Where the
// platform has no audio it is silently nothing.
let audio: AudioContext | undefined;

export function beep(ok: boolean): void {
  try {
    audio ??= new AudioContext();
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    osc.frequency.value = ok ? 1250 : 300;
    gain.gain.value = 0.07;
    osc.connect(gain).connect(audio.destination);
    const now = audio.currentTime;
    osc.start(now);
    osc.stop(now + (ok ? 0.09 : 0.25));
  } catch {
    // no audio on this device
  }
}
