// The town's residents and visitors: idle pictures and walk sheets (7 columns: standing and a
// six-step walk; 4 rows: down, up, right, left). Every person is one recipe of head, hair, hat,
// clothes and build painted by the same figure painter, so they share proportions and light.
import { Canvas, P, mix, lighten, darken, ball, artTable } from './_sprites-lib.mjs';
import { gridSheet } from '../lib/index.mjs';

/** @typedef {import('../lib/palette.mjs').RGBA} RGBA */
/** @typedef {'down' | 'up' | 'right' | 'left'} Facing */

/**
 * @typedef {{
 *   skin: RGBA, hair: RGBA, hairStyle: 'bob' | 'braid' | 'bun' | 'short' | 'long' | 'bald' | 'spiky' | 'pony',
 *   hat?: 'bucket' | 'helmet' | 'cowboy' | 'santa' | 'captain' | 'straw' | 'bandana' | 'beret' | 'flower',
 *   hatColour?: RGBA, top: RGBA, topStyle: 'shirt' | 'apron' | 'coat' | 'dress' | 'raincoat' | 'overalls' | 'suit' | 'robe',
 *   accent?: RGBA, bottom: RGBA, skirt?: boolean, shoes: RGBA, beard?: RGBA, glasses?: boolean, half: number, headW?: number,
 *   blush?: boolean, old?: boolean,
 * }} Person
 */

const SKIN = { light: mix(P.peach, P.cream, 0.35), warm: P.peach, tan: mix(P.peach, P.woodLight, 0.45), deep: mix(P.woodLight, P.bark, 0.35) };

/** Fills a rect with left light and right shade columns (a rounded, lit cloth or limb). @param {Canvas} c @param {number} x @param {number} y @param {number} w @param {number} h @param {RGBA} col */
function part(c, x, y, w, h, col) {
  for (let j = 0; j < h; j++)
    for (let i = 0; i < w; i++) {
      let v = col;
      if (i === 0 && w > 2) v = lighten(col, 0.18);
      else if (i >= w - 1 && w > 2) v = darken(col, 0.2);
      if (j === h - 1 && h > 2) v = darken(v, 0.12);
      c.put(x + i, y + j, v);
    }
}

/**
 * Paints one frame of a person.
 * @param {Person} p @param {number} w @param {number} h @param {Facing} facing @param {number} step 0 standing, 1–6 walking
 */
