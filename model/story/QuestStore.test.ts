import { describe, expect, it } from 'vitest';
import { text } from '../../common/text';
import type { QuestDef } from './definitions';
import { QuestStore } from './QuestStore';

const label = text('x', 'x');
const FIXTURE: QuestDef[] = [
  {
    id: 'steps', title: label, sequential: true, next: 'chained',
    objectives: [
      { id: 'a', label, target: 1, source: { event: 'a' } },
      { id: 'b', label, target: 3, source: { event: 'b' } },
      { id: 'secret', label, target: 1, source: { event: 's' }, optional: true, revealFlag: 'found' },
    ],
  },
  { id: 'chained', title: label, objectives: [{ id: 'c', label, target: 2, source: { gauge: 'tally:sold:rice' } }, { id: 'daily', label, target: 5, source: { gauge: 'tended:rice' }, daily: true, optional: true }] },
  { id: 'later', title: label, startsWhen: { after: 'steps', day: 2, nextDay: true }, objectives: [{ id: 'x', label, target: 1, source: { event: 'x' } }] },
  { id: 'tended', title: label, startsWhen: { after: 'steps', gauge: { name: 'tended:rice', atLeast: 10 } }, objectives: [{ id: 'y', label, target: 1, source: { event: 'y' } }] },
];

function store(): QuestStore {
  const s = new QuestStore(new Map(FIXTURE.map((q) => [q.id, q])));
  s.setDay(1);
  return s;
}
const shown = (s: QuestStore, quest: string) => s.getSnapshot().active.find((q) => q.id === quest)?.objectives.map((o) => `${o.id}:${o.progress}/${o.target}`);

describe('the quest engine', () => {
  const cases: Array<{ name: string; play: (s: QuestStore) => void; expect: (s: QuestStore) => void }> = [
    {
      name: 'a sequential quest shows only its first open objective, and events past the current step still count',
      play: (s) => {
        s.start('steps');
        s.record('b', 2);
      },
      expect: (s) => {
        expect(shown(s, 'steps')).toEqual(['a:0/1']);
        expect(s.progressOf('steps', 'b')).toEqual({ progress: 2, target: 3, done: false });
        expect(s.isCurrent('steps', 'a')).toBe(true);
        expect(s.hasReached('steps', 'b')).toBe(false);
      },
    },
    {
      name: 'progress is capped at the target and a quest with only optional objectives left is done, starting its next',
      play: (s) => {
        s.start('steps');
        s.record('a');
        s.record('b', 9);
      },
      expect: (s) => {
        expect(s.isDone('steps')).toBe(true);
        expect(s.isActive('chained')).toBe(true);
      },
    },
    {
      name: 'a reveal flag shows a hidden objective',
      play: (s) => {
        s.start('steps');
        s.record('a');
        s.setFlag('found');
      },
      expect: (s) => expect(s.getSnapshot().active[0]!.objectives.map((o) => o.id)).toEqual(['b']),
    },
    {
      name: 'a daily objective returns to 0 on a new day; the gauge from yesterday is forgotten',
      play: (s) => {
        s.start('chained');
        s.report('tended:rice', 4);
        s.setDay(2);
      },
      expect: (s) => {
        expect(s.progressOf('chained', 'daily')?.progress).toBe(0);
        expect(s.wantsGauge('tended:rice')).toBe(true);
      },
    },
    {
      name: 'startsWhen with nextDay waits for the day after the quest before it was done',
      play: (s) => {
        s.setDay(3);
        s.start('steps');
        s.record('a');
        s.record('b', 3);
      },
      expect: (s) => {
        expect(s.statusOf('later')).toBeUndefined();
        s.setDay(4);
        expect(s.isActive('later')).toBe(true);
      },
    },
    {
      name: 'a gauge condition needs today’s value: ten plants tended yesterday do not count',
      play: (s) => {
        s.start('steps');
        s.record('a');
        s.report('tended:rice', 9);
        s.setDay(2);
        s.record('b', 3);
        s.report('tended:rice', 9);
      },
      expect: (s) => {
        expect(s.statusOf('tended')).toBeUndefined();
        s.report('tended:rice', 10);
        expect(s.isActive('tended')).toBe(true);
      },
    },
    {
      name: 'a tally persists across days and fills a quest started later from its total',
      play: (s) => {
        s.count('sold:rice', 1);
        s.setDay(2);
        s.count('sold:rice', 1);
        s.start('chained');
      },
      expect: (s) => expect(s.isDone('chained')).toBe(true),
    },
  ];
  it.each(cases)('$name', ({ play, expect: check }) => {
    const s = store();
    play(s);
    check(s);
  });

  it('announces a start, each finished objective and the completion, in that order', () => {
    const s = store();
    const seen: string[] = [];
    s.onEvent((e) => seen.push(e.type === 'objective' ? `objective:${e.objective}` : `${e.type}:${e.quest}`));
    s.start('steps');
    s.record('a');
    s.record('b', 3);
    expect(seen).toEqual(['started:steps', 'objective:a', 'objective:b', 'completed:steps', 'started:chained']);
  });
});

