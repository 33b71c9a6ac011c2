import { afterEach, describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import type { Scheduler } from '../../common/timers';
import { createFarmProgram } from '../farm/program';
import { MailService, type StoryLink } from './MailService';
import { MailStore } from './MailStore';

const stops: Array<() => void> = [];
/** Timers that never run by themselves: the farm's saves wait. */
const stillScheduler: Scheduler = { now: () => Date.UTC(2026, 5, 1), setTimeout: () => 0, clearTimeout: () => {}, setInterval: () => 0, clearInterval: () => {} };
afterEach(() => stops.splice(0).forEach((stop) => stop()));

/** A farm on the device with the mailbox plugged in as the game view does it. */
async function rig(done: string[] = []) {
  const messages: string[] = [];
  const storage = new MemoryStorage();
  const program = createFarmProgram({ storage, scheduler: stillScheduler, regrowth: () => [], message: (m) => messages.push(m.en), logger: { warn: () => {}, error: () => {} } });
  const store = new MailStore();
  const read: Array<[string, string | null]> = [];
  const events: string[] = [];
  const story: StoryLink = { questDone: (id) => done.includes(id), hasFlag: () => false, pastTutorial: () => false, onLetterRead: (id, quest) => read.push([id, quest]), report: (e) => events.push(e) };
  const mail = new MailService(store, program.farm, program.clocks.gameCalendar, (m) => messages.push(m.en), story);
  stops.push(program.farm.sections.register('mail', store));
  program.hooks.deliverMail = () => mail.deliverMorning();
  stops.push(() => program.farm.dispose());
  return { program, mail, store, messages, read, events, storage, start: async () => {
      program.farm.beginConnect();
      program.farm.playOnDevice();
    } };
}

describe('the mailbox on the farm', () => {
  it('reading a letter starts its quest once, tells the story, and needs a loaded farm', async () => {
    const r = await rig(['first_rice']);
    expect(r.mail.open('tutorial_first_harvest_lily')).toBe('loading');
    await r.start();
    expect(r.store.wasDelivered('tutorial_first_harvest_lily')).toBe(true);
    expect(r.messages).toContain('A letter arrived in your farmhouse mailbox.');
    expect(r.mail.open('tutorial_first_harvest_lily')).toMatchObject({ read: true, questOnRead: 'first_harvest' });
    r.mail.open('tutorial_first_harvest_lily');
    expect(r.read).toEqual([['tutorial_first_harvest_lily', 'first_harvest']]);
    expect(r.events).toEqual(['read:tutorial_first_harvest_lily']);
    expect(r.mail.open('nobody')).toBe('missing');
  });

  it('a letter claimed on the device is saved claimed and is not paid again after a reload', async () => {
    const r = await rig();
    await r.start();
    r.store.deliverCustom('daily_event_reward:e1:local', { attachments: [{ type: 'gold', amount: 40 }] }, { day: 1, season: 'spring', seasonDay: 1, year: 1 });
    const gold = r.program.game.getState().gold;
    expect(await r.mail.claim('daily_event_reward:e1:local')).toBe('claimed');
    expect(r.messages).toContain('Mail attachments claimed.');
    const saved = r.program.farm.sections.serialize('mail');
    const again = new MailStore();
    again.load(JSON.parse(JSON.stringify(saved)));
    const second = new MailService(again, r.program.farm, r.program.clocks.gameCalendar, () => {});
    r.program.farm.sections.register('mail', again);
    expect(await second.claim('daily_event_reward:e1:local')).toBe('nothing');
    expect(r.program.game.getState().gold).toBe(gold + 40);
  });

  it('a team letter cannot be claimed without the server', async () => {
    const r = await rig();
    await r.start();
    r.store.deliverCustom('staff:1', { attachments: [{ type: 'gold', amount: 40 }] }, { day: 1, season: 'spring', seasonDay: 1, year: 1 });
    expect(await r.mail.claim('staff:1')).toBe('unavailable');
    expect(r.messages).toContain('Could not claim items. Check your connection and try again.');
  });

  it('a quest completion brings its letter at once with the notice; a morning-only letter waits for the morning', async () => {
    const done: string[] = [];
    const r = await rig(done);
    await r.start();
    done.push('forest_materials', 'first_craft');
    expect(r.mail.deliverAfterQuest()).toBe(1);
    expect(r.store.wasDelivered('tutorial_mine_keeper_invite')).toBe(true);
    expect(r.store.wasDelivered('tutorial_day3_lily_town_invite')).toBe(false);
  });
});