export function figure(p, w, h, facing, step) {
  const c = new Canvas(w, h);
  const phase = step === 0 ? 0 : ((step - 1) / 6) * Math.PI * 2;
  const swing = step === 0 ? 0 : Math.sin(phase);
  const bob = step === 0 ? 0 : Math.abs(Math.cos(phase)) > 0.8 ? 0 : -1;
  const cx = Math.floor(w / 2);
  const shoesH = 2;
  const legsH = Math.round(h * 0.2);
  const torsoH = Math.round(h * 0.29);
  const headH = 14;
  const footY = h - 2;
  const legTop = footY - shoesH - legsH + 1 + bob;
  const torsoTop = legTop - torsoH + 1;
  const headTop = torsoTop - headH + 2;
  const half = p.half;
  const headW = p.headW ?? 14;
  const hx = cx - Math.floor(headW / 2);
  const side = facing === 'right' || facing === 'left';
  const flip = facing === 'left';

  // legs and shoes
  if (!side) {
    const lift = [Math.max(0, swing) * 2, Math.max(0, -swing) * 2].map(Math.round);
    for (let k = 0; k < 2; k++) {
      const lx = k === 0 ? cx - half + 1 : cx + 1;
      const lw = half - 1;
      const ly = legTop;
      const lh = footY - shoesH - legTop + 1 - (lift[k] ?? 0);
      part(c, lx, ly, lw, lh, p.bottom);
      part(c, lx, ly + lh, lw, shoesH, p.shoes);
      if (facing === 'down') c.put(lx, ly + lh + shoesH - 1, lighten(p.shoes, 0.3));
    }
  } else {
    const reach = Math.round(swing * 3);
    for (const [dx, back] of [[-reach, true], [reach, false]]) {
      const lx = cx - 2 + /** @type {number} */ (dx);
      const lh = footY - shoesH - legTop + 1 - (back && step ? 1 : 0);
      part(c, lx, legTop, 4, lh, back ? darken(p.bottom, 0.15) : p.bottom);
      part(c, lx, legTop + lh, 5, shoesH, back ? darken(p.shoes, 0.15) : p.shoes);
    }
  }

  // torso and clothes
  const tw = half * 2 + 1;
  const tx = cx - half;
  const skirtH = p.skirt || p.topStyle === 'dress' || p.topStyle === 'robe' ? Math.round(legsH * (p.topStyle === 'robe' ? 0.95 : 0.6)) : 0;
  part(c, tx, torsoTop, tw, torsoH, p.top);
  c.put(tx, torsoTop, [0, 0, 0, 0]);
  c.put(tx + tw - 1, torsoTop, [0, 0, 0, 0]);
  if (skirtH) {
    const skirt = p.skirt && p.topStyle !== 'dress' ? p.bottom : p.top;
    for (let j = 0; j < skirtH; j++) {
      const flare = Math.round((j + 1) / 2.5);
      part(c, tx - flare, torsoTop + torsoH + j, tw + flare * 2, 1, j === skirtH - 1 ? darken(skirt, 0.15) : skirt);
    }
  }
  // belt line
  c.hline(tx, tx + tw - 1, legTop - 1, darken(p.top, 0.3));
  const accent = p.accent ?? P.paper;
  if (p.topStyle === 'apron' && facing !== 'up') {
    const narrow = tw <= 9;
    // from the side only the apron's front edge shows (the frame is painted facing right, then mirrored)
    const ax = side ? tx + tw - 3 : tx + (narrow ? 1 : 2);
    const aw = side ? 3 : tw - (narrow ? 2 : 4);
    part(c, ax, torsoTop + 3, aw, torsoH - 3 + Math.max(2, skirtH - 1), accent);
    if (!side) { c.put(ax + 1, torsoTop + 2, accent); c.put(ax + aw - 2, torsoTop + 2, accent); c.rect(ax + 2, torsoTop + 6, aw - 4, 2, darken(accent, 0.12)); }
  } else if (p.topStyle === 'overalls') {
    const ax = tx + 2;
    part(c, ax, torsoTop + 4, tw - 4, torsoH - 4, p.bottom);
    if (!side) { c.vline(ax, torsoTop, torsoTop + 4, p.bottom); c.vline(ax + tw - 5, torsoTop, torsoTop + 4, p.bottom); }
    c.put(ax, torsoTop + 4, P.gold); c.put(ax + tw - 5, torsoTop + 4, P.gold);
  } else if (p.topStyle === 'coat' || p.topStyle === 'raincoat' || p.topStyle === 'suit') {
    if (facing === 'down') {
      c.vline(cx, torsoTop + 1, legTop - 1, darken(p.top, 0.35));
      for (let y = torsoTop + 3; y < legTop; y += 3) c.put(cx + 1, y, p.topStyle === 'suit' ? P.gold : darken(p.top, 0.4));
      if (p.topStyle === 'suit') { c.rect(cx - 1, torsoTop, 3, 3, accent); c.put(cx, torsoTop + 1, P.berry); }
      if (p.topStyle === 'coat') { c.put(cx - 1, torsoTop, accent); c.put(cx + 1, torsoTop, accent); }
    }
    if (p.topStyle === 'raincoat') c.hline(tx, tx + tw - 1, legTop - 1, darken(p.top, 0.2));
  } else if (p.topStyle === 'robe' && facing !== 'up') {
    c.line(tx + 1, torsoTop + 1, cx + 1, legTop + 2, accent);
    c.hline(tx - 1, tx + tw, legTop - 1, P.gold);
  } else if (facing === 'down') {
    c.put(cx - 1, torsoTop, darken(p.top, 0.25));
    c.put(cx, torsoTop + 1, darken(p.top, 0.25));
    c.put(cx + 1, torsoTop, darken(p.top, 0.25));
  }
  if (p.hat === 'santa') {
    c.hline(tx, tx + tw - 1, legTop - 1, P.ink);
    c.put(cx, legTop - 1, P.gold);
    if (facing === 'down') c.vline(cx, torsoTop + 2, legTop - 2, P.snow);
  }

  // arms: at the sides, swinging against the legs
  const armSwing = Math.round(swing * 2);
  if (!side) {
    for (const [ax, s] of [[tx - 2, armSwing], [tx + tw, -armSwing]]) {
      const ay = torsoTop + 1;
      const ah = torsoH - 3 + Math.max(-1, Math.min(1, /** @type {number} */ (s)));
      part(c, /** @type {number} */ (ax), ay, 2, ah, p.topStyle === 'apron' ? p.top : darken(p.top, 0.05));
      c.rect(/** @type {number} */ (ax), ay + ah, 2, 2, p.skin);
    }
  } else {
    const ax = cx - 1 + Math.round(swing * -2);
    part(c, ax, torsoTop + 1, 3, torsoH - 3, darken(p.top, 0.12));
    c.rect(ax, torsoTop + torsoH - 2, 3, 2, p.skin);
  }

  // the chin's shade on the collar
  if (facing !== 'up') c.each(cx - 3, torsoTop, 7, 1, (x, y) => (c.alpha(x, y) > 0 ? darken(c.get(x, y), 0.25) : null));
  // head
  const headCanvas = head(p, headW, headH + 4, facing);
  c.blit(headCanvas, hx, headTop - 4);
  // long hair and braids fall over the shoulders
  if ((p.hairStyle === 'braid' || p.hairStyle === 'long') && facing !== 'up') {
    const hairDark = darken(p.hair, 0.2);
    const sides = facing === 'down' ? (p.hairStyle === 'braid' ? [hx + headW - 3] : [hx, hx + headW - 2]) : [hx + 1];
    for (const x of sides)
      for (let y = headTop + 8; y < torsoTop + (p.hairStyle === 'braid' ? 8 : 4); y++) c.rect(x, y, 2, 1, (y % 3 === 0) ? hairDark : p.hair);
    if (p.hairStyle === 'braid' && facing === 'down') c.rect(hx + headW - 3, torsoTop + 8, 2, 1, P.berry);
  }
  const out = flip ? c.flippedX() : c;
  out.rimLight(0.15, 0.2);
  out.outline();
  const framed = new Canvas(w, h);
  framed.shadow(cx, h - 2, half + 3, 2, 60);
  return framed.blit(out, 0, 0);
}

