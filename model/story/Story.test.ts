import { describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { createFarmProgram } from '../farm/program';
import { Story, type QuestClaimPort } from './Story';

function rig(claims?: QuestClaimPort, award?: (npc: string, points: number) => void) {
  const program = createFarmProgram({ storage: new MemoryStorage() });
  program.farm.playOnDevice();
  const said: string[] = [];
  let id = 0;
  const story = new Story(program.quests, program.farm, { claims, award, say: (m) => said.push(m.en), uuid: () => `grant-${++id}` });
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
