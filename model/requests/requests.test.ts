import { afterEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import type { Scheduler } from '../../common/timers';
import { createFarmProgram } from '../farm/program';
import { MailService } from '../mail/MailService';
import { MailStore, type ReceivedDate } from '../mail/MailStore';
import { chooseRequest, isRequestDay, offersFor, rewardFor, type RequestWorld } from './choice';
import { REQUEST_LETTERS, RequestBoard, type RequestServer } from './RequestBoard';
import { MAX_REQUESTS, RequestStore } from './RequestStore';
import { templateById } from './templates';

const world = (over: Partial<RequestWorld> & { bag?: Record<string, number> } = {}): RequestWorld => ({
  farmSeason: 'spring',
  townSeason: 'spring',
  seasonDay: 5,
  unlocked: { fishing: false, mine: false, iron: false },
  held: (item) => over.bag?.[item] ?? 0,
  ...over,
});
const template = (id: string) => templateById(id)!;
const date = (day: number): ReceivedDate => ({ day, season: 'spring', seasonDay: day, year: 1 });

describe('the weekly schedule and the choice', () => {
  // seed 12345 picks weekdays {5, 4, 1} in week 0 and {5, 1, 3, 6} in week 1; 0xDEADBEEF {3, 2} and {6, 5}
  it.each([
    [12345, 1, false],
    [12345, 2, true],
    [12345, 5, true],
    [12345, 6, true],
    [12345, 7, false],
    [12345, 8, false],
    [12345, 9, true],
    [12345, 14, true],
    [0xdeadbeef, 3, true],
    [0xdeadbeef, 4, true],
    [0xdeadbeef, 5, false],
    [0xdeadbeef, 13, true],
    [0xdeadbeef, 10, false],
  ])('seed %i day %i: a request may come: %s', (seed, day, expected) => {
    expect(isRequestDay(seed, day)).toBe(expected);
  });

  // Late in winter with nothing held or unlocked only May's wood (3) and fiber (2) remain; with rice held in
  // spring Lily's three templates join them (3, 3, 2, 3, 2).
  const late = world({ farmSeason: 'winter', townSeason: 'winter', seasonDay: 27 });
  const rice = world({ seasonDay: 27, bag: { rice: 10 } });
  it.each([
    ['winter', 12345, 3, late, [], 'may_fiber'],
    ['winter', 12345, 10, late, [], 'may_wood'],
    ['winter', 0xdeadbeef, 10, late, [], 'may_wood'],
    ['winter, wood used lately', 12345, 10, late, ['may_wood'], 'may_fiber'],
    ['winter, both used lately: both stay', 12345, 10, late, ['may_wood', 'may_fiber'], 'may_wood'],
    ['rice held', 12345, 3, rice, [], 'may_fiber'],
    ['rice held', 12345, 10, rice, [], 'lily_seasonal'],
    ['rice held', 0xdeadbeef, 10, rice, [], 'lily_spare'],
  ] as const)('%s: seed %i day %i', (_name, seed, day, w, recent, expected) => {
    expect(chooseRequest(seed, day, recent, w)?.template.id).toBe(expected);
  });

  it('prices a request from the cheapest accepted item unless its gold is fixed', () => {
    expect([
      rewardFor(template('may_wood'), 3, 10),
      rewardFor(template('may_stone'), 20, 5),
      rewardFor(template('keeper_iron'), 40, 3),
      rewardFor(template('lily_rice'), 999, 5),
    ]).toEqual([100, 200, 250, 200]);
  });

  it.each([
    ['a 9-day crop not held is never asked for', 'lily_seasonal', world({ farmSeason: 'summer' }), (items: string[][]) => !items.flat().includes('watermelon')],
    ['a 9-day crop held is asked for', 'lily_seasonal', world({ farmSeason: 'summer', bag: { watermelon: 5 } }), (items: string[][]) => items.flat().includes('watermelon')],
    ['a crop whose deadline passes the season end is not asked for', 'lily_rice', world({ seasonDay: 26 }), (items: string[][]) => items.length === 0],
    ['stone without the mine or enough held', 'may_stone', world({ bag: { stone: 4 } }), (items: string[][]) => items.length === 0],
    ['stone held', 'may_stone', world({ bag: { stone: 5 } }), (items: string[][]) => items.length === 1],
    ['fish before the rod', 'sam_common', world(), (items: string[][]) => items.length === 0],
    ['any common fish: one offer of every catchable one', 'sam_common', world({ unlocked: { fishing: true, mine: false, iron: false } }), (items: string[][]) => items.length === 1 && items[0]!.includes('rasbora') && items[0]!.includes('sardine')],
    ['iron before the fifth floor', 'keeper_iron', world({ unlocked: { fishing: false, mine: true, iron: false } }), (items: string[][]) => items.length === 0],
    ['owned crops: each held in the quantity', 'lily_spare', world({ bag: { rice: 3, carrot: 2 } }), (items: string[][]) => JSON.stringify(items) === '[["rice"]]'],
  ] as const)('%s', (_name, id, w, holds) => {
    expect(holds(offersFor(template(id), w).map((o) => o.items))).toBe(true);
  });

  it('a crop not yet held gets its growing days plus three', () => {
    expect(offersFor(template('lily_rice'), world()).map((o) => o.days)).toEqual([7]);
    expect(offersFor(template('lily_rice'), world({ bag: { rice: 5 } })).map((o) => o.days)).toEqual([3]);
  });
});

describe('the request store', () => {
  const offer = { items: ['wood'], quantity: 10, days: 3, reward: 100 };

  it('saves the stored form and reads it back checked', () => {
    const store = new RequestStore(() => 77);
    store.add('request:2:may_wood', 'may_wood', offer, 2);
    store.complete('request:2:may_wood', 3);
    store.decide(4);
    const saved = JSON.parse(JSON.stringify(store.serialize()));
    expect(saved).toEqual({
      v: 1,
      seed: 77,
      decidedDay: 4,
      recent: ['may_wood'],
      list: [{ id: 'request:2:may_wood', t: 'may_wood', day: 2, exp: 4, items: ['wood'], n: 10, gold: 100, done: 3 }],
    });
    saved.list.push(
      { id: 'x', t: 'may_fiber', day: 5, exp: 8, items: ['fiber', 'no_such_item'], n: 5000, gold: 5_000_000, done: null },
      { id: 'y', t: 'not_a_template', day: 5, exp: 8, items: ['fiber'], n: 1, gold: 1, done: null },
      { id: 'z', t: 'may_fiber', day: 5, exp: 8, items: ['no_such_item'], n: 1, gold: 1, done: null },
    );
    const again = new RequestStore(() => 1);
    again.load(saved);
    expect(again.seed).toBe(77);
    expect(again.get('x')).toMatchObject({ items: ['fiber'], quantity: 999, reward: 1_000_000 });
    expect([again.get('y'), again.get('z')]).toEqual([undefined, undefined]);
    expect(again.status('request:2:may_wood')).toBe('completed');
  });

  it('keeps 120 requests, dropping the oldest that are over, and tells each status', () => {
    const store = new RequestStore(() => 1);
    for (let day = 1; day <= MAX_REQUESTS + 1; day++) store.add(`r${day}`, 'may_wood', offer, day);
    store.setDay(MAX_REQUESTS + 1);
    expect(store.getSnapshot().requests).toHaveLength(MAX_REQUESTS);
    expect(store.get('r1')).toBeUndefined();
    store.restrict(`r${MAX_REQUESTS}`, 'gone');
    expect([store.status('r2'), store.status(`r${MAX_REQUESTS}`), store.status(`r${MAX_REQUESTS + 1}`)]).toEqual(['expired', 'restricted', 'active']);
  });
});

const stops: Array<() => void> = [];
afterEach(() => stops.splice(0).forEach((stop) => stop()));
const stillScheduler: Scheduler = { now: () => Date.UTC(2026, 5, 1), setTimeout: () => 0, clearTimeout: () => {}, setInterval: () => 0, clearInterval: () => {} };

/** A farm on the device with the mailbox and the requests plugged in as the game view does it. */
function rig(options: { unlocked?: boolean; seed?: number; bag?: Record<string, number> } = {}) {
  const said: string[] = [];
  const program = createFarmProgram({ storage: new MemoryStorage(), scheduler: stillScheduler, regrowth: () => [], message: (m) => said.push(m.en), logger: { warn: () => {}, error: () => {} } });
  const mail = new MailStore({ requests: REQUEST_LETTERS });
  const store = new RequestStore(() => options.seed ?? 12345);
  const service = new MailService(mail, program.farm, program.clocks.gameCalendar, (m) => said.push(m.en), {
    questDone: (id) => (options.unlocked ?? true) && id === 'first_harvest',
    hasFlag: () => false,
    pastTutorial: () => false,
  });
  const board = new RequestBoard({ store, mail, world: () => world({ seasonDay: 1, bag: options.bag }), unlocked: () => service.requestsUnlocked(), say: (m) => said.push(m.en), newKey: () => 'key-1' });
  service.connectRequests(board, store);
  stops.push(program.farm.sections.register('mail', mail), program.farm.sections.register('requests', store), () => program.farm.dispose());
  program.farm.beginConnect();
  program.farm.playOnDevice();
  return { program, mail, store, board, service, said, game: program.game };
}

describe('posting and delivering requests', () => {
  // seed 12345: day 2 is a request day, day 1 is not
  it.each([
    ['on a request day', {}, false, 2, 1],
    ['not when another letter came that morning', {}, true, 2, 0],
    ['not before the first harvest', { unlocked: false }, false, 2, 0],
    ['not on a day the schedule skips', {}, false, 1, 0],
  ] as const)('%s', (_name, options, letterToday, day, posted) => {
    const r = rig(options);
    expect(r.board.post(letterToday, date(day))).toBe(posted);
    expect(r.mail.getSnapshot().letters.filter((l) => l.kind === 'request')).toHaveLength(posted);
    // each farm day is decided once
    expect(r.board.post(false, date(day))).toBe(0);
  });

  it('posts none with three requests open, and an offline request is made here with its letter', () => {
    const r = rig();
    expect(r.board.post(false, date(2))).toBe(1);
    const [letter] = r.mail.getSnapshot().letters;
    expect(letter).toMatchObject({ kind: 'request', senderId: expect.any(String) });
    expect(letter!.id).toMatch(/^request:2:/);
    expect(r.store.get(letter!.id)).toMatchObject({ day: 2, templateId: letter!.request });
    for (const id of ['a', 'b']) r.store.add(id, 'may_wood', { items: ['wood'], quantity: 1, days: 9, reward: 100 }, 5);
    expect([r.board.post(false, date(5)), r.board.post(false, date(6))]).toEqual([0, 0]);
  });

  it('with the server the request is issued there: its id, items and reward are kept; a failure lets the day try again', async () => {
    const r = rig();
    const issue = vi.fn<RequestServer['issue']>()
      .mockRejectedValueOnce(new Error('action_timeout'))
      .mockResolvedValueOnce({ result: 'issued', id: 'request:srv-1', items: ['wood'], reward: 150 });
    r.board.connectServer({ active: true, issue });
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(r.board.post(false, date(2))).toBe(0);
    await vi.waitFor(() => expect(r.store.decidedDay).toBe(null));
    r.board.post(false, date(2));
    await vi.waitFor(() => expect(r.store.get('request:srv-1')).toMatchObject({ items: ['wood'], reward: 150 }));
    expect(issue.mock.calls[1]!.slice(0, 2)).toEqual(['key-1', 2]);
    expect(r.mail.get('request:srv-1')?.kind).toBe('request');
    expect(r.said).toContain('A letter arrived in your farmhouse mailbox.');
    // a load whose server list leaves it out restricts it
    expect(r.board.adoptServerList([{ id: 'request:srv-1', status: 'open' }])).toBe(0);
    expect(r.board.adoptServerList([])).toBe(1);
    expect(r.store.status('request:srv-1')).toBe('restricted');
  });

  it('delivering takes the cheapest items first, pays the gold in one request record, and refuses what it must', () => {
    const r = rig();
    r.program.farm.state.setEconomy(true, 2);
    const day = r.program.clocks.gameCalendar.getSnapshot().day;
    const add = (id: string, items: string[], quantity: number, days = 3) => r.store.add(id, 'sam_common', { items, quantity, days, reward: 200 }, day);
    add('request:srv-2', ['sardine', 'rasbora', 'mackerel'], 3);
    r.game.addItem('mackerel', 1);
    r.game.addItem('rasbora', 1);
    expect(r.service.deliverRequest('request:srv-2')).toBe('short');
    expect(r.said).toContain('Not enough items.');
    r.game.addItem('mackerel', 1);
    r.game.addItem('sardine', 1);
    const gold = r.game.getState().gold;
    expect(r.service.deliverRequest('request:srv-2')).toBe('sent');
    expect(r.said).toContain('Delivered to Uncle Sam · +200G');
    expect(r.game.getState().gold).toBe(gold + 200);
    const left = Object.fromEntries(['mackerel', 'rasbora', 'sardine'].map((f) => [f, r.game.getState().inventory.filter((s) => s?.itemId === f).reduce((n, s) => n + s!.quantity, 0)]));
    // rasbora and sardine are worth less than mackerel
    expect(left).toEqual({ mackerel: 1, rasbora: 0, sardine: 0 });
    expect(r.program.farm.journal.peek()).toContainEqual({ k: 'request', s: 'request:srv-2', n: 1, d: day, g: 200, i: { rasbora: -1, sardine: -1, mackerel: -1 } });

    add(`request:${day}:sam_common`, ['wood'], 1, 1);
    add('over', ['wood'], 1, 0);
    add('gone', ['wood'], 1);
    r.store.restrict('gone', 'คำขอนี้มาจากระบบจดหมายเดิม เซิร์ฟเวอร์ตรวจสอบไม่ได้ จึงส่งของให้ไม่ได้ (ของในกระเป๋ายังอยู่ครบ)');
    expect(['request:srv-2', 'over', 'gone', 'nobody'].map((id) => r.service.deliverRequest(id))).toEqual(['done', 'expired', 'restricted', 'missing']);
    expect(r.said).toContain('This request has expired.');
    expect(r.said).toContain('This request came from the old mail system. The server cannot verify it, so it cannot be delivered (everything in your bag is still there).');
    r.game.addItem('wood', 1);
    r.service.deliverRequest(`request:${day}:sam_common`);
    // a request made on the device is journalled by its template
    expect(r.program.farm.journal.peek()).toContainEqual(expect.objectContaining({ k: 'request', s: 'sam_common', g: 200 }));
  });
});