/**
 * The head with its face, hair and hat, painted facing down, up or right (left is mirrored by the
 * caller). The canvas is 4 px taller than the head so hats and buns can rise above it.
 * @param {Person} p @param {number} w @param {number} h @param {Facing} facing
 */
function head(p, w, h, facing) {
  const c = new Canvas(w, h);
  const top = 4;
  const hh = h - 4;
  const side = facing === 'right' || facing === 'left';
  // face
  ball(c, w / 2, top + hh / 2 + 0.5, w / 2, hh / 2, p.skin, { flat: 0.35, bias: 0.35 });
  const eyeY = top + Math.round(hh * 0.58);
  const hair = p.hair;
  const hairDark = darken(hair, 0.25);
  const hairLight = lighten(hair, 0.25);
  const inHead = (/** @type {number} */ x, /** @type {number} */ y) => c.alpha(x, y) > 0;
  // hair cap
  const fringe = p.hairStyle === 'bald' ? top + 2 : top + Math.round(hh * (facing === 'up' ? 0.95 : 0.36));
  for (let y = top - 1; y < top + hh; y++)
    for (let x = 0; x < w; x++) {
      if (!inHead(x, y) && !(y === top - 1 && x > 2 && x < w - 3)) continue;
      let covered = y < fringe;
      if (facing === 'down' && (x < 2 || x > w - 3) && y < top + hh * 0.8 && p.hairStyle !== 'short' && p.hairStyle !== 'bald' && p.hairStyle !== 'spiky') covered = true;
      if (side && x < w * 0.45 && y < top + hh * 0.8 && p.hairStyle !== 'bald') covered = true;
      if (side && x < w * 0.3 && p.hairStyle !== 'bald') covered = true;
      if (p.hairStyle === 'bald' && y > top + 2 && !(side && x < 3)) covered = false;
      if (!covered) continue;
      let col = hair;
      if (x + (y - top) < w * 0.45) col = hairLight;
      else if (x > w * 0.72 || y === fringe - 1) col = hairDark;
      if (facing === 'down' && y === fringe - 1 && x % 3 === 1) col = hairDark;
      c.put(x, y, col);
    }
  // styles that reach past the head
  if (p.hairStyle === 'long' || p.hairStyle === 'braid') {
    if (facing === 'up') c.rect(2, top + hh - 3, w - 4, 4, hair);
    if (side) c.rect(1, top + 4, 4, hh - 2, hair);
  }
  if (p.hairStyle === 'bun' || p.hairStyle === 'pony') {
    const bx = side ? 2 : w / 2;
    ball(c, bx, top - 1, 3.2, 3, hair);
    c.put(Math.round(bx) - 1, top - 2, hairLight);
  }
  if (p.hairStyle === 'spiky') for (let x = 1; x < w - 1; x += 3) { c.put(x, top - 1, hair); c.put(x + 1, top - 2, hairLight); }

  // face features
  if (facing === 'down') {
    const ex = [Math.round(w / 2 - 3), Math.round(w / 2 + 2)];
    for (const x of ex) {
      c.put(x, eyeY, P.ink);
      c.put(x, eyeY + 1, P.ink);
      c.put(x, eyeY, mix(P.ink, P.paper, 0.45));
    }
    if (p.blush !== false) { c.put(ex[0] - 1, eyeY + 2, mix(p.skin, P.rose, 0.45)); c.put(ex[1] + 1, eyeY + 2, mix(p.skin, P.rose, 0.45)); }
    c.put(Math.round(w / 2) - 1, eyeY + 3, darken(p.skin, 0.35));
    if (p.glasses) {
      for (const x of ex) { c.hline(x - 1, x + 1, eyeY - 1, P.wine); c.put(x - 1, eyeY, mix(P.foam, p.skin, 0.4)); c.put(x + 1, eyeY + 1, mix(P.foam, p.skin, 0.4)); c.put(x + 1, eyeY, P.wine); c.put(x - 1, eyeY + 1, P.wine); }
      c.put(Math.round(w / 2) - 1, eyeY - 1, P.wine);
    }
    if (p.old) { c.put(ex[0] - 1, eyeY - 1, darken(p.skin, 0.2)); c.put(ex[1] + 1, eyeY - 1, darken(p.skin, 0.2)); }
  } else if (side) {
    const ex = w - 4;
    c.put(ex, eyeY, P.ink);
    c.put(ex, eyeY + 1, P.ink);
    if (p.blush !== false) c.put(ex - 1, eyeY + 2, mix(p.skin, P.rose, 0.45));
    c.put(w - 1, eyeY + 1, p.skin);
    c.put(w - 2, eyeY + 3, darken(p.skin, 0.3));
    if (p.glasses) { c.hline(ex - 1, ex + 1, eyeY - 1, P.wine); c.put(ex - 1, eyeY, P.wine); c.hline(Math.round(w * 0.45), ex - 2, eyeY - 1, P.wine); }
    // ear
    c.put(Math.round(w * 0.45), eyeY + 1, darken(p.skin, 0.12));
  }
  if (p.beard && facing !== 'up') {
    for (let y = eyeY + 2; y < top + hh + 3; y++)
      for (let x = 0; x < w; x++) {
        const inside = side ? x > w * 0.4 && x < w && y < top + hh + 2 - (x > w - 3 ? 1 : 0) : x > 1 && x < w - 2;
        if (!inside || (y > top + hh && (x < 3 || x > w - 4) && !side)) continue;
        if (facing === 'down' && y === eyeY + 3 && x >= w / 2 - 2 && x <= w / 2 + 1) { c.put(x, y, darken(p.skin, 0.3)); continue; }
        c.put(x, y, (x + y) % 3 === 0 ? darken(p.beard, 0.12) : p.beard);
      }
  }
  // hats
  const hat = p.hatColour ?? P.straw;
  switch (p.hat) {
    case 'bucket': c.rect(1, top - 3, w - 2, 6, hat); c.rect(-1 + 0, top + 2, w, 2, darken(hat, 0.1)); c.hline(1, w - 2, top - 3, lighten(hat, 0.25)); break;
    case 'helmet': ball(c, w / 2, top + 2, w / 2, 5, hat, { flat: 0.6 }); c.rect(0, top + 3, w, 2, darken(hat, 0.2)); if (facing !== 'up') { c.rect(side ? w - 5 : w / 2 - 2, top - 1, 4, 3, P.gold); c.put(side ? w - 4 : w / 2 - 1, top - 1, P.paper); } break;
    case 'cowboy': c.rect(2, top - 3, w - 4, 5, hat); c.rect(0, top + 1, w, 2, darken(hat, 0.15)); c.hline(2, w - 3, top - 3, lighten(hat, 0.2)); c.hline(2, w - 3, top, P.berry); break;
    case 'straw': ball(c, w / 2, top, w / 2 - 2, 3, hat, { flat: 0.5 }); c.rect(-1, top + 2, w + 2, 1, darken(hat, 0.1)); c.hline(2, w - 3, top + 1, P.grass); break;
    case 'santa': c.rect(1, top - 1, w - 2, 4, P.berry); c.polygon([[2, top], [w - 2, top], [w - 1, top - 5], [w / 2, top - 4]], P.berry); c.rect(0, top + 2, w, 2, P.snow); ball(c, w - 1, top - 4, 1.8, 1.8, P.snow); break;
    case 'captain': c.rect(1, top - 2, w - 2, 5, P.navy); c.rect(0, top + 2, w, 2, P.ink); c.hline(1, w - 2, top - 2, lighten(P.navy, 0.3)); if (facing !== 'up') c.rect(side ? w - 5 : w / 2 - 1, top - 1, 3, 2, P.gold); break;
    case 'bandana': c.rect(1, top, w - 2, 3, hat); c.hline(1, w - 2, top, lighten(hat, 0.25)); if (facing !== 'down') { c.put(side ? 0 : w / 2, top + 3, hat); c.put(side ? 0 : w / 2 + 1, top + 4, hat); } break;
    case 'beret': ball(c, w / 2 - 1, top, w / 2, 2.5, hat, { flat: 0.5 }); c.put(w / 2 - 1, top - 3, darken(hat, 0.3)); break;
    case 'flower': { const fx = side ? 3 : w - 3; c.put(fx, top + 1, P.pink); c.put(fx - 1, top + 2, P.pink); c.put(fx + 1, top + 2, lighten(P.pink, 0.2)); c.put(fx, top + 3, P.pink); c.put(fx, top + 2, P.yellow); break; }
    default: break;
  }
  return c;
}

