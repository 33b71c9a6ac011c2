// Hides objects wholly outside the camera view (grown by 160 px) from the main camera only, so the forest's
// many trees cost nothing while off screen. Visibility flags stay the owners' own.
import type Phaser from 'phaser';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';
import { cullDue, NEVER_CULLED_TYPES, outsideView, type View } from '../culling';

/** Set with `setData(NO_CULL, true)` on objects that must never be culled. */
export const NO_CULL = 'noCull';

type Boxed = Phaser.GameObjects.GameObject & Phaser.GameObjects.Components.GetBounds & { scrollFactorX?: number; cameraFilter: number };

export function bindCulling(ctx: SceneContext): Binding {
  const { scene } = ctx;
  const camera = scene.cameras.main;
  const culled = new Set<Boxed>();
  let last: View | null = null;
  let since = 0;
  const rect = { x: 0, y: 0, width: 0, height: 0 } as Phaser.Geom.Rectangle;

  const pass = (view: View) => {
    for (const child of scene.children.list) {
      if (NEVER_CULLED_TYPES.has(child.type) || child === ctx.player) continue;
      const obj = child as Boxed;
      if (typeof obj.getBounds !== 'function' || obj.scrollFactorX === 0 || obj.getData?.(NO_CULL)) continue;
      const out = outsideView(obj.getBounds(rect), view);
      if (out && !culled.has(obj)) {
        obj.cameraFilter |= camera.id;
        culled.add(obj);
      } else if (!out && culled.has(obj)) {
        obj.cameraFilter &= ~camera.id;
        culled.delete(obj);
      }
    }
    for (const obj of culled) if (!obj.active) culled.delete(obj);
  };

  return {
    update(_time, delta) {
      since += delta;
      const w = camera.worldView;
      const view: View = { x: w.x, y: w.y, width: w.width, height: w.height, zoom: camera.zoom };
      if (!cullDue(last, view, since)) return;
      last = view;
      since = 0;
      pass(view);
    },
    destroy() {
      for (const obj of culled) if (obj.active) obj.cameraFilter &= ~camera.id;
      culled.clear();
    },
  };
}
