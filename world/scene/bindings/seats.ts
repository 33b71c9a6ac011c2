// Chairs and the dining table: using one sits the player down facing down, the body switched off; any
// movement or action stands them up where they sat down from.
import { hitboxRect } from '../../../model/maps/types';
import type { Binding } from '../binding';
import { sortDepth } from '../constants';
import { feetOf, type PlacedEntity, type SceneContext } from '../context';
import { standingFrameOf } from '../playerSheet';
import { chairAtTable, seatSpot } from '../seats';

export function bindSeats(ctx: SceneContext): Binding {
  const { services } = ctx;
  const placed = [...ctx.entities.values()];
  const chairs = placed.filter((p) => p.entity.type === 'chair');
  const tables = placed.filter((p) => p.entity.type === 'dining_table');
  if (chairs.length === 0) return { destroy() {} };

  const sit = (chair: PlacedEntity) => {
    if (ctx.seat || ctx.travelling) return;
    const standAt = feetOf(ctx);
    const spot = seatSpot(hitboxRect(chair.entity));
    ctx.player.setVelocity(0, 0);
    ctx.player.body.enable = false;
    ctx.player.anims.stop();
    ctx.player.setPosition(spot.x, spot.y);
    ctx.facing = { ...ctx.facing, facing: 'down' };
    ctx.player.setFrame(standingFrameOf('down'));
    ctx.player.setDepth((chair.sprite?.depth ?? sortDepth(chair.bounds.y + chair.bounds.h)) + 0.2);
    ctx.seat = { standAt };
    services.sound.play('sit');
  };

  ctx.standUp = () => {
    const seat = ctx.seat;
    if (!seat) return;
    ctx.seat = null;
    ctx.player.body.enable = true;
    ctx.player.body.reset(seat.standAt.x, seat.standAt.y);
    ctx.player.setPosition(seat.standAt.x, seat.standAt.y);
    ctx.player.setDepth(sortDepth(ctx.player.body.bottom));
  };

  for (const chair of chairs) ctx.interactables.set(chair.entity.id, { id: chair.entity.id, bounds: chair.bounds, kind: 'seat', use: () => sit(chair) });
  for (const table of tables) {
    ctx.interactables.set(table.entity.id, {
      id: table.entity.id,
      bounds: table.bounds,
      kind: 'seat',
      use: () => {
        const feet = feetOf(ctx);
        const chair = chairAtTable(
          { x: table.entity.x, width: table.entity.width },
          chairs.map((c) => ({ chair: c, hitbox: hitboxRect(c.entity) })),
          feet,
        );
        if (chair) sit(chair.chair);
      },
    });
  }
  return {
    destroy() {
      ctx.seat = null;
      ctx.standUp = () => undefined;
    },
  };
}