/** Seven frames for a facing. @param {Person} p @param {number} w @param {number} h @param {Facing} facing */
const row = (p, w, h, facing) => Array.from({ length: 7 }, (_, i) => figure(p, w, h, facing, i));

/** The walk sheet: rows down, up, right, left; 7 columns. @param {Person} p @param {number} w @param {number} h */
export function walkSheet(p, w, h) {
  return gridSheet([...row(p, w, h, 'down'), ...row(p, w, h, 'up'), ...row(p, w, h, 'right'), ...row(p, w, h, 'left')], 7);
}

/** @type {Record<string, Person>} */
export const PEOPLE = {
  lily: { skin: SKIN.light, hair: P.autumn, hairStyle: 'braid', hat: 'flower', top: P.cream, topStyle: 'apron', accent: P.grass, bottom: P.wood, skirt: true, shoes: P.bark, half: 4 },
  may: { skin: SKIN.warm, hair: P.barkDark, hairStyle: 'bun', top: P.blue, topStyle: 'apron', accent: P.petal, bottom: P.navy, skirt: true, shoes: P.wine, half: 6, headW: 14 },
  fisherman: { skin: SKIN.tan, hair: P.stonePale, hairStyle: 'short', hat: 'bucket', hatColour: P.moss, top: P.yellow, topStyle: 'raincoat', bottom: P.navy, shoes: P.stoneDark, beard: P.stonePale, half: 7, headW: 14, old: true },
  mine_keeper: { skin: SKIN.tan, hair: P.stoneLight, hairStyle: 'short', hat: 'helmet', hatColour: P.orange, top: P.stone, topStyle: 'overalls', bottom: P.wood, shoes: P.barkDark, beard: P.stoneLight, half: 5, old: true },
  oliver: { skin: SKIN.warm, hair: P.wood, hairStyle: 'short', hat: 'cowboy', hatColour: P.woodLight, top: P.berry, topStyle: 'shirt', bottom: P.blue, shoes: P.bark, half: 5 },
  prim: { skin: SKIN.light, hair: P.lavender, hairStyle: 'bob', top: P.paper, topStyle: 'coat', accent: P.grass, bottom: P.leafTeal, shoes: P.bark, glasses: true, half: 4 },
  santa: { skin: SKIN.light, hair: P.snow, hairStyle: 'short', hat: 'santa', top: P.berry, topStyle: 'coat', accent: P.snow, bottom: P.berry, shoes: P.ink, beard: P.snow, half: 7, headW: 14, old: true },
  riven: { skin: SKIN.tan, hair: P.barkDark, hairStyle: 'pony', hat: 'captain', top: P.navy, topStyle: 'suit', accent: P.paper, bottom: P.stoneDark, shoes: P.bark, beard: P.barkDark, half: 6 },
  mae_sai: { skin: SKIN.deep, hair: P.stonePale, hairStyle: 'bun', top: P.gold, topStyle: 'robe', accent: P.wine, bottom: P.wine, skirt: true, shoes: P.bark, half: 5, old: true },
  napa: { skin: SKIN.warm, hair: P.ink, hairStyle: 'long', top: P.teal, topStyle: 'shirt', bottom: P.cream, skirt: true, shoes: P.wood, half: 4 },
  rose_npc: { skin: SKIN.light, hair: P.pink, hairStyle: 'long', hat: 'beret', hatColour: P.rose, top: P.petal, topStyle: 'dress', bottom: P.rose, shoes: P.rose, half: 4 },
  mayor: { skin: SKIN.warm, hair: P.stoneLight, hairStyle: 'bald', top: P.violet, topStyle: 'suit', accent: P.paper, bottom: P.plum, shoes: P.ink, glasses: true, half: 6, headW: 14, old: true },
  weather_presenter: { skin: SKIN.light, hair: P.gold, hairStyle: 'bob', top: P.navy, topStyle: 'suit', accent: P.paper, bottom: P.navy, shoes: P.ink, half: 5 },
  forester: { skin: SKIN.tan, hair: P.autumn, hairStyle: 'short', hat: 'bandana', hatColour: P.grassDark, top: P.moss, topStyle: 'shirt', bottom: P.bark, shoes: P.barkDark, beard: P.autumn, half: 5 },
};

