// Entities that speak: any entity with a `dialog` property opens a speech with its speaker (or name);
// non-solid ones also speak when first touched, once until the player steps off and on again.
import { text } from '../../../common/text';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';

const linesOf = (dialog: unknown): string[] =>
  typeof dialog === 'string' ? [dialog] : Array.isArray(dialog) ? dialog.filter((l): l is string => typeof l === 'string') : [];

export function bindEntityTalk(ctx: SceneContext): Binding {
  const { services } = ctx;
  for (const placed of ctx.entities.values()) {
    const e = placed.entity;
    const lines = linesOf(e.properties?.dialog);
    if (lines.length === 0 || ctx.mapId === 'friend_farm') continue;
    const speaker = typeof e.properties?.speaker === 'string' ? e.properties.speaker : e.name;
    ctx.interactables.set(e.id, {
      id: e.id,
      bounds: placed.bounds,
      kind: 'entity',
      use: () => services.ui.openDialog({ speaker: speaker || text('ป้าย', 'Sign'), lines }),
    });
  }
  return { destroy() {} };
}
