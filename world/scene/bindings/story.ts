// The story's side of the map: every map opened is a visit ("visit:<map>"); on the farm Lily's welcome is
// offered until it is accepted (the starter kit and the opening quest), and the starter field's open space is
// reported while a quest wants it; in the forest the forester talks; holding an item is reported ("hold:<id>").
import { text } from '../../../common/text';
import { followRequests } from '../../../model/interface/requests';
import { STARTER_FIELD } from '../../../model/story/definitions';
import { nameOf, portraitOf } from '../../../model/residents/talk';
import type { Binding } from '../binding';
import type Phaser from 'phaser';
import { ARROW_DEPTH, STORY_TICK_MS } from '../constants';
import type { SceneContext } from '../context';
import { showStoryTalk, storyTalk } from '../storyTalk';
import { startTalk } from './residentTalk';
import type { ResidentsBinding } from './residents';

export const STORY_WORLD_TEXTS = {
  lines: [
    text('สวัสดีจ้ะ เพื่อนบ้านคนใหม่! ฉันลิลี่ เปิดร้านเมล็ดพันธุ์อยู่ในเมือง', "Hello there, new neighbour! I'm Lily; I keep the seed shop in town."),
    text('ฟาร์มนี้รกไปหน่อย แต่ดินดีมากนะ นี่ของขวัญต้อนรับ จอบ บัวรดน้ำ กับเมล็ดข้าว ลองปลูกข้าวแปลงแรกดูสิ', "The farm's a little overgrown, but the soil is good. Here's a welcome gift: a hoe, a watering can and rice seeds. Try planting your first field!"),
  ],
  accept: text('ขอบคุณนะ ลิลี่!', 'Thank you, Lily!'),
  board: text('กระดานภารกิจ', 'Quest Board'),
  boardEmpty: text('ยังไม่มีคำขอใหม่ แวะมาดูใหม่วันหลังนะ', 'No new requests right now. Check back another day.'),
  take: (title: { th: string; en: string }) => text(`รับคำขอ: ${title.th}`, `Take the request: ${title.en}`),
  inProgress: text('(กำลังทำอยู่)', '(in progress)'),
  later: text('ไว้ทีหลัง', 'Not now'),
  kitGiven: text('ได้รับชุดเริ่มต้น: จอบ บัวรดน้ำ และเมล็ดข้าว 10 เมล็ด', 'You received a starter kit: a hoe, a watering can and 10 rice seeds.'),
};

/** How often the welcome is offered again when the speech was closed without taking the gift. */
const WELCOME_AGAIN_MS = 6000;
const FIELD_SPACE = 10;

