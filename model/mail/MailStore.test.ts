import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { GameStore } from '../GameStore';
import { SectionRegistry } from '../farm/progression';
import { checkClaim, claimLetter } from './claim';
import { MAX_LETTERS, MailStore, type DeliveryContext, type ReceivedDate } from './MailStore';

const DAY1: ReceivedDate = { day: 1, season: 'spring', seasonDay: 1, year: 1 };

function context(day: number, done: string[] = [], past = false): DeliveryContext {
  return { day, season: 'spring', seasonDay: day, year: 1, questDone: (id) => done.includes(id), hasFlag: () => false, pastTutorial: () => past };
}

describe('delivering letters', () => {
  // each case: the morning's day and the quests done; the story letters that arrive
  it.each([
    ['day 2 with the forest materials done: too early for the town invitation', 2, ['forest_materials'], []],
    ['day 3 without the forest materials', 3, [], []],
    ['day 3 with the forest materials', 3, ['forest_materials'], ['tutorial_day3_lily_town_invite']],
    ['the first rice harvested', 1, ['first_rice'], ['tutorial_first_harvest_lily']],
    ['a chain of quests done brings each letter once', 9, ['first_harvest', 'first_craft', 'mine_call'], ['tutorial_crafting_may_invite', 'tutorial_mine_keeper_invite', 'tutorial_day8_may_cooking_invite']],
  ])('%s', (_name, day, done, expected) => {
    const mail = new MailStore();
    mail.deliverDue(context(day, done));
    expect(mail.getSnapshot().letters.map((l) => l.id).sort()).toEqual([...expected].sort());
  });

  it('never delivers a letter twice: not on a second morning of the same day, not after a reload, not after discarding', () => {
    const mail = new MailStore();
    expect(mail.deliverDue(context(3, ['forest_materials']))).toBe(1);
    expect(mail.deliverDue(context(3, ['forest_materials']))).toBe(0);
    const reloaded = new MailStore();
    reloaded.load(JSON.parse(JSON.stringify(mail.serialize())));
    reloaded.markRead('tutorial_day3_lily_town_invite');
    expect(reloaded.discard('tutorial_day3_lily_town_invite')).toBe(true);
    expect(reloaded.deliverDue(context(4, ['forest_materials']))).toBe(0);
    expect(reloaded.deliver('tutorial_day3_lily_town_invite', DAY1)).toBe(false);
    expect(reloaded.getSnapshot().letters).toEqual([]);
  });

  it('immediate letters arrive as soon as their quest is done; morning-only letters wait', () => {
    const mail = new MailStore();
    expect(mail.deliverImmediate(context(5, ['forest_materials', 'first_rice']))).toBe(1);
    expect(mail.wasDelivered('tutorial_first_harvest_lily')).toBe(true);
    expect(mail.wasDelivered('tutorial_day3_lily_town_invite')).toBe(false);
  });

  it('refuses the 201st record, a taken id and a custom letter under a story id', () => {
    const mail = new MailStore();
    for (let i = 0; i < MAX_LETTERS; i++) expect(mail.deliverCustom(`staff:${i}`, { subject: 'hi' }, DAY1)).toBe(true);
    expect(mail.deliverCustom('staff:extra', { subject: 'hi' }, DAY1)).toBe(false);
    const fresh = new MailStore();
    expect(fresh.deliverCustom('tutorial_first_harvest_lily', { subject: 'forged' }, DAY1)).toBe(false);
    expect(fresh.deliverCustom('staff:1', {}, DAY1)).toBe(true);
    expect(fresh.deliverCustom('staff:1', {}, DAY1)).toBe(false);
  });

  it('keeps the first eight valid attachments, floored and capped; invalid ones are dropped', () => {
    const mail = new MailStore();
    const attachments = [
      { type: 'gold', amount: 2_000_000.7 },
      { type: 'item', itemId: 'no_such_item', quantity: 1 },
      { type: 'gold', amount: 0 },
      { type: 'title', titleId: 'emperor' },
      ...Array.from({ length: 8 }, (_, i) => ({ type: 'item', itemId: 'wood', quantity: i + 1.5 })),
    ];
    mail.deliverCustom('staff:big', { subject: 'Big', attachments }, DAY1);
    const letter = mail.get('staff:big')!;
    expect(letter.attachments).toHaveLength(8);
    expect(letter.attachments[0]).toEqual({ type: 'gold', amount: 1_000_000 });
    expect(letter.attachments[1]).toEqual({ type: 'item', itemId: 'wood', quantity: 1 });
    expect(letter.senderName).toBe('???');
    expect(letter.kind).toBe('system');
  });
});

