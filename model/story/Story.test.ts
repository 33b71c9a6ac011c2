import { describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { createFarmProgram } from '../farm/program';
import { itemById } from '../items/catalogue';
import { Story, type AnimalGiftPort, type QuestClaimPort } from './Story';

function rig(claims?: QuestClaimPort, award?: (npc: string, points: number) => void, animals?: AnimalGiftPort) {
  const program = createFarmProgram({ storage: new MemoryStorage() });
  program.farm.playOnDevice();
  const said: string[] = [];
  let id = 0;
  const story = new Story(program.quests, program.farm, { claims, award, animals, say: (m) => said.push(m.en), uuid: () => `grant-${++id}` });
  const count = (itemId: string) => program.game.getState().inventory.reduce((n, s) => n + (s?.itemId === itemId ? s.quantity : 0), 0);
  return { ...program, story, said, count };
}

/** Brings a rig to the forest quest's step with the forester. */
function atTheForester(r: ReturnType<typeof rig>) {
  r.story.acceptWelcome();
  r.quests.start('forest_materials');
  r.quests.record('visit:forest');
}

describe("Lily's welcome", () => {
  it('gives the starter kit once and starts the opening quest', () => {
    const r = rig();
    expect(r.story.welcomePending()).toBe(true);
    expect(r.story.acceptWelcome()).toBe('given');
    expect([r.count('hoe'), r.count('rice_seed'), r.story.welcomePending(), r.quests.isActive('new_farm')]).toEqual([1, 10, false, true]);
    expect(r.story.acceptWelcome()).toBe('already');
    expect(r.count('rice_seed')).toBe(10);
  });
});

describe('the fishing lesson', () => {
  it('runs from the cast to the first catch of the fishing day, and never again', () => {
    const r = rig();
    const steps: Array<[string, boolean]> = [];
    const at = (step: string) => steps.push([step, r.story.learningToFish()]);
    at('before the quest');
    r.quests.start('fishing_day');
    for (const [step, event] of [['sam', 'receive:fishing_rod'], ['equip', 'hold:fishing_rod'], ['cast', 'fish:cast'], ['catch', 'catch:fish'], ['report', 'intro:sam_catch'], ['sell', 'sell:fish']]) {
      at(step!);
      r.quests.record(event!);
    }
    at('done');
    expect(steps).toEqual([['before the quest', false], ['sam', false], ['equip', false], ['cast', true], ['catch', true], ['report', false], ['sell', false], ['done', false]]);
    expect(r.quests.isDone('fishing_day')).toBe(true);
  });
});

describe('story talks', () => {
  it('the forester greets and hands over the axe in one talk, once; then the ordinary talk goes on', () => {
    const r = rig();
    atTheForester(r);
    expect(r.story.talk('lily')).toBeNull();
    const talk = r.story.talk('forester');
    expect(talk?.lines.length).toBe(3);
    expect([r.count('axe'), r.quests.has('forester_axe'), r.quests.isCurrent('forest_materials', 'chop')]).toEqual([1, true, true]);
    expect(r.story.talk('forester')).toBeNull();
    expect(r.count('axe')).toBe(1);
  });

  it('an axe already owned is not given twice, and a full bag refuses the gift and keeps the step', () => {
    const owned = rig();
    atTheForester(owned);
    owned.game.addItem('axe', 1);
    owned.story.talk('forester');
    expect([owned.count('axe'), owned.quests.has('forester_axe')]).toEqual([1, true]);

    const full = rig();
    atTheForester(full);
    full.game.applyBag(Array.from({ length: full.game.getState().inventory.length }, () => ({ itemId: 'stone', quantity: 99 })));
    expect(full.story.talk('forester')?.refused).toBe('full');
    expect([full.count('axe'), full.quests.isCurrent('forest_materials', 'axe')]).toEqual([0, true]);
  });

  it('the board offers Sam\'s request once the welcome reaches the board, and taking it moves the welcome on', () => {
    const r = rig();
    r.story.readLetter('tutorial_day3_lily_town_invite');
    expect(r.story.boardOffers()).toEqual([]);
    expect(r.story.acceptBoard('tutorial_day3_meet_sam')).toBe(false);
    for (const e of ['visit:town', 'intro:lily', 'intro:may']) r.quests.record(e);
    expect(r.story.boardOffers().map((o) => [o.id, o.state, o.gold])).toEqual([['tutorial_day3_meet_sam', 'available', 100]]);
    expect(r.story.acceptBoard('tutorial_day3_meet_sam')).toBe(true);
    expect([r.quests.isCurrent('welcome_valley', 'request'), r.story.boardOffers()[0]?.state]).toEqual([true, 'in_progress']);
    expect(r.story.acceptBoard('tutorial_day3_meet_sam')).toBe(false);
  });

  it('a letter read starts its quest and records the reading; a finished ranch quest gives Oliver his friendship points', () => {
    const award = vi.fn();
    const r = rig(undefined, award);
    r.story.readLetter('oliver_ranch_invite');
    expect(r.quests.progressOf('ranch_new_friends', 'letter')).toEqual({ progress: 1, target: 1, done: true });
    for (const o of r.quests.definition('ranch_new_friends')!.objectives) {
      if ('event' in o.source) r.quests.record(o.source.event);
      else r.quests.report(o.source.gauge, 1);
    }
    expect([r.quests.isActive('ranch_growing_farm'), award.mock.calls]).toEqual([true, [['oliver', 50]]]);
  });
});

describe("the mine keeper's lesson", () => {
  it('teaches the recipe, then opens the mine once a pickaxe is made, each told to the quest', () => {
    const r = rig();
    r.story.readLetter('tutorial_mine_keeper_invite');
    r.quests.record('visit:mine');
    r.story.talk('mine_keeper');
    expect([r.quests.has('pickaxe_recipe'), r.quests.isCurrent('mine_call', 'craft'), r.story.talkDue('mine_keeper')]).toEqual([true, true, null]);
    r.quests.record('craft:basic_pickaxe');
    r.story.talk('mine_keeper');
    expect([r.quests.has('mine_open'), r.quests.isCurrent('mine_call', 'rocks')]).toEqual([true, true]);
  });
});

describe("Oliver's and Prim's talks", () => {
  /** Brings the first ranch quest to the chick: the letter read, Oliver met, the coop built. */
  function atTheChick(animals?: AnimalGiftPort) {
    const r = rig(undefined, undefined, animals);
    r.story.readLetter('oliver_ranch_invite');
    expect(r.story.talk('oliver')?.lines).toHaveLength(2); // the meeting and the coop lesson in one talk
    expect([r.quests.has('oliver_met'), r.story.talkDue('oliver')]).toEqual([true, null]);
    for (const gauge of ['ranch:ready:chicken_coop', 'ranch:built:chicken_coop', 'ranch:complete:chicken_coop']) r.quests.report(gauge, 1);
    return r;
  }

  it.each([
    { name: 'without a ranch the chick waits', answers: [], first: 'not_due', then: null },
    { name: 'a first chick is handed over', answers: ['given'], first: undefined, then: null },
    { name: 'a player with chickens says yes', answers: ['choose', 'given'], first: 'choose', then: true },
    { name: 'a player with chickens says no: the step is done without it', answers: ['choose'], first: 'choose', then: false },
    { name: 'a full pen keeps the step', answers: ['no_room'], first: 'no_room', then: null },
  ] as const)('$name', ({ answers, first, then }) => {
    const queue = [...answers];
    const receive = vi.fn((_species: 'chicken' | 'cow', _accept: boolean) => queue.shift() ?? 'not_due');
    const r = atTheChick(answers.length ? { receive } : undefined);
    const talk = r.story.talk('oliver');
    expect(talk?.choices ? 'choose' : talk?.refused).toBe(first);
    if (then !== null) r.story.answerAnimal(then);
    const stepDone = first === undefined || then !== null;
    expect([r.quests.has('oliver_chick_given'), r.quests.isCurrent('ranch_new_friends', 'enter')]).toEqual([stepDone, stepDone]);
    // a yes asks the ranch again, accepting the second animal of its kind
    expect(receive.mock.calls.map(([, accept]) => accept)).toEqual(answers.map((_, i) => i > 0));
  });

  it('talking to Prim past the tutorial starts her quest; she is heard again only at the report step', () => {
    const r = rig();
    r.story.acceptWelcome();
    expect([r.story.talkDue('prim'), r.story.talk('prim')]).toEqual([null, null]); // a newcomer hears her everyday talk
    r.quests.start('tutorial_day8_cooking');
    for (const e of ['intro:may_cooking', 'cook:steamed_rice', 'eat:steamed_rice']) r.quests.record(e);
    expect(r.story.talkDue('prim')?.id).toBe('prim_intro');
    r.story.talk('prim');
    expect([r.quests.isCurrent('plant_breeding_house_intro', 'build'), r.quests.has('prim_met'), r.story.talk('prim')]).toEqual([true, true, null]);
    r.quests.report('ranch:built:plant_breeding_house', 1);
    r.quests.report('ranch:complete:plant_breeding_house', 1);
    expect(r.story.talkDue('prim')).toBeNull();
    r.quests.count('enter_plant_house');
    expect(r.story.talk('prim')?.lines).toHaveLength(1);
    expect(r.quests.isDone('plant_breeding_house_intro')).toBe(true);
  });
});

/** Finishes the forest quest. */
function finishForest(r: ReturnType<typeof rig>) {
  atTheForester(r);
  r.story.talk('forester');
  r.quests.record('fell:pine');
  r.quests.record('collect:wood', 20);
}

describe('quest rewards', () => {
  it('on the device a finished quest pays its gold once', () => {
    const r = rig();
    const gold = r.game.getState().gold;
    finishForest(r);
    expect(r.game.getState().gold).toBe(gold + 500);
    r.story.retryOwed();
    expect(r.game.getState().gold).toBe(gold + 500);
  });

  it('a reward that does not fit waits in the saved story, survives a reload, and is paid once there is room', async () => {
    const r = rig();
    r.story.acceptWelcome();
    r.quests.start('forest_materials');
    r.quests.record('visit:forest');
    r.story.talk('forester'); // the axe, before the bag fills
    const size = r.game.getState().inventory.length;
    r.game.applyBag(Array.from({ length: size }, (_, i) => (i === 0 ? { itemId: 'axe', quantity: 1 } : { itemId: 'stone', quantity: 99 })));
    const gold = r.game.getState().gold;
    r.quests.record('fell:pine');
    r.quests.start('qm_christmas_001');
    for (const e of ['christmas:give:wood', 'christmas:give:carrot']) r.quests.record(e, 10);
    expect([r.game.getState().gold, r.quests.owedRewards()]).toEqual([gold, ['qm_christmas_001']]);
    expect(r.said).toContain('Your bag is full; the quest reward waits until there is room.');

    const saved = r.quests.serialize();
    const again = rig();
    again.game.applyBag(r.game.getState().inventory);
    again.quests.load(JSON.parse(JSON.stringify(saved)));
    expect(again.quests.owedRewards()).toEqual(['qm_christmas_001']);
    const before = again.game.getState().gold;
    again.game.applyBag(again.game.getState().inventory.map((slot, i) => (i === 1 ? null : slot)));
    await vi.waitFor(() => expect(again.game.getState().gold).toBe(before + 500));
    again.game.applyBag(again.game.getState().inventory.map((slot, i) => (i === 2 ? null : slot)));
    await Promise.resolve();
    expect([again.game.getState().gold, again.count('snowflake_token'), again.quests.owedRewards(), again.quests.serialize().owed]).toEqual([before + 500, 30, [], undefined]);
  });

  it('the completion toast names the reward, the friendship and the quest that follows; a title reward is unlocked once', () => {
    const announced: string[] = [];
    const program = createFarmProgram({ storage: new MemoryStorage() });
    program.farm.playOnDevice();
    new Story(program.quests, program.farm, { say: () => {}, announce: (t) => announced.push(`${t.kind}:${t.message.en}`) });
    program.quests.start('qm_main_ship_001');
    for (const e of ['riven:ship_talk', 'ship:inspect:hull', 'ship:inspect:mast', 'ship:inspect:sail']) program.quests.record(e);
    expect(announced).toEqual([
      'started:New quest: The Forgotten Ship',
      'objective:✔ ' + program.quests.definition('qm_main_ship_001')!.objectives[0]!.label.en,
      'objective:✔ ' + program.quests.definition('qm_main_ship_001')!.objectives[1]!.label.en,
      'objective:✔ ' + program.quests.definition('qm_main_ship_001')!.objectives[2]!.label.en,
      'objective:✔ ' + program.quests.definition('qm_main_ship_001')!.objectives[3]!.label.en,
      'completed:Quest complete: The Forgotten Ship… · ♥ Captain Riven +50 · New quest: Wood for a New Beginning',
    ]);

    announced.length = 0;
    program.quests.start('qm_christmas_005');
    for (const e of ['christmas:eve_talk', 'christmas:wish', 'christmas:report']) program.quests.record(e);
    expect(announced.filter((a) => a.startsWith('completed'))).toEqual([`completed:Quest complete: A Christmas Eve Wish… · +1000G · ${itemById('snowflake_token')!.name} ×50`, "completed:New title unlocked: Santa’s Little Helper"]);
    expect(program.farm.sections.serialize('titles')).toMatchObject({ unlocked: ['santa_helper_2026'] });
  });

  it('online the server pays: a lost answer is asked again with the same request id and paid once; a paid quest pays nothing', async () => {
    const answers: Array<() => Record<string, unknown>> = [
      () => {
        throw new Error('network');
      },
      () => ({ result: 'granted', grant: 'grant-1', gold: 500, items: {} }),
      () => ({ result: 'claimed' }),
    ];
    const claim = vi.fn(async (_quest: string, _grant: string) => answers.shift()!());
    const r = rig({ active: true, claim, onLoad: () => () => {} });
    r.farm.state.setEconomy(true, 2);
    const gold = r.game.getState().gold;
    finishForest(r);
    await vi.waitFor(() => expect(claim).toHaveBeenCalledTimes(1));
    await vi.waitFor(() => expect(r.said).toContain('The reward could not be received right now. Check your connection and try again.'));
    expect(r.game.getState().gold).toBe(gold);
    r.story.retryOwed();
    await vi.waitFor(() => expect(r.game.getState().gold).toBe(gold + 500));
    expect(claim.mock.calls.map(([, grant]) => grant)).toEqual(['grant-1', 'grant-1']);
    expect(r.farm.journal.peek()).toContainEqual(expect.objectContaining({ k: 'grant', s: 'grant-1', g: 500 }));
    r.story.retryOwed();
    expect(claim).toHaveBeenCalledTimes(2);
  });

  it('after a load the open quest grant is taken once and unpaid finished quests are claimed quietly', async () => {
    let load: (paid: readonly string[], grants: readonly unknown[]) => void = () => {};
    const claim = vi.fn(async () => ({ result: 'claimed' }));
    const r = rig({ active: true, claim, onLoad: (listener) => ((load = listener), () => {}) });
    finishForest(r); // paid on the device before the server kept the economy
    r.farm.state.setEconomy(true, 2);
    const gold = r.game.getState().gold;
    const grant = { grant: 'g-9', kind: 'quest', node: 'quest:tutorial_day3_meet_sam', gold: 100, items: {} };
    load([], [grant]);
    load([], [grant]);
    expect(r.game.getState().gold).toBe(gold + 100);
    await vi.waitFor(() => expect(claim).toHaveBeenCalledWith('forest_materials', expect.any(String)));
    expect(r.said.filter((s) => s.startsWith('This account'))).toEqual([]);
  });
});
