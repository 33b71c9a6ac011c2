// Talking to residents anywhere: the talk itself (the friendship store records it, the speech box shows
// the resident with their portrait), the gift asked for in a talk (the bag's giftable items as choices,
// then the farm's gift command), and the keepers behind their counters in the shop rooms. A keeper's
// talk offers their shop (Prim her advice); in town (`world`) it does not.
import { counterChoice, PRIM_ADVICE } from '../../../model/economy/counters';
import { followRequests } from '../../../model/interface/requests';
import { SHOP_OF_KEEPER } from '../../../model/economy/shops';
import { RESIDENTS_BY_ID } from '../../../model/residents/residents';
import { TALK_TEXTS, closerHeart, giftAnswer, giftChoices, nameOf, portraitOf, talkSpeech } from '../../../model/residents/talk';
import { SHOPKEEPERS } from '../../maps/shopkeepers';
import type { Binding } from '../binding';
import type { SceneContext } from '../context';
import { storyTalk } from '../storyTalk';

/** Records the talk and opens it; `world` is a talk in town (no shop choice). */
export function startTalk(ctx: SceneContext, npc: string, options: { world: boolean; entityId: string }): void {
  const { services } = ctx;
  // a story step with this resident comes before the everyday talk
  if (storyTalk(ctx, npc)) return void ctx.scene.events.emit('entity-interact', options.entityId);
  const friends = services.friends ?? null;
  const talked = friends?.talk(npc) ?? { outcome: 'stranger' as const, heartsBefore: 0, heartsAfter: 0 };
  const speech = talkSpeech(friends, npc, talked.outcome, services.clocks.farmClock.day);
  // a keeper without a room of their own (Uncle Sam) offers the shop wherever they are met
  const roomless = SHOP_OF_KEEPER[npc] !== undefined && !SHOPKEEPERS.some((row) => row.person === npc && row.counterId);
  const choice = !options.world || roomless ? counterChoice(npc) : null;
  if (choice && speech.choices) speech.choices = [choice, ...speech.choices];
  const { heartEvent, ...shown } = speech;
  services.ui.openDialog(shown);
  // a story is heard once it has been told
  if (heartEvent) friends?.completeHeartEvent(npc, heartEvent);
  if (talked.heartsAfter > talked.heartsBefore) services.ui.showToast(closerHeart(nameOf(npc), talked.heartsAfter));
  ctx.scene.events.emit('entity-interact', options.entityId);
}

export function bindResidentTalk(ctx: SceneContext): Binding {
  const { services } = ctx;
  const cleanUps: Array<() => void> = [];

  // keepers in their rooms: the keeper and the counter's talk zone (what another binding answers stays theirs)
  const keeper = SHOPKEEPERS.find((row) => row.map === ctx.mapId && row.counterId);
  if (keeper)
    for (const placed of ctx.entities.values()) {
      const e = placed.entity;
      const npc = keeper.person;
      if (e.properties?.npc !== npc || ctx.interactables.has(e.id)) continue;
      if (e.type !== npc && e.type !== 'shop_talk') continue;
      ctx.interactables.set(e.id, { id: e.id, bounds: placed.bounds, kind: 'entity', use: () => startTalk(ctx, npc, { world: false, entityId: e.id }) });
      cleanUps.push(() => ctx.interactables.delete(e.id));
    }

  cleanUps.push(
    followRequests(services.ui, 'npc', (next) => {
      if (!RESIDENTS_BY_ID.has(next.npc)) return;
      const speaker = nameOf(next.npc);
      const portrait = portraitOf(next.npc);
      if (next.op === 'gift') {
        const choices = giftChoices(services.game.getState(), next.npc);
        if (choices.length === 0) return void ctx.say(TALK_TEXTS.nothingToGive);
        services.ui.openDialog({ speaker, portrait, lines: [TALK_TEXTS.whichGift], choices: [...choices, { label: TALK_TEXTS.neverMind, action: { type: 'close' } }] });
      } else if (next.op === 'advice' && next.npc === 'prim') {
        // no Plant Breeding House can stand on a farm yet, so her advice is the first step
        services.ui.openDialog({ speaker, portrait, lines: PRIM_ADVICE.noHouse });
      } else if (next.op === 'profile') {
        services.ui.setNpcProfile(next.npc);
      } else if (next.op.startsWith('give:') && services.farm) {
        const slot = Number(next.op.slice('give:'.length));
        const item = services.game.getState().inventory[slot]?.itemId ?? '';
        const answer = giftAnswer(services.farm.run('giveGift', { npc: next.npc, slot }), next.npc, item);
        if (answer.line) {
          services.ui.openDialog({ speaker, portrait, lines: [answer.line] });
          services.sound.play('harvest');
        }
        ctx.say(answer.toast);
      }
    }),
  );

  return {
    destroy() {
      for (const c of cleanUps.splice(0)) c();
    },
  };
}