export function bindStory(ctx: SceneContext, walkers?: Pick<ResidentsBinding, 'all'>): Binding {
  const { services, mapId } = ctx;
  const story = services.story;
  if (!story || mapId === 'friend_farm') return { destroy() {} };
  const cleanUps: Array<() => void> = [];
  story.record(`visit:${mapId}`);

  // the forester is the story's own person: a story talk first, else the everyday talk
  const forester = ctx.entities.get('forester');
  if (forester) {
    ctx.interactables.set('forester', {
      id: 'forester',
      bounds: forester.bounds,
      kind: 'entity',
      use: () => {
        if (!storyTalk(ctx, 'forester')) startTalk(ctx, 'forester', { world: true, entityId: 'forester' });
      },
    });
    cleanUps.push(() => ctx.interactables.delete('forester'));
  }

  // the town's quest board: its requests as a speech, each open one a choice
  for (const placed of ctx.entities.values()) {
    if (placed.entity.type !== 'quest_board' || ctx.interactables.has(placed.entity.id)) continue;
    const id = placed.entity.id;
    ctx.interactables.set(id, { id, bounds: placed.bounds, kind: 'entity', use: () => openBoard() });
    cleanUps.push(() => ctx.interactables.delete(id));
  }
  const openBoard = () => {
    const offers = story.boardOffers();
    const lines = offers.length
      ? offers.map((o) => text(`${o.requester.th}: ${o.description.th} (+${o.gold}G)${o.state === 'in_progress' ? ` ${STORY_WORLD_TEXTS.inProgress.th}` : ''}`, `${o.requester.en}: ${o.description.en} (+${o.gold}G)${o.state === 'in_progress' ? ` ${STORY_WORLD_TEXTS.inProgress.en}` : ''}`))
      : [STORY_WORLD_TEXTS.boardEmpty];
    const take = offers.filter((o) => o.state === 'available').map((o) => ({ label: STORY_WORLD_TEXTS.take(o.title), action: { type: 'story' as const, op: `board:${o.id}` } }));
    services.ui.openDialog({ speaker: STORY_WORLD_TEXTS.board, lines, choices: take.length ? [...take, { label: STORY_WORLD_TEXTS.later, action: { type: 'close' } }] : undefined });
  };

  // what the player holds, for objectives such as holding the fishing rod
  let held: string | null = null;
  const noteHeld = () => {
    const state = services.game.getState();
    const item = state.selectedHotbar === null ? null : (state.inventory[state.selectedHotbar]?.itemId ?? null);
    if (item !== held && item) story.record(`hold:${item}`);
    held = item;
  };
  noteHeld();
  cleanUps.push(services.game.subscribe(noteHeld));

  // Lily's welcome: its one choice arrives as a story request
  cleanUps.push(
    followRequests(services.ui, 'story', (next) => {
      if (next.op.startsWith('board:')) {
        if (story.acceptBoard(next.op.slice('board:'.length))) services.sound.play('item');
        return;
      }
      if (next.op.startsWith('animal:')) {
        const answered = story.answerAnimal(next.op === 'animal:accept');
        if (answered) showStoryTalk(ctx, 'oliver', answered);
        return;
      }
      if (next.op !== 'welcome') return;
      if (story.acceptWelcome() !== 'given') return;
      if (services.game.getState().selectedHotbar === null) services.game.selectHotbar(0);
      services.ui.showToast(STORY_WORLD_TEXTS.kitGiven);
      services.sound.play('item');
    }),
  );

  // "!" over the people here who have a story talk waiting: people standing in rooms, and the residents
  // walking in town (their mark follows them)
  const marks = new Map<string, Phaser.GameObjects.Text>();
  const people = [...ctx.entities.values()].filter((p) => typeof p.entity.properties?.npc === 'string' && p.entity.type !== 'shop_talk');
  const markAt = (id: string, x: number, y: number, due: boolean) => {
    let mark = marks.get(id);
    if (due && !mark) {
      mark = ctx.scene.add
        .text(x, y, '!', { fontFamily: 'monospace', fontSize: '30px', fontStyle: 'bold', color: '#f7c948', stroke: '#4a2c17', strokeThickness: 6 })
        .setOrigin(0.5, 1)
        .setDepth(ARROW_DEPTH);
      marks.set(id, mark);
    }
    mark?.setVisible(due);
  };
  const refreshMarks = () => {
    for (const person of people) markAt(person.entity.id, person.bounds.x + person.bounds.w / 2, person.bounds.y - 8, story.talkDue(person.entity.properties!.npc as string));
    for (const walker of walkers?.all() ?? []) markAt(walker.entityId, walker.sprite.x, walker.sprite.getTopLeft().y - 4, walker.shown && story.talkDue(walker.npc));
  };
  const followWalkers = (time: number) => {
    const bob = Math.sin(time / 190) * 4 - 4;
    for (const person of people) marks.get(person.entity.id)?.setY(person.bounds.y - 8 + bob);
    for (const walker of walkers?.all() ?? []) {
      const mark = marks.get(walker.entityId);
      if (mark?.visible) mark.setPosition(walker.sprite.x, walker.sprite.getTopLeft().y - 4 + bob).setVisible(walker.shown);
    }
  };
  refreshMarks();
  cleanUps.push(() => {
    for (const mark of marks.values()) mark.destroy();
  });

  let since = STORY_TICK_MS;
  let offeredAt = -Infinity;
  return {
    update(time, delta) {
      followWalkers(time);
      since += delta;
      if (since < STORY_TICK_MS) return;
      since = 0;
      refreshMarks();
      if (mapId !== 'world' || ctx.travelling) return;
      const ui = services.ui.getSnapshot();
      if (story.welcomePending() && !ui.activeDialog && !services.ui.isModal() && time - offeredAt >= WELCOME_AGAIN_MS) {
        offeredAt = time;
        services.ui.openDialog({
          speaker: nameOf('lily'),
          portrait: portraitOf('lily'),
          lines: STORY_WORLD_TEXTS.lines,
          choices: [{ label: STORY_WORLD_TEXTS.accept, action: { type: 'story', op: 'welcome' } }],
        });
      }
      if (story.wantsGauge('farm_space')) story.report('farm_space', fieldSpace(ctx));
    },
    destroy() {
      for (const c of cleanUps.splice(0).reverse()) c();
    },
  };
}

/**
 * The starter field's open space: ten once its litter is gone (a piece left takes one away), or the number of
 * plots tilled in it when that is more.
 */
function fieldSpace(ctx: SceneContext): number {
  const farm = ctx.services.farm;
  if (!farm) return 0;
  const inField = (p: { x: number; y: number }) =>
    p.x >= STARTER_FIELD.x && p.x < STARTER_FIELD.x + STARTER_FIELD.w && p.y >= STARTER_FIELD.y && p.y < STARTER_FIELD.y + STARTER_FIELD.h;
  const left = farm.litter.pieces().filter(inField).length;
  const tilled = farm.all().filter((plot) => inField({ x: plot.gridX, y: plot.gridY })).length;
  return Math.min(FIELD_SPACE, Math.max(FIELD_SPACE - left, tilled));
}
