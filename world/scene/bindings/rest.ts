// Sleeping and collapsing. The bed asks "Sleep until morning?"; sleeping fades out, the farm manager runs
// the night (clock to 06:00, the day rollover, full energy) and the player wakes beside the bed.
// Collapsing at zero energy tips the player over and carries them home.
import { text, type Text } from '../../../common/text';
import { hitboxRect, type Rect } from '../../../model/maps/types';
import type { Binding } from '../binding';
import { FADE_SLEEP_MS, TILE } from '../constants';
import type { SceneContext } from '../context';
import { hhmm } from './clockNotices';

export const REST_TEXTS = {
  bedQuestion: (time: string): Text => text(`ตอนนี้เวลา ${time} จะนอนจนถึงเช้าไหม?`, `It's ${time}. Sleep until morning?`),
  sleep: text('นอน', 'Sleep'),
  notYet: text('ยังก่อน', 'Not yet'),
  bed: text('เตียง', 'Bed'),
  collapsed: text('คุณหมดแรงจนล้มลง...', 'You collapsed from exhaustion…'),
};

/**
 * The feet beside a bed: the row below it left to right, then the columns beside it from the bottom row
 * up (left, then right), then the row above; the first tile that can be stood on. Bed in map pixels.
 */
export function besideBed(bed: Rect, walkable: (x: number, y: number) => boolean): { x: number; y: number } | null {
  const ts = 32;
  const x0 = Math.floor(bed.x / ts);
  const x1 = Math.floor((bed.x + bed.w - 1) / ts);
  const y0 = Math.floor(bed.y / ts);
  const y1 = Math.floor((bed.y + bed.h - 1) / ts);
  const tries: Array<[number, number]> = [];
  for (let x = x0; x <= x1; x++) tries.push([x, y1 + 1]);
  for (let y = y1; y >= y0; y--) tries.push([x0 - 1, y], [x1 + 1, y]);
  for (let x = x0; x <= x1; x++) tries.push([x, y0 - 1]);
  const hit = tries.find(([x, y]) => walkable(x, y));
  return hit ? { x: (hit[0] + 0.5) * TILE, y: (hit[1] + 0.8) * TILE } : null;
}

export function bindRest(ctx: SceneContext): Binding {
  const { scene, services } = ctx;
  const { ui, farm } = services;
  let sleepSeq = ui.getSnapshot().sleepSeq;
  let resting = false;
  const bed = [...ctx.entities.values()].find((e) => e.entity.type === 'bed');

  const standBesideBed = () => {
    if (!bed) return;
    const spot = besideBed(hitboxRect(bed.entity), (x, y) => ctx.ground.walkable(x, y));
    if (!spot) return;
    ctx.player.body.reset(spot.x, spot.y);
    ctx.player.setPosition(spot.x, spot.y);
    ctx.facing = { ...ctx.facing, facing: 'down' };
    scene.cameras.main.centerOn(spot.x, spot.y);
  };

  if (bed) {
    ctx.interactables.set(bed.entity.id, {
      id: bed.entity.id,
      bounds: bed.bounds,
      kind: 'entity',
      use: () =>
        ui.openDialog({
          speaker: REST_TEXTS.bed,
          lines: [REST_TEXTS.bedQuestion(hhmm(services.clocks.farmClock.getSnapshot()))],
          choices: [
            { label: REST_TEXTS.sleep, action: { type: 'sleep' } },
            { label: REST_TEXTS.notYet, action: { type: 'close' } },
          ],
        }),
    });
  }
  if (ctx.start.wakeAtBed) standBesideBed();

  const sleep = () => {
    if (resting || !farm || ctx.mapId !== 'house') return;
    resting = true;
    ctx.player.setVelocity(0, 0);
    ctx.frozenUntil = Infinity;
    services.sound.play('sleep');
    const camera = scene.cameras.main;
    camera.fadeOut(FADE_SLEEP_MS, 0, 0, 0);
    camera.once('camerafadeoutcomplete', () => {
      try {
        farm.sleep();
      } catch (error) {
        console.error('[MapScene] sleep failed', error);
      }
      standBesideBed();
      camera.fadeIn(FADE_SLEEP_MS, 0, 0, 0);
      camera.once('camerafadeincomplete', () => {
        resting = false;
        ctx.frozenUntil = 0;
      });
    });
  };

  const collapse = () => {
    if (resting || !farm) return;
    resting = true;
    ctx.player.setVelocity(0, 0);
    ctx.frozenUntil = Infinity;
    ui.showToast(REST_TEXTS.collapsed);
    scene.tweens.add({ targets: ctx.player, angle: 90, y: ctx.player.y + 0.2 * TILE, duration: 500 });
    const camera = scene.cameras.main;
    camera.fadeOut(FADE_SLEEP_MS, 0, 0, 0);
    camera.once('camerafadeoutcomplete', () => {
      let message: Text | undefined;
      try {
        message = farm.faint()?.message;
      } catch (error) {
        console.error('[MapScene] fainting failed', error);
      }
      if (ctx.mapId === 'house') {
        ctx.player.setAngle(0);
        standBesideBed();
        camera.fadeIn(700, 0, 0, 0);
        if (message) ui.showToast(message);
        resting = false;
        ctx.frozenUntil = 0;
      } else {
        ctx.travelling = false;
        ctx.travel('house', { wakeAtBed: true, ...(message ? { message } : {}) });
      }
    });
  };
  const offFaint = services.stamina?.onFaint(collapse);

  return {
    update() {
      const seq = ui.getSnapshot().sleepSeq;
      if (seq !== sleepSeq) {
        sleepSeq = seq;
        sleep();
      }
    },
    destroy() {
      offFaint?.();
    },
  };
}
