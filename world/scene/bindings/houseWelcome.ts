// Entering the house counts a visit and greets the player; a start message (walked home, carried home)
// takes the greeting's place.
import { text, type Text } from '../../../common/text';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';

export const WELCOME = {
  first: text('ยินดีต้อนรับสู่บ้านของคุณ เหยียบพรมหน้าประตูเพื่อออกไปข้างนอก', 'Welcome to your home. Step on the doormat to go outside.'),
  again: (n: number): Text => text(`ยินดีต้อนรับกลับบ้าน · ครั้งที่ ${n}`, `Welcome home · Visit ${n}`),
};

export function bindHouseWelcome(ctx: SceneContext): Binding {
  const farm = ctx.services.farm;
  if (ctx.mapId !== 'house' || !farm) return { destroy() {} };
  let visits = 0;
  try {
    visits = farm.house.recordVisit();
  } catch {
    // the farm is still loading; the visit is not counted
  }
  if (!ctx.start.message) ctx.say(visits >= 2 ? WELCOME.again(visits) : WELCOME.first);
  return { destroy() {} };
}
