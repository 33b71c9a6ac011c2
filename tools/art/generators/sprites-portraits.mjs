// Portraits of the residents for dialogs and the friendship pages (/assets/ui/portraits/<id>.png),
// and the four symbols of the wreck's compass (/assets/ui/wreck/<symbol>.png). A portrait is the
// resident's own sprite, head and shoulders, enlarged three times on a soft round backdrop, so the
// face in the dialog is the face walking in town.
import { Canvas, P, mix, lighten, darken, ball } from './_sprites-lib.mjs';
import { PEOPLE, figure } from './sprites-residents.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */

const SIZE = 72;

/** Resident id → figure recipe and backdrop colour. @type {Record<string, [string, RGBA]>} */
const SITTERS = {
  lily: ['lily', P.lime],
  may: ['may', P.sky],
  fisherman: ['fisherman', P.foam],
  mine_keeper: ['mine_keeper', P.stonePale],
  oliver: ['oliver', P.straw],
  prim: ['prim', mix(P.lavender, P.paper, 0.4)],
  rose: ['rose_npc', P.pink],
  riven: ['riven', P.waterLight],
  forester: ['forester', P.grassLight],
  napa: ['napa', P.peach],
  mayor: ['mayor', P.gold],
  santa: ['santa', P.snowShadow],
  mae_sai: ['mae_sai', P.autumnLight],
  // the television's weather presenter (the TV's weather report dialog)
  weather_presenter: ['weather_presenter', P.sky],
};

/** @param {string} recipe @param {RGBA} backdrop */
function portrait(recipe, backdrop) {
  const person = PEOPLE[recipe];
  if (!person) throw new Error(`no recipe ${recipe}`);
  const frame = figure(person, 26, 39, 'down', 0);
  // head and shoulders: 22 rows from just above the hat, centred
  const bust = frame.crop(1, 2, 24, 22);
  const big = bust.scaled(3);
  const c = new Canvas(SIZE, SIZE);
  c.each(0, 0, SIZE, SIZE, (x, y) => {
    const d = Math.hypot(x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2);
    if (d > SIZE / 2 - 1) return null;
    if (d > SIZE / 2 - 3) return darken(backdrop, 0.35);
    return y < SIZE * 0.45 ? lighten(backdrop, 0.2) : backdrop;
  });
  ball(c, SIZE / 2 - 10, SIZE / 2 - 14, 6, 4, lighten(backdrop, 0.4), { flat: 0.2 });
  // the bust sits on the lower edge of the circle, clipped to it
  const ox = Math.round((SIZE - big.width) / 2);
  const oy = SIZE - big.height - 2;
  for (let y = 0; y < big.height; y++)
    for (let x = 0; x < big.width; x++) {
      const v = big.get(x, y);
      if (v[3] === 0) continue;
      const px = ox + x;
      const py = oy + y;
      if (Math.hypot(px + 0.5 - SIZE / 2, py + 0.5 - SIZE / 2) > SIZE / 2 - 3) continue;
      c.put(px, py, v);
    }
  return c;
}

/** The compass symbols, 48 × 48, carved brass on a round plate. @param {'shell' | 'star' | 'anchor' | 'fish'} symbol */
function compassSymbol(symbol) {
  const c = new Canvas(48, 48);
  ball(c, 24, 24, 22, 22, P.gold, { flat: 0.6 });
  ball(c, 24, 24, 18, 18, mix(P.cream, P.gold, 0.3), { flat: 0.4, bias: 0.2 });
  const ink = P.wine;
  switch (symbol) {
    case 'shell':
      c.polygon([[24, 10], [36, 26], [30, 34], [18, 34], [12, 26]], P.peach);
      for (const dx of [-8, -4, 0, 4, 8]) c.line(24, 11, 24 + dx, 33, darken(P.peach, 0.3));
      c.rect(20, 33, 8, 4, P.coral);
      break;
    case 'star': {
      /** @type {Array<[number, number]>} */
      const pts = [];
      for (let i = 0; i < 10; i++) { const a = -Math.PI / 2 + (i * Math.PI) / 5; const r = i % 2 ? 6 : 14; pts.push([24 + Math.cos(a) * r, 25 + Math.sin(a) * r]); }
      c.polygon(pts, P.orange);
      c.put(24, 25, P.yellow);
      break;
    }
    case 'anchor':
      c.rect(22, 12, 4, 22, P.stoneDark);
      c.each(14, 12, 20, 6, (x, y) => (Math.abs(Math.hypot(x + 0.5 - 24, y + 0.5 - 14) - 3) < 1 ? P.stoneDark : null));
      c.rect(16, 17, 16, 3, P.stoneDark);
      c.each(10, 22, 28, 16, (x, y) => (Math.abs(Math.hypot(x + 0.5 - 24, y + 0.5 - 24) - 11) < 1.6 && y > 27 ? P.stoneDark : null));
      c.polygon([[11, 28], [15, 24], [16, 30]], P.stoneDark);
      c.polygon([[37, 28], [33, 24], [32, 30]], P.stoneDark);
      break;
    case 'fish':
      ball(c, 22, 24, 11, 7, P.blue);
      c.polygon([[31, 24], [38, 17], [38, 31]], P.blue);
      c.rect(16, 22, 2, 2, P.ink);
      c.vline(21, 20, 28, darken(P.blue, 0.3));
      break;
    default:
      break;
  }
  c.outline(ink);
  return c;
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  for (const [id, [recipe, backdrop]] of Object.entries(SITTERS)) ctx.png(`/assets/ui/portraits/${id}.png`, portrait(recipe, backdrop), { key: `portrait ${id}` });
  for (const symbol of /** @type {const} */ (['shell', 'star', 'anchor', 'fish'])) ctx.png(`/assets/ui/wreck/${symbol}.png`, compassSymbol(symbol), { key: `compass ${symbol}` });
}
