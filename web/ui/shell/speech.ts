// Speech to text where the platform offers it: one listen, the first
// transcript. Elsewhere, or when listening fails, the user is told to type.
import type { App } from '../model.ts';
import { tr } from './lang.ts';

interface Recognition {
  lang: string;
  onresult: ((e: { results: ArrayLike<ArrayLike<{ transcript: string }>> }) => void) | null;
  onerror: (() => void) | null;
  onend: (() => void) | null;
  start(): void;
}
type RecognitionMaker = new () => Recognition;

function maker(): RecognitionMaker | undefined {
  const w = window as unknown as { SpeechRecognition?: RecognitionMaker; webkitSpeechRecognition?: RecognitionMaker };
  return w.SpeechRecognition ?? w.webkitSpeechRecognition;
}

export function listenOnce(app: App, cannot: string): Promise<string> {
  const Make = maker();
  if (!Make) {
    app.toast(cannot, true);
    return Promise.resolve('');
  }
  return new Promise((done) => {
    const r = new Make();
    r.lang = app.model.settings.lang === 'ar' ? 'ar-EG' : 'en-US';
    let heard = false;
    r.onresult = (e) => {
      heard = true;
      done(e.results[0]?.[0]?.transcript ?? '');
    };
    // Chromium for Linux has the object but no service behind it.
    r.onerror = () => {
      app.toast(cannot, true);
      done('');
    };
    r.onend = () => {
      if (!heard) done('');
    };
    app.toast(tr('اتكلم…', 'Speak…'));
    try {
      r.start();
    } catch {
      app.toast(cannot, true);
      done('');
    }
  });
}
