// Until the story's opening quest hands it over, a new player receives the starter kit (hoe, watering
// can and rice seeds) the first time they step out onto the farm.
import { text } from '../../../common/text';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';

export const KIT_GIVEN = text('ได้รับชุดเริ่มต้น: จอบ บัวรดน้ำ และเมล็ดข้าว 10 เมล็ด', 'You received a starter kit: a hoe, a watering can and 10 rice seeds.');

/** Through the farm, so the kit is journalled as the story's reward (a server keeping the economy checks it). */
function receiveKit(farm: SceneContext['services']['farm']): boolean {
  try {
    return farm?.receiveStarterKit() ?? false;
  } catch {
    return false; // the farm is still connecting: the next step onto the farm hands it over
  }
}

export function bindStarterKit(ctx: SceneContext): Binding {
  const { game, ui, sound, farm } = ctx.services;
  if (ctx.mapId === 'world' && !game.getState().receivedFarmKit && receiveKit(farm)) {
    if (game.getState().selectedHotbar === null) game.selectHotbar(0);
    ui.showToast(KIT_GIVEN);
    sound.play('item');
  }
  return { destroy() {} };
}
