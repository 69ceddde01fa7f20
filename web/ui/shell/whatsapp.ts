// WhatsApp's public click-to-chat link, the one every message of the program
// uses, and the way a picture with its text reaches a chat.
import type { App } from '../model.ts';
import { tr } from './lang.ts';
import { downloadFile } from './save-file.ts';

const EGYPT = '20';
// A mobile typed on an Arabic keyboard comes in Arabic-Indic digits.
const ARABIC_DIGITS = /[\u0660-\u0669\u06F0-\u06F9]/g;

// The mobile's digits only, a leading 0 taking Egypt's country code; no
// number at all lets the sender pick the chat.
export function waLink(text: string, mobile = ''): string {
  const digits = mobile.replace(ARABIC_DIGITS, (d) => String(d.charCodeAt(0) & 0xf)).replace(/\D/g, '');
  const number = digits.startsWith('0') ? EGYPT + digits.slice(1) : digits;
  return `https://wa.me/${number}?text=${encodeURIComponent(text)}`;
}

// Inside the desktop window a new window would open in the web view, so the
// host hands the link to the desktop instead.
export async function openLink(app: App, url: string): Promise<void> {
  if (app.host) await app.host.invoke('open_url', { url });
  else window.open(url, '_blank', 'noopener');
}

export interface Message {
  text: string;
  picture: File;
  mobile: string;
}

// With no number the phone's share sheet picks the chat and carries the
// picture itself; otherwise the picture is saved for attaching by hand.
export async function sendOnWhatsApp(app: App, message: Message): Promise<void> {
  const files = [message.picture];
  if (!message.mobile.trim() && navigator.canShare?.({ files })) {
    try {
      return await navigator.share({ files, text: message.text });
    } catch (error) {
      if ((error as Error).name === 'AbortError') return;
    }
  }
  downloadFile(message.picture);
  // The host refuses with a plain text of its own ("blocked" …).
  await openLink(app, waLink(message.text, message.mobile)).catch((refusal: unknown) =>
    app.toast(`${tr('واتساب ما اتفتحش', 'WhatsApp did not open')}: ${String(refusal)}`, true));
}
