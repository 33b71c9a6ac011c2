// The title screen's small pictures: the falling leaf (/assets/login/leaf.webp) and the button and
// account-card icons (/assets/login/icons/<name>.webp), painted on a 12 × 12 grid with a 1 px outline
// so they stay crisp at two and three times their size.
import { CLEAR, Canvas, P, mix } from '../lib/index.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */

/** A 14 × 14 canvas whose 12 × 12 inside is painted by `paint`, then lit from the top left and outlined. @param {(c: Canvas) => void} paint */
function icon(paint, { rim = true } = {}) {
  const c = new Canvas(14, 14);
  paint(c);
  if (rim) c.rimLight(0.3, 0.3);
  c.outline();
  return c;
}

/** Fills every pixel (x, y) of the 12 × 12 inside for which `colour` answers a colour. @param {Canvas} c @param {(x: number, y: number) => RGBA | null} colour */
function paintEach(c, colour) {
  c.each(1, 1, 12, 12, (x, y) => colour(x - 1 + 0.5, y - 1 + 0.5));
}

/** A spring leaf lying on the diagonal: light upper half, shaded lower half, a vein and a short stem. */
function leaf() {
  const c = new Canvas(16, 16);
  const len = 12;
  c.each(0, 0, 16, 16, (x, y) => {
    // along the leaf (u, from the stem at the bottom left) and across it (v)
    const px = x + 0.5 - 2.5;
    const py = 13.5 - (y + 0.5);
    const u = (px + py) / Math.SQRT2;
    const v = (px - py) / Math.SQRT2;
    if (u < 0 || u > len) return null;
    const half = 3.6 * Math.sin((Math.PI * u) / len) ** 0.8;
    if (Math.abs(v) > half) return null;
    if (Math.abs(v) < 0.5 && u > 1.5 && u < len - 1.5) return P.grassDark;
    return v < 0 ? P.grassLight : P.grass;
  });
  c.line(1, 14, 3, 12, P.moss);
  c.outline();
  return c;
}

/** A cog: eight teeth around a ring with a hole. */
const gear = () =>
  icon((c) =>
    paintEach(c, (x, y) => {
      const dx = x - 6;
      const dy = y - 6;
      const r = Math.hypot(dx, dy);
      const tooth = Math.cos(8 * Math.atan2(dy, dx)) > 0.2;
      if (r < 1.9 || r > (tooth ? 6 : 4.6)) return null;
      return r < 3 ? P.stoneLight : P.stone;
    }),
  );

/** A town-crier's horn with two sound waves. */
const megaphone = () =>
  icon((c) => {
    c.polygon([[1, 5], [4, 5], [9, 2], [9, 11], [4, 8], [1, 8]], P.gold);
    c.rect(9, 2, 1, 10, P.orange);
    c.rect(1, 5, 1, 4, P.orange);
    c.rect(4, 9, 2, 3, P.rose);
    c.vline(11, 4, 9, P.paper);
    c.put(12, 3, P.paper);
    c.put(12, 10, P.paper);
  });

/** The world: sea, two green lands and a light meridian. */
const globe = () =>
  icon((c) => {
    paintEach(c, (x, y) => (Math.hypot(x - 6, y - 6) <= 5.6 ? P.waterLight : null));
    c.ellipse(5, 5, 2.4, 2, P.grass);
    c.ellipse(9, 9, 1.8, 1.6, P.grass);
    c.put(4, 9, P.grass);
    c.each(1, 1, 12, 12, (x, y) => (c.alpha(x, y) > 0 && x === 7 ? mix(c.get(x, y), P.paper, 0.35) : null));
    c.each(1, 1, 12, 12, (x, y) => (c.alpha(x, y) > 0 && y === 7 ? mix(c.get(x, y), P.paper, 0.35) : null));
  });

/** A member: a head over rounded shoulders. */
const person = () =>
  icon((c) => {
    c.ellipse(7, 4, 2.6, 2.8, P.peach);
    c.rect(5, 1, 5, 2, P.bark);
    c.put(4, 3, P.bark);
    c.put(6, 4, P.ink);
    c.put(8, 4, P.ink);
    c.ellipse(7, 12.5, 4.8, 4.2, P.blue);
    c.rect(0, 13, 14, 1, CLEAR);
  });

/** A guest: a friendly dog's face with floppy ears. */
const dog = () =>
  icon((c) => {
    c.ellipse(7, 7, 4.2, 4, P.woodLight);
    c.ellipse(2.5, 6, 1.5, 3, P.bark);
    c.ellipse(11.5, 6, 1.5, 3, P.bark);
    c.ellipse(7, 9.5, 2.4, 1.8, P.cream);
    c.put(5, 6, P.ink);
    c.put(9, 6, P.ink);
    c.rect(6, 8, 2, 1, P.ink);
    c.put(7, 11, P.rose);
  });

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  ctx.webp('/assets/login/leaf.webp', leaf(), { key: 'title leaf' });
  const icons = { gear, megaphone, globe, person, dog };
  for (const [name, paint] of Object.entries(icons)) ctx.webp(`/assets/login/icons/${name}.webp`, paint(), { key: `title icon ${name}` });
}