describe('the saved story', () => {
  it('round-trips, and a load drops unknown flags and quests, clamps progress and adds a missing next quietly', () => {
    const s = store();
    s.start('steps');
    s.record('b', 2);
    s.setFlag('lily_intro');
    const again = store();
    expect(again.load(s.serialize())).toBe(true);
    expect(again.serialize()).toEqual(s.serialize());

    const events: unknown[] = [];
    again.onEvent((e) => events.push(e));
    again.load({ v: 1, day: 5, flags: ['lily_intro', 'made_up'], quests: { steps: { status: 'active', progress: [1, 99] }, ghost: { status: 'active', progress: [] } } });
    expect(again.has('made_up')).toBe(false);
    expect(again.isDone('steps')).toBe(true);
    expect(again.isActive('chained')).toBe(true);
    expect(again.statusOf('ghost')).toBeUndefined();
    expect(events).toEqual([]);
  });

  it.each([[null], [{ v: 2, flags: ['lily_intro'] }], ['story']])('refuses %j and starts empty', (raw) => {
    const s = store();
    s.setFlag('lily_intro');
    expect(s.load(raw)).toBe(false);
    expect(s.has('lily_intro')).toBe(false);
  });

  it('an adopted old farm has the story steps seen but not the later meetings, and no quest', () => {
    const s = new QuestStore();
    s.skipIntro();
    expect([s.has('lily_intro'), s.has('starter_kit'), s.has('oliver_chick_given'), s.has('riven_met')]).toEqual([true, true, false, false]);
    expect(s.getSnapshot().active).toEqual([]);
  });
});

describe('the tutorial quests', () => {
  it('forest_materials waits for day 2 and ten rice plants tended that day, and counts wood collected before its first step', () => {
    const s = new QuestStore();
    s.startFirstQuest();
    s.report('farm_space', 10);
    s.record('till', 10);
    s.record('plant:rice', 10);
    s.record('refill');
    s.report('watered:rice', 10);
    expect(s.isDone('new_farm')).toBe(true);
    expect(s.isActive('first_rice')).toBe(true);
    s.report('tended:rice', 10);
    expect(s.statusOf('forest_materials')).toBeUndefined();
    s.setDay(2);
    s.report('tended:rice', 10);
    expect(s.isActive('forest_materials')).toBe(true);
    s.record('collect:wood', 5);
    expect(s.progressOf('forest_materials', 'wood')?.progress).toBe(5);
  });

  it('fishing_day does not start on the day welcome_valley is done, even after day 4', () => {
    const s = new QuestStore();
    s.setDay(5);
    s.start('welcome_valley');
    for (const e of ['visit:town', 'intro:lily', 'intro:may']) s.record(e);
    s.start('tutorial_day3_meet_sam');
    s.record('board:accept:tutorial_day3_meet_sam');
    s.record('intro:sam');
    expect(s.isDone('welcome_valley')).toBe(true);
    expect(s.statusOf('fishing_day')).toBeUndefined();
    s.setDay(6);
    expect(s.isActive('fishing_day')).toBe(true);
  });
});
