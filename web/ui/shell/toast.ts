// The one toast at the bottom of the screen; a later one replaces it.
const SHOWN_MS = 2600;
let hideTimer: ReturnType<typeof setTimeout> | undefined;

export function toast(text: string, isError = false): void {
  const el = document.getElementById('toast');
  if (!el) return;
  el.textContent = text;
  el.classList.toggle('err', isError);
  el.classList.add('show');
  clearTimeout(hideTimer);
  hideTimer = setTimeout(() => el.classList.remove('show'), SHOWN_MS);
}