/** The captain's dog: a scruffy sea dog with a neckerchief, sitting. */
function dog() {
  const w = 24, h = 22;
  const c = new Canvas(w, h);
  c.shadow(12, h - 2, 9, 2);
  const b = new Canvas(w, h);
  const fur = P.woodLight;
  ball(b, 13, 14, 7, 6, fur);
  b.rect(8, 15, 3, 5, fur);
  b.rect(15, 15, 3, 5, darken(fur, 0.15));
  ball(b, 9, 8, 6, 5.5, fur);
  ball(b, 4, 10, 3, 2.2, lighten(fur, 0.15));
  b.put(2, 9, P.ink);
  b.rect(6, 3, 3, 5, darken(fur, 0.3));
  b.rect(12, 3, 3, 5, darken(fur, 0.3));
  b.put(7, 8, P.ink);
  b.put(11, 8, P.ink);
  b.put(7, 8, mix(P.ink, P.paper, 0.3));
  b.rect(6, 12, 8, 2, P.berry);
  b.put(10, 14, P.berry);
  b.line(19, 12, 22, 8, fur);
  b.rimLight(0.2, 0.2);
  b.outline();
  return c.blit(b, 0, 0);
}

export default function generate(/** @type {import('../run-all.mjs').ArtContext} */ ctx) {
  const table = artTable();
  const idle = Object.fromEntries(table.entities.map((r) => [r.key, r.path]));
  for (const sheet of table.sheets) {
    const who = sheet.key.replace(/_walk$/, '');
    const person = PEOPLE[who] ?? PEOPLE.napa;
    if (!PEOPLE[who]) ctx.log(`no recipe for ${who}: painted as a villager`);
    if (!person) continue;
    const out = walkSheet(person, sheet.frameWidth, sheet.frameHeight);
    if (out.width !== sheet.frameWidth * sheet.columns || out.height !== sheet.frameHeight * sheet.rows) throw new Error(`${sheet.key}: sheet size`);
    ctx.png(sheet.path, out);
    const still = idle[who];
    if (still) ctx.png(still, figure(person, sheet.frameWidth, sheet.frameHeight, 'down', 0));
  }
  // people who stand but never walk: their idle pictures only
  for (const who of ['riven', 'mae_sai', 'napa', 'rose_npc', 'mayor', 'forester']) {
    const person = /** @type {Person} */ (PEOPLE[who]);
    const size = who === 'forester' ? [20, 36] : who === 'mayor' || who === 'riven' ? [26, 39] : [22, 38];
    ctx.png(/** @type {string} */ (idle[who]), figure(person, /** @type {number} */ (size[0]), /** @type {number} */ (size[1]), 'down', 0));
  }
  ctx.png(/** @type {string} */ (idle.riven_dog), dog());
  // Mae Sai's idle animation by the plaza: four frames of a slow breath (22 × 38 each, in a row)
  const mae = /** @type {Person} */ (PEOPLE.mae_sai);
  const still = figure(mae, 22, 38, 'down', 0);
  const breath = new Canvas(22, 38);
  breath.blit(still, 0, 1, { sy: 0, sh: 29 });
  breath.blit(still, 0, 30, { sy: 30, sh: 8 });
  ctx.png('/assets/entities/npc/mae_sai_idle.png', gridSheet([still, breath, still, breath]));
}
