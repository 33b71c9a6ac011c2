// Off-screen culling: when to run a pass, and which objects a pass hides from the main camera.
// Pure; the binding applies it.

export const CULL_SCROLL_PX = 48;
export const CULL_EVERY_MS = 250;
export const CULL_MARGIN_PX = 160;

export interface View {
  x: number;
  y: number;
  width: number;
  height: number;
  zoom: number;
}

/** A pass is due when the camera scrolled 48 px or more, the zoom changed, or 250 ms passed. */
export function cullDue(last: View | null, now: View, sinceMs: number): boolean {
  if (!last || sinceMs >= CULL_EVERY_MS || now.zoom !== last.zoom) return true;
  return Math.abs(now.x - last.x) >= CULL_SCROLL_PX || Math.abs(now.y - last.y) >= CULL_SCROLL_PX;
}

/** Whether a box lies wholly outside the view grown by the margin on every side. */
export function outsideView(box: { x: number; y: number; width: number; height: number }, view: View, margin = CULL_MARGIN_PX): boolean {
  return box.x + box.width < view.x - margin || box.x > view.x + view.width + margin || box.y + box.height < view.y - margin || box.y > view.y + view.height + margin;
}

/** Kinds of object a pass never touches: they draw across the screen or have no box of their own. */
export const NEVER_CULLED_TYPES: ReadonlySet<string> = new Set([
  'TilemapLayer', 'ParticleEmitter', 'Graphics', 'Container', 'Zone', 'Light', 'PointLight', 'RenderTexture', 'TileSprite', 'Mesh', 'Rope', 'Shader',
]);