describe('the saved form', () => {
  it('reads a saved mailbox field by field: duplicates and id-less records skipped, dates defaulted, content of discarded letters dropped', () => {
    const mail = new MailStore();
    mail.load({
      v: 1,
      sortedDay: 4,
      letters: [
        { id: 'staff:a', received: { day: 4, season: 'summer', seasonDay: 4, year: 1 }, read: true, claimed: false, createdAt: 10, custom: { subject: 'A', attachments: [{ type: 'gold', amount: 5 }] } },
        { id: 'staff:a', custom: { subject: 'duplicate' } },
        { received: { day: 2 } },
        { id: 'staff:b', received: 'garbage', gone: true, custom: { subject: 'B' } },
        { id: 'tutorial_first_harvest_lily', custom: { subject: 'forged story' } },
      ],
    });
    const saved = mail.serialize() as { letters: Array<Record<string, unknown>> };
    expect(saved.letters.map((l) => l.id)).toEqual(['staff:a', 'staff:b', 'tutorial_first_harvest_lily']);
    expect(saved.letters[1]).toMatchObject({ received: { day: 1, season: 'spring', seasonDay: 1, year: 1 }, gone: true });
    expect(saved.letters[1]!.custom).toBeUndefined();
    expect(mail.get('tutorial_first_harvest_lily')!.subject).toMatchObject({ en: 'Your first harvest!' });
    expect(mail.getSnapshot()).toMatchObject({ unread: 1, unclaimed: 1 });
    expect(mail.deliverDue(context(4, ['first_rice']))).toBe(0);
  });

  it.each([[{ v: 2, letters: [{ id: 'x' }] }], [null], ['mail'], [{ v: 1, letters: 'no' }]])('an unreadable saved form %j is an empty mailbox', (raw) => {
    const mail = new MailStore();
    mail.deliverCustom('staff:1', {}, DAY1);
    mail.load(raw);
    expect(mail.getSnapshot().letters).toEqual([]);
  });
});

describe('claiming a letter on this device', () => {
  function rig() {
    const game = new GameStore({ storage: new MemoryStorage() });
    game.clearInventory();
    const sections = new SectionRegistry(() => {});
    const mail = new MailStore();
    sections.register('mail', mail);
    const records: string[] = [];
    const hooks = { within: <T>(d: { kind: string; source?: string }, action: () => T) => (records.push(`${d.kind}:${d.source}`), action()) };
    const claim = (id: string) => checkClaim(game, sections, id) ?? claimLetter(game, sections, hooks, id);
    return { game, sections, mail, records, claim };
  }
  const gift = { subject: 'Gift', attachments: [{ type: 'item', itemId: 'wood', quantity: 3 }, { type: 'gold', amount: 250 }, { type: 'title', titleId: 'valley_pioneer' }] };

  it('moves items and gold in one record, unlocks and wears the first title, and never pays twice', () => {
    const { game, sections, mail, records, claim } = rig();
    const gold = game.getState().gold;
    mail.deliverCustom('event_prize', gift, DAY1);
    expect(claim('event_prize')).toBe('claimed');
    expect(game.getState().inventory.find((s) => s?.itemId === 'wood')?.quantity).toBe(3);
    expect(game.getState().gold).toBe(gold + 250);
    expect(records).toEqual(['reward:mail:event_prize']);
    expect(sections.serialize('titles')).toEqual({ unlocked: ['valley_pioneer'], equipped: 'valley_pioneer' });
    expect(claim('event_prize')).toBe('nothing');
    expect(game.getState().gold).toBe(gold + 250);
  });

  // each case: the letter, what the bag holds first; the answer
  it.each([
    ['a letter without attachments', 'story', null, 'nothing'],
    ['a missing letter', 'nobody', null, 'nothing'],
    ['a staff letter (the server pays it)', 'staff:1', null, 'nothing'],
    ['a second item that does not fit keeps the first out too', 'two_items', 'full_but_one', 'full'],
  ])('%s', (_name, id, bag, expected) => {
    const { game, mail, claim, records } = rig();
    mail.deliver('tutorial_first_harvest_lily', DAY1);
    mail.deliverCustom('staff:1', gift, DAY1);
    mail.deliverCustom('two_items', { attachments: [{ type: 'item', itemId: 'wood', quantity: 1 }, { type: 'item', itemId: 'stone', quantity: 1 }] }, DAY1);
    if (bag === 'full_but_one') for (let i = 0; i < 39; i++) game.addItem(i % 2 ? 'hoe' : 'axe', 1);
    const before = game.getState();
    expect(claim(id === 'story' ? 'tutorial_first_harvest_lily' : id)).toBe(expected);
    expect(game.getState().inventory).toEqual(before.inventory);
    expect(game.getState().gold).toBe(before.gold);
    expect(records).toEqual([]);
  });

  it('skips a key item the player already holds; the event and registration letters write their own records', () => {
    const { game, mail, records, claim } = rig();
    game.addItem('quillowmeade_resident_card', 1);
    mail.deliverCustom('citizen_registration_reward:local', { attachments: [{ type: 'item', itemId: 'quillowmeade_resident_card', quantity: 1 }, { type: 'gold', amount: 10 }] }, DAY1);
    mail.deliverCustom('daily_event_reward:ev7:local', { attachments: [{ type: 'gold', amount: 10 }] }, DAY1);
    expect(claim('citizen_registration_reward:local')).toBe('claimed');
    expect(claim('daily_event_reward:ev7:local')).toBe('claimed');
    expect(game.getState().inventory.filter((s) => s?.itemId === 'quillowmeade_resident_card')).toHaveLength(1);
    expect(records).toEqual(['keep:citizen', 'reward:event:ev7']);
  });
});
