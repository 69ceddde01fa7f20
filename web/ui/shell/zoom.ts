// Text size steps. A stored size that is not a step counts as the normal one
// when stepping, so A+ and A− always land on a step.
export const ZOOM_STEPS = [0.8, 0.9, 1, 1.1, 1.2, 1.35, 1.5] as const;

export function stepZoom(zoom: number | undefined, by: 1 | -1): number {
  let at = ZOOM_STEPS.indexOf((zoom ?? 1) as (typeof ZOOM_STEPS)[number]);
  if (at < 0) at = 2;
  return ZOOM_STEPS[Math.min(ZOOM_STEPS.length - 1, Math.max(0, at + by))];
}

export const zoomPercent = (zoom: number): number => Math.round(zoom * 100);
