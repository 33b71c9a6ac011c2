import { describe, expect, it, vi } from 'vitest';
import { TownMapFeed, townLandmarks, type TownMapSnapshot } from './townMap';

describe('town landmarks', () => {
  const size = { width: 1000, height: 500 };
  it('stand at their entity’s centre, skip missing entities, keep the fixed beach and are held inside the frame', () => {
    const marks = townLandmarks(
      [
        { id: 'seed_shop', x: 100, y: 100, width: 200, height: 100 },
        { id: 'warp_home', x: 0, y: 240, width: 10, height: 20 },
        { id: 'ranch', x: 990, y: 0, width: 20, height: 10 },
      ],
      size,
    );
    expect(marks.map((m) => [m.id, m.x, m.y])).toEqual([
      ['seed_shop', 0.2, 0.3],
      ['ranch', 0.96, 0.04],
      ['beach', 0.24, 0.72],
      ['warp_home', 0.04, 0.5],
    ]);
  });
});

describe('the town map feed', () => {
  const town = (): TownMapSnapshot => ({
    world: { width: 100, height: 100 },
    landmarks: [],
    player: { x: 0.5, y: 0.5, facing: 'down' },
    people: [{ id: 'lily', x: 0.2, y: 0.2 }],
  });

  it.each([
    ['nobody moved', { x: 0.5, y: 0.5, facing: 'down' as const }, [{ id: 'lily', x: 0.2, y: 0.2 }], false],
    ['a resident moved less than a ten-thousandth', { x: 0.5, y: 0.5, facing: 'down' as const }, [{ id: 'lily', x: 0.20005, y: 0.2 }], false],
    ['a resident moved two ten-thousandths', { x: 0.5, y: 0.5, facing: 'down' as const }, [{ id: 'lily', x: 0.2002, y: 0.2 }], true],
    ['the player moved', { x: 0.5, y: 0.5002, facing: 'down' as const }, [{ id: 'lily', x: 0.2, y: 0.2 }], true],
    ['the player turned', { x: 0.5, y: 0.5, facing: 'left' as const }, [{ id: 'lily', x: 0.2, y: 0.2 }], true],
    ['a resident went indoors', { x: 0.5, y: 0.5, facing: 'down' as const }, [], true],
    ['another resident came instead', { x: 0.5, y: 0.5, facing: 'down' as const }, [{ id: 'may', x: 0.2, y: 0.2 }], true],
  ])('%s: published %s', (_name, player, people, published) => {
    const feed = new TownMapFeed();
    feed.setTown(town());
    const listener = vi.fn();
    feed.subscribe(listener);
    expect(feed.move(player, people)).toBe(published);
    expect(listener).toHaveBeenCalledTimes(published ? 1 : 0);
    expect(feed.getSnapshot()?.people).toEqual(published ? people : town().people);
  });

  it('reports nothing outside town, and leaving town empties it', () => {
    const feed = new TownMapFeed();
    expect(feed.move({ x: 0, y: 0, facing: 'down' }, [])).toBe(false);
    feed.setTown(town());
    feed.leave();
    expect(feed.getSnapshot()).toBeNull();
  });
});
