// The document's listeners: one for clicks (navigation targets and named
// actions), one for keys, one for the navigation groups opening and closing.
import type { Model } from '../model.ts';

export interface Router {
  model: Model;
  // Field id → action name for Enter.
  enter: Record<string, string | undefined>;
  navigate(key: string): void;
  run(name: string, el: HTMLElement): Promise<void>;
  fullScreen(): void;
}

const isControl = (el: Element) => el instanceof HTMLInputElement || el instanceof HTMLSelectElement;

// Actions that draw by themselves, or not at all.
const SELF_DRAWING = new Set(['cam', 'toCart']);

export function listen(router: Router, drawPage: () => void): void {
  // A barcode scanner types a whole code within a few milliseconds: what the
  // keystrokes show is drawn once a frame, and anything else draws at once.
  let frame = 0;
  const draw = () => {
    cancelAnimationFrame(frame);
    frame = 0;
    drawPage();
  };
  const drawSoon = () => {
    frame ||= requestAnimationFrame(draw);
  };
  document.addEventListener('click', (e) => {
    const el = (e.target as Element | null)?.closest<HTMLElement>('[data-go],[data-a]');
    if (!el || router.model.saving || el.hasAttribute('disabled') || isControl(el)) return;
    // A sheet's backdrop closes it; a click inside its panel is not one on the backdrop.
    if (el.classList.contains('sheet') && (e.target as Element).closest('.sheet-panel')) return;
    e.preventDefault();
    const go = el.dataset.go;
    if (go !== undefined) {
      router.navigate(go);
      draw();
      return;
    }
    const name = el.dataset.a!;
    void router.run(name, el).then(() => {
      if (!SELF_DRAWING.has(name)) draw();
    });
  });
  // Settings controls save as soon as they change.
  document.addEventListener('change', (e) => {
    const el = e.target as HTMLElement;
    const name = el.dataset?.a;
    if (!name || !isControl(el) || router.model.saving) return;
    void router.run(name, el).then(draw);
  });
  // Fields whose every keystroke changes what is shown (a search, a live sum).
  document.addEventListener('input', (e) => {
    const el = e.target as HTMLElement;
    const name = el.dataset?.input;
    if (!name || router.model.saving) return;
    void router.run(name, el).then(drawSoon);
  });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'F11') {
      e.preventDefault();
      router.fullScreen();
      return;
    }
    if (e.key !== 'Enter' || router.model.saving) return;
    const id = (e.target as HTMLElement | null)?.id;
    const name = id ? router.enter[id] : undefined;
    if (!name) return;
    e.preventDefault();
    void router.run(name, e.target as HTMLElement).then(draw);
  });
  document.addEventListener(
    'toggle',
    (e) => {
      const group = (e.target as HTMLElement).closest<HTMLDetailsElement>('details.group');
      if (!group?.dataset.group) return;
      const n = Number(group.dataset.group);
      if (group.open) router.model.openGroups.add(n);
      else router.model.openGroups.delete(n);
    },
    true,
  );
}
