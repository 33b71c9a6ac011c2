import { describe, expect, it } from 'vitest';
import { cameraView, type ViewInput } from './zoom';

const farm = { worldWidth: 44 * 64, worldHeight: 26 * 64, interior: false, house: false };
const house = { worldWidth: 12 * 64, worldHeight: 12 * 64, interior: true, house: true };
const shop = { worldWidth: 16 * 64, worldHeight: 10 * 64, interior: true, house: false };

const view = (screen: Pick<ViewInput, 'cssWidth' | 'cssHeight' | 'renderScale' | 'devicePixelRatio'>, map: typeof farm) => cameraView({ ...screen, ...map });

describe('camera zoom', () => {
  it.each([
    // 720 / 10 = 72 → 64 css px a tile → zoom 1 at scale 1, 2 at scale 2
    ['1280×720 at 1×', { cssWidth: 1280, cssHeight: 720, renderScale: 1, devicePixelRatio: 1 }, house, 1],
    ['1280×720 at 2×', { cssWidth: 1280, cssHeight: 720, renderScale: 2, devicePixelRatio: 2 }, house, 2],
    // phone: 390 / 10 = 39 css px; × 3 capped to 2 → 78/64 = 1.22 → 1
    ['a phone at its full ratio', { cssWidth: 844, cssHeight: 390, renderScale: 2, devicePixelRatio: 3 }, house, 1],
    // a lowered render scale: zoom at the capped ratio (1) brought back to 1.5 / 2 → 0.75
    ['a render scale below the capped ratio', { cssWidth: 844, cssHeight: 390, renderScale: 1.5, devicePixelRatio: 2 }, house, 0.75],
    // tiny window: tiles never below 28 css px → 28/64 = 0.44 → 0.5 (at least 0.5)
    ['a tiny window keeps half zoom', { cssWidth: 200, cssHeight: 150, renderScale: 1, devicePixelRatio: 1 }, house, 0.5],
    // outdoors the map covers the screen: 2560 / 2816 < 1, 1440 / 1664 < 1 → stays at 2
    ['the farm at 2× already covers', { cssWidth: 1280, cssHeight: 720, renderScale: 2, devicePixelRatio: 2 }, farm, 2],
    // a very wide screen: 3400 / 2816 = 1.2 → ceil to 1.5
    ['the farm on a very wide screen zooms in to cover', { cssWidth: 3400, cssHeight: 700, renderScale: 1, devicePixelRatio: 1 }, farm, 1.5],
  ] as const)('%s', (_name, screen, map, zoom) => {
    expect(view(screen, map).zoom).toBe(zoom);
  });

  it('centres a small room and moves it below the HUD except in the house; its door row can scroll above the hotbar', () => {
    const screen = { cssWidth: 1280, cssHeight: 720, renderScale: 1, devicePixelRatio: 1 };
    const inHouse = view(screen, house).bounds;
    expect(inHouse).toEqual({ x: -(1280 - 768) / 2, y: 0, width: 1280, height: 768 + 80 });
    const inShop = view(screen, shop).bounds;
    expect(inShop.x).toBe(-(1280 - 1024) / 2);
    expect(inShop.y).toBe(-(720 - 640) / 2 - 48);
    // a shop 10 tiles high: shown from 88 px above it, scrolled down to show its bottom row 80 px above the screen's foot
    expect(inShop.y + inShop.height).toBe(640 + 80);
    // a tall screen leaves room below the shop anyway: nothing more to scroll
    const tall = view({ cssWidth: 1280, cssHeight: 1000, renderScale: 1, devicePixelRatio: 1 }, shop).bounds;
    expect(tall).toEqual({ x: -(1280 - 1024) / 2, y: -(1000 - 640) / 2 - 48, width: 1280, height: 1000 });
  });

  it('keeps a larger world as the bounds, with room below its bottom row to clear the hotbar', () => {
    expect(view({ cssWidth: 1280, cssHeight: 720, renderScale: 1, devicePixelRatio: 1 }, farm).bounds).toEqual({ x: 0, y: 0, width: 2816, height: 1664 + 80 });
    // at 2× render scale and zoom 2 the same 80 css px are 80 world px
    expect(view({ cssWidth: 1280, cssHeight: 720, renderScale: 2, devicePixelRatio: 2 }, farm).bounds.height).toBe(1664 + 80);
  });
});
