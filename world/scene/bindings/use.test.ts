import { describe, expect, it, vi } from 'vitest';
import type { Tile } from '../../../model/maps/types';
import { INTERACT_COOLDOWN_MS, TILE } from '../constants';
import type { SceneContext } from '../context';
import type { FishingBinding } from './fishing';
import type { PortalsBinding } from './portals';
import { bindUse } from './use';

// the keyboard as the binding reads it: a key object whose press is taken once by JustDown
vi.mock('phaser', () => ({
  default: {
    Input: {
      Keyboard: {
        KeyCodes: { E: 69, SPACE: 32 },
        JustDown: (key: { down: boolean }) => {
          const was = key.down;
          key.down = false;
          return was;
        },
      },
    },
  },
}));

/**
 * The player stands on the farm facing up at a mailbox; `frame(ms)` runs the binding's frame after the
 * scene time moved on, as the movement binding leaves the world (paused while a window is open, the
 * 400 ms wait from the frame it closed).
 */
function world() {
  const keys = new Map<number, { down: boolean }>();
  const scene = {
    time: { now: 1000 },
    events: { emit: vi.fn() },
    input: { keyboard: { addKey: (code: number) => keys.set(code, { down: false }).get(code), removeKey: vi.fn() } },
  };
  const ui = { actionSeq: 0, isTyping: false };
  const mailbox = vi.fn();
  const ctx = {
    scene,
    services: {
      ui: { getSnapshot: () => ui },
      game: { getState: () => ({ selectedHotbar: null, inventory: [] }) },
      sound: { play: vi.fn() },
    },
    mapId: 'world',
    player: { body: { width: 40, height: 40, center: { x: 5.5 * TILE, y: 5.5 * TILE } } },
    facing: { facing: 'up' },
    interactables: new Map([['mailbox', { id: 'mailbox', kind: 'entity', bounds: { x: 5 * TILE, y: 4 * TILE, w: TILE, h: TILE }, use: mailbox }]]),
    ground: { waterAt: () => false, walkable: () => true },
    portals: [],
    occupied: new Set(),
    readyAt: 0,
    frozenUntil: 0,
    paused: false,
    travelling: false,
    seat: null,
    say: vi.fn(),
  } as unknown as SceneContext;
  const portals = { portalAtTile: () => undefined, useDoor: () => false } as unknown as PortalsBinding;
  const fishing = { active: false, cast: vi.fn(), strike: vi.fn() } as unknown as FishingBinding;
  let tap: Tile | null = null;
  const takeTap = () => {
    const t = tap;
    tap = null;
    return t;
  };
  const use = bindUse(ctx, portals, takeTap, fishing);
  let paused = false;
  const frame = (ms = 16) => {
    scene.time.now += ms;
    if (paused && !ctx.paused) ctx.readyAt = scene.time.now + INTERACT_COOLDOWN_MS;
    paused = ctx.paused;
    use.update!(scene.time.now, ms);
  };
  return {
    ctx,
    use,
    mailbox,
    frame,
    press: (...codes: number[]) => codes.forEach((c) => (keys.get(c)!.down = true)),
    button: () => void ui.actionSeq++,
    tapAt: (t: Tile) => (tap = t),
  };
}
const E = 69;
const SPACE = 32;

describe('the Use press', () => {
  it('a press in the wait after a window closed is taken once the wait ends, once', () => {
    for (const pressWith of ['key', 'button'] as const) {
      const w = world();
      w.ctx.paused = true; // Lily's welcome is open
      w.frame();
      w.ctx.paused = false; // and taken
      w.frame();
      w.frame(100);
      if (pressWith === 'key') w.press(E);
      else w.button();
      w.frame(100);
      expect(w.mailbox, pressWith).not.toHaveBeenCalled();
      for (let i = 0; i < 20; i++) w.frame(50);
      expect(w.mailbox, pressWith).toHaveBeenCalledTimes(1);
    }
  });

  it('a press made while a window is open, or first seen as it closes, is the window’s', () => {
    const w = world();
    w.ctx.paused = true;
    w.frame();
    w.press(E);
    w.frame();
    w.ctx.paused = false;
    w.button();
    w.frame();
    for (let i = 0; i < 20; i++) w.frame(50);
    expect(w.mailbox).not.toHaveBeenCalled();
    w.press(E);
    w.frame();
    expect(w.mailbox).toHaveBeenCalledTimes(1);
  });

  it('a press in a long freeze (a night’s sleep) or before a window opens is dropped', () => {
    const w = world();
    w.ctx.frozenUntil = Infinity;
    w.press(E);
    w.frame();
    w.ctx.frozenUntil = 0;
    w.frame(600);
    w.ctx.readyAt = w.ctx.scene.time.now + 300;
    w.press(E);
    w.frame();
    w.ctx.paused = true;
    w.frame(400);
    w.ctx.paused = false;
    for (let i = 0; i < 20; i++) w.frame(50);
    expect(w.mailbox).not.toHaveBeenCalled();
  });

  it('a tap refused in the wait leaves no aim behind for the next key press', () => {
    const w = world();
    w.ctx.frozenUntil = Infinity; // a swing or a sleep: the tap's press is dropped
    w.tapAt({ x: 9, y: 9 });
    w.use.perform();
    w.ctx.frozenUntil = 0;
    w.frame(600);
    w.press(E);
    w.frame();
    expect(w.mailbox).toHaveBeenCalledTimes(1);
  });

  it('E and Space pressed in one frame act once, with nothing left for a later frame', () => {
    const w = world();
    w.press(E, SPACE);
    w.frame();
    for (let i = 0; i < 20; i++) w.frame(50);
    expect(w.mailbox).toHaveBeenCalledTimes(1);
  });
});
