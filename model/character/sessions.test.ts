import { describe, expect, it, vi } from 'vitest';
import { CREATION_TEXTS } from './creation.ts';
import { DEFAULT_LOOK } from './look.ts';
import { CreationSession, ShopSession, WardrobeSession } from './sessions.ts';

describe('creation session', () => {
  it('keeps the name across a gender change and pages the free items', () => {
    const session = new CreationSession({}, 4);
    const seen = vi.fn();
    session.subscribe(seen);
    session.setName('  Mali the farmer who');
    expect(session.getSnapshot().look.name).toBe('  Mali the farme'); // the box takes 16 characters
    session.setGender('female');
    const snap = session.getSnapshot();
    expect(snap).toMatchObject({ isNew: true, tab: 'hair', pageLabel: '1 / 1', look: { gender: 'female', name: '  Mali the farme', hair: 'hair_f01' } });
    expect(snap.items.map((i) => i.id)).toEqual(['hair_f01', 'hair_f02', 'hair_f03']);
    expect(seen).toHaveBeenCalledTimes(2);
    expect(session.getSnapshot()).toBe(snap); // cached until the next change
  });

  it('shows the name problem and refuses to start with it; starts once with a good name', async () => {
    const session = new CreationSession({ character: { ...DEFAULT_LOOK, name: '' } });
    session.setName('M');
    expect(session.getSnapshot()).toMatchObject({ nameProblem: true, nameHint: CREATION_TEXTS.nameLength });
    const services = { available: async () => true, publish: vi.fn(), save: async () => 'saved' as const, log: () => {} };
    expect(await session.start(services)).toBeNull();
    session.setName('Mali');
    expect(session.getSnapshot().nameHint).toEqual(CREATION_TEXTS.nameHint);
    expect(await session.start(services)).toMatchObject({ name: 'Mali' });
    expect(await session.start(services)).toBeNull();
    expect(services.publish).toHaveBeenCalledTimes(1);
  });
});

describe('wardrobe session', () => {
  it('changes only through offered items and reports the change on close', () => {
    const before = { ...DEFAULT_LOOK, name: 'Mali' };
    const session = new WardrobeSession(before, ['hat_straw']);
    session.tap('hat_straw'); // not in the first category (tops)
    expect(session.getSnapshot().changed).toBe(false);
    session.selectCategory('hat');
    session.tap('hat_straw');
    expect(session.getSnapshot().look.hat).toBe('hat_straw');
    const services = { setCharacterLook: vi.fn(), saveAppearance: vi.fn(), setPresenceLook: vi.fn(), toast: vi.fn() };
    expect(session.close(services)).toBe(true);
    expect(services.setCharacterLook).toHaveBeenCalledWith({ ...before, hat: 'hat_straw' });
  });
});

describe('shop session', () => {
  it('previews the picked item, buys it and then offers to wear it', () => {
    const player = { look: { ...DEFAULT_LOOK, name: 'Mali' }, owned: [] as string[], gold: 500, riding: false };
    const shop = new ShopSession('hat', () => player);
    expect(shop.getSnapshot().items.every((i) => i.slot === 'hat' && i.price !== undefined)).toBe(true);
    shop.pick('hat_straw');
    expect(shop.getSnapshot()).toMatchObject({ preview: { hat: 'hat_straw' }, button: { kind: 'buy', enabled: true } });
    const buyClothing = vi.fn((id: string) => {
      player.owned = [...player.owned, id];
      player.gold -= 400;
      return true;
    });
    const services = { buyClothing, setCharacterLook: vi.fn(), saveAppearance: vi.fn(), setPresenceLook: vi.fn() };
    expect(shop.press(services)?.en).toBe('Bought the Straw Hat! Wear it now, or later from the wardrobe.');
    expect(shop.getSnapshot().button).toMatchObject({ kind: 'wear' });
  });
});
