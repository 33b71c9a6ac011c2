import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ACTION_TIMEOUT_MS, WorldAuthority, actWithEnergy } from './worldAuthority';

type Answer = { data: unknown; error: unknown };

function authority(answer: (procedure: string, args: Record<string, unknown>) => Promise<Answer>): WorldAuthority {
  const world = new WorldAuthority();
  world.configure(answer);
  return world;
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('the world-authority wrapper', () => {
  it('refuses every call while no backend is configured', async () => {
    await expect(new WorldAuthority().act('chop', { node: 'pine:4', day: 1, minute: 0 })).rejects.toThrow('no_authority');
  });

  it('holds the busy key while a call runs and fails with action_timeout after 10 s even if the server answers later', async () => {
    let answer: (value: Answer) => void = () => undefined;
    const world = authority(() => new Promise<Answer>((resolve) => (answer = resolve)));
    const call = world.act('chop', { node: 'pine:4', day: 3, minute: 400 }, 'grant-1');
    const outcome = call.catch((error: Error) => error.message);
    expect(world.isBusy('chop:pine:4')).toBe(true);
    await vi.advanceTimersByTimeAsync(ACTION_TIMEOUT_MS);
    expect(await outcome).toBe('action_timeout');
    expect(world.isBusy('chop:pine:4')).toBe(false);
    answer({ data: { result: 'granted', grant: 'g', items: { wood: 3 } }, error: null });
  });

  it.each([
    { answer: { data: { result: 'granted', grant: 'g-1', items: { wood: 3, junk: 'x' } }, error: null }, expected: { result: 'granted', grant: 'g-1', items: { wood: 3 } } },
    { answer: { data: { result: 'refused', reason: 'no_rock' }, error: null }, expected: { result: 'refused', reason: 'no_rock' } },
    // a cast also names its bite and wait; a wait that is no time is left out
    { answer: { data: { result: 'granted', grant: 'g-2', items: { carp: 1 }, bite: 'carp', waitMs: 2100 }, error: null }, expected: { result: 'granted', grant: 'g-2', items: { carp: 1 }, bite: 'carp', waitMs: 2100 } },
    { answer: { data: { result: 'granted', grant: 'g-3', items: { carp: 1 }, bite: 'carp', waitMs: -5 }, error: null }, expected: { result: 'granted', grant: 'g-3', items: { carp: 1 }, bite: 'carp' } },
  ])('reads the answer: $expected.result $expected.grant', async ({ answer, expected }) => {
    const world = authority(async () => answer);
    expect(await world.act('rock', { node: 'rock:2', day: 1, minute: 0 })).toEqual(expected);
  });

  it('an empty answer is "<procedure> returned nothing"; an error carries the backend message', async () => {
    await expect(authority(async () => ({ data: null, error: null })).act('weed', { node: 'weed:1', day: 1, minute: 0 })).rejects.toThrow('world_act returned nothing');
    await expect(authority(async () => ({ data: null, error: { message: 'searched' } })).questClaim('first_rice')).rejects.toThrow('searched');
  });

  it('sends the wire arguments', async () => {
    const calls: Array<[string, Record<string, unknown>]> = [];
    const world = authority(async (procedure, args) => {
      calls.push([procedure, args]);
      return { data: { result: 'refused', reason: 'searched' }, error: null };
    });
    await world.act('bush', { node: 'bush:9', day: 12, minute: 610 }, 'grant-9');
    expect(calls).toEqual([['world_act', { p_grant: 'grant-9', p_kind: 'bush', p_args: { node: 'bush:9', day: 12, minute: 610 } }]]);
  });
});

describe('energy for a world action', () => {
  const purse = (canAfford = true) => ({ canAfford: vi.fn(() => canAfford), charge: vi.fn() });

  it.each([
    { name: 'granted', answer: async () => ({ data: { result: 'granted', grant: 'g', items: { wood: 2 } }, error: null }), charged: 1 },
    { name: 'refused', answer: async () => ({ data: { result: 'refused', reason: 'felled' }, error: null }), charged: 0 },
    { name: 'failed', answer: async () => ({ data: null, error: { message: 'boom' } }), charged: 0 },
  ])('is charged only when the server grants ($name)', async ({ answer, charged }) => {
    const energy = purse();
    await actWithEnergy(authority(answer), 'chop', { node: 'pine:1', day: 1, minute: 0 }, energy);
    expect(energy.charge).toHaveBeenCalledTimes(charged);
  });

  it('a tired player does not ask the server at all', async () => {
    const ask = vi.fn(async () => ({ data: {}, error: null }));
    expect(await actWithEnergy(authority(ask), 'chop', { node: 'pine:1', day: 1, minute: 0 }, purse(false))).toEqual({ result: 'no_energy' });
    expect(ask).not.toHaveBeenCalled();
  });

  it('a time-out costs nothing', async () => {
    const energy = purse();
    const outcome = actWithEnergy(authority(() => new Promise<Answer>(() => undefined)), 'chop', { node: 'pine:1', day: 1, minute: 0 }, energy);
    await vi.advanceTimersByTimeAsync(ACTION_TIMEOUT_MS);
    expect(await outcome).toEqual({ result: 'failed', error: 'action_timeout' });
    expect(energy.charge).not.toHaveBeenCalled();
  });
});
