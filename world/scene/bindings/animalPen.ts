// Inside a coop or a barn: the building's animals walk their pen by day (a fed one now and then eats at
// the trough), sleep in their beds at night, show a ready egg or milk over the head and a heart when
// petted. Use, a click or a tap on an animal opens its card; the trough feeds every hungry animal.
import Phaser from 'phaser';
import { itemById } from '../../../model/items/catalogue';
import type { Animal } from '../../../model/ranch/RanchStore';
import { SPECIES, type SheetRow } from '../../../model/ranch/tables';
import { RANCH_TEXTS } from '../../../model/ranch/texts';
import type { Tile } from '../../../model/maps/types';
import { penOf, penRoute, startTile, tileKey, type Pen } from '../../ranch/pen';
import type { Binding } from '../binding';
import { sortDepth, TILE } from '../constants';
import type { SceneContext } from '../context';
import { withTexture } from '../textures';

type Facing = 'down' | 'up' | 'right' | 'left';
const ROWS: readonly Facing[] = ['down', 'up', 'right', 'left'];
const SCALE = 2;
const WAIT_MS = 1800;
const EAT_MS = 2400;
const sheetKey = (s: SheetRow) => `animal:${s.key}`;
const DUSK_DEPTH = 800_000;

interface PenAnimal {
  id: string;
  index: number;
  sheet: SheetRow;
  sprite: Phaser.GameObjects.Sprite;
  bubble: Phaser.GameObjects.Image | null;
  sleep: Phaser.GameObjects.Text;
  tile: Tile;
  path: Tile[];
  facing: Facing;
  waitUntil: number;
  eatingUntil: number;
  speed: number;
  pettedDay: number | null;
}

export const isNight = (hours: number): boolean => hours >= 20 || hours < 6;

export function bindAnimalPen(ctx: SceneContext, random: () => number = Math.random): Binding {
  const { scene, services } = ctx;
  const ranch = services.ranch;
  const buildingId = ctx.start.buildingId;
  const building = buildingId ? ranch?.building(buildingId) : undefined;
  if (!ranch || !building || !services.farm || (ctx.mapId !== 'coop_interior' && ctx.mapId !== 'barn_interior')) return { destroy() {} };
  const farm = services.farm;
  const pen: Pen = penOf(ctx.map, [...ctx.entities.values()].map((p) => p.entity));
  const animals = new Map<string, PenAnimal>();
  const clock = services.clocks.farmClock;
  const night = () => isNight(clock.hours);
  // the lamps are out at night: the barn's dusk lies over the pen, the sleepers' "z" above it
  const dusk = scene.add.rectangle(0, 0, ctx.worldWidth, ctx.worldHeight, 0x141c3a, 0.42).setOrigin(0, 0).setDepth(DUSK_DEPTH).setVisible(night());

  // the troughs feed every hungry animal of the building
  const troughs = [...ctx.entities.values()].filter((p) => p.entity.type === 'feeding_trough');
  for (const t of troughs) {
    ctx.interactables.set(t.entity.id, {
      id: t.entity.id,
      bounds: t.bounds,
      kind: 'entity',
      use: () => {
        const result = farm.run('ranchFeedAll', { building: building.id });
        if (typeof result === 'object') {
          ctx.say(result.short ? RANCH_TEXTS.troughShort(result.fed, result.needed) : RANCH_TEXTS.troughAll(result.fed));
          services.sound.play('item');
        } else {
          ctx.say(result === 'no_feed' ? RANCH_TEXTS.troughNoHay() : RANCH_TEXTS.troughAllEaten);
          services.sound.play('refuse');
        }
      },
    });
  }

  const sheetOf = (a: Animal): SheetRow => {
    const s = SPECIES[a.species].sheets;
    return !ranch.isAdult(a) ? s.baby : a.sex === 'male' ? s.male : s.female;
  };
  const centreOf = (t: Tile) => ({ x: (t.x + 0.5) * TILE, y: (t.y + 0.8) * TILE });
  const ensureAnims = (s: SheetRow) => {
    for (const [row, facing] of ROWS.entries()) {
      const key = `${s.key}_${facing}`;
      if (scene.anims.exists(key)) continue;
      scene.anims.create({ key, frames: scene.anims.generateFrameNumbers(sheetKey(s), { start: row * 7 + 1, end: row * 7 + 6 }), frameRate: 8, repeat: -1 });
    }
  };

  const boundsOf = (p: PenAnimal) => {
    const w = Math.max(p.sheet.w * SCALE, 1.1 * TILE);
    const h = Math.max(p.sheet.h * SCALE, 1.1 * TILE);
    return { x: p.sprite.x - w / 2, y: p.sprite.y - h, w, h };
  };

  const add = (a: Animal, index: number) => {
    const sheet = sheetOf(a);
    const start = startTile(pen, index, night()) ?? { x: 1, y: 1 };
    const at = centreOf(start);
    const sprite = scene.add.sprite(at.x, at.y, sheetKey(sheet), 0).setOrigin(0.5, 1).setScale(SCALE).setDepth(sortDepth(at.y));
    const sleep = scene.add.text(at.x + 10, at.y - sheet.h * SCALE - 4, 'z', { fontFamily: 'Pixelify Sans, sans-serif', fontSize: '22px', color: '#f3ead2', stroke: '#2b1a0e', strokeThickness: 4 }).setOrigin(0.5, 1).setVisible(false).setDepth(DUSK_DEPTH + 1);
    const p: PenAnimal = { id: a.id, index, sheet, sprite, bubble: null, sleep, tile: start, path: [], facing: 'down', waitUntil: scene.time.now + 400 + 700 * index, eatingUntil: 0, speed: SPECIES[a.species].speed, pettedDay: a.pettedDay };
    animals.set(a.id, p);
    // a click or a tap on the animal opens its card and goes no further (no Use of what the player faces)
    const w = Math.max(sheet.w, (1.1 * TILE) / SCALE);
    const h = Math.max(sheet.h, (1.1 * TILE) / SCALE);
    sprite.setInteractive(new Phaser.Geom.Rectangle((sheet.w - w) / 2, sheet.h - h, w, h), Phaser.Geom.Rectangle.Contains);
    sprite.on('pointerdown', (_pointer: Phaser.Input.Pointer, _x: number, _y: number, event: Phaser.Types.Input.EventData) => {
      if (services.ui.isModal()) return;
      event.stopPropagation();
      services.ui.openRanchWindow({ kind: 'animal', id: a.id });
    });
    ctx.interactables.set(a.id, { id: a.id, bounds: boundsOf(p), kind: 'entity', use: () => services.ui.openRanchWindow({ kind: 'animal', id: a.id }) });
  };

  const remove = (id: string) => {
    const p = animals.get(id);
    if (!p) return;
    p.sprite.destroy();
    p.bubble?.destroy();
    p.sleep.destroy();
    ctx.interactables.delete(id);
    animals.delete(id);
  };

  /** A heart rising from a petted animal. */
  const heart = (p: PenAnimal) => {
    const h = scene.add.text(p.sprite.x, p.sprite.y - p.sheet.h * SCALE, '♥', { fontSize: '28px', color: '#f08aa8', stroke: '#4a2c17', strokeThickness: 4 }).setOrigin(0.5, 1).setDepth(sortDepth(p.sprite.y) + 2);
    scene.tweens.add({ targets: h, y: h.y - 40, alpha: 0, duration: 1300, ease: 'Sine.easeOut', onComplete: () => h.destroy() });
  };

  const sync = () => {
    const list = ranch.animalsIn(building.id);
    const today = ranch.today();
    for (const id of [...animals.keys()]) if (!list.some((a) => a.id === id)) remove(id);
    list.forEach((a, index) => {
      let p = animals.get(a.id);
      if (p && p.sheet.key !== sheetOf(a).key) {
        remove(a.id);
        p = undefined;
      }
      if (!p) {
        add(a, index);
        p = animals.get(a.id)!;
      }
      p.index = index;
      if (a.pettedDay === today && p.pettedDay !== today) heart(p);
      p.pettedDay = a.pettedDay;
      const product = SPECIES[a.species].product;
      if (a.productReady && !p.bubble) {
        const item = itemById(product);
        const key = `item_${product}`;
        const bubble = scene.add.image(0, 0, '__DEFAULT').setVisible(false).setDepth(sortDepth(p.sprite.y) + 2);
        p.bubble = bubble;
        withTexture(scene, key, item?.sprite, () => {
          if (bubble.active) bubble.setTexture(key).setDisplaySize(24, 24).setVisible(true);
        });
        scene.tweens.add({ targets: bubble, scale: { from: bubble.scale, to: bubble.scale * 1.12 }, yoyo: true, repeat: -1, duration: 600 });
      } else if (!a.productReady && p.bubble) {
        p.bubble.destroy();
        p.bubble = null;
      }
    });
  };

  // the sheets load once; the pen fills when they are there
  const sheets = new Map<string, SheetRow>();
  for (const s of Object.values(SPECIES)) for (const row of Object.values(s.sheets)) sheets.set(row.key, row);
  let loading = 0;
  for (const s of sheets.values()) {
    if (scene.textures.exists(sheetKey(s))) continue;
    loading++;
    scene.load.spritesheet(sheetKey(s), `/assets/entities/animals/${s.key}.png`, { frameWidth: s.w, frameHeight: s.h });
  }
  let ready = false;
  let closed = false;
  const begin = () => {
    if (closed) return;
    for (const s of sheets.values()) ensureAnims(s);
    ready = true;
    sync();
  };
  if (loading === 0) begin();
  else {
    scene.load.once('complete', begin);
    scene.load.start();
  }
  const stop = ranch.subscribe(() => ready && sync());

  const taken = (except: PenAnimal): Set<string> => {
    const set = new Set<string>();
    for (const p of animals.values()) {
      if (p === except) continue;
      set.add(tileKey(p.tile));
      for (const t of p.path) set.add(tileKey(t));
    }
    return set;
  };

  const plan = (p: PenAnimal, now: number) => {
    const animal = ranch.animal(p.id);
    if (!animal) return;
    if (night()) {
      const bed = startTile(pen, p.index, true);
      if (!bed) return;
      if (tileKey(bed) === tileKey(p.tile)) {
        p.facing = 'down';
        p.sleep.setVisible(true);
        p.waitUntil = now + WAIT_MS;
        return;
      }
      const path = penRoute(pen, p.tile, bed);
      if (path) p.path = path.slice(1);
      else p.waitUntil = now + WAIT_MS;
      return;
    }
    p.sleep.setVisible(false);
    const busy = taken(p);
    if (animal.fedDay === ranch.today() && random() < 0.25) {
      const free = pen.troughFront.filter((t) => !busy.has(tileKey(t)));
      for (const t of free) {
        const path = penRoute(pen, p.tile, t, busy);
        if (path) {
          p.path = path.slice(1);
          return;
        }
      }
    }
    const inPen = new Set(pen.tiles.map(tileKey));
    const directions = [{ x: 1, y: 0 }, { x: -1, y: 0 }, { x: 0, y: 1 }, { x: 0, y: -1 }].sort(() => random() - 0.5);
    for (const d of directions) {
      const steps: Tile[] = [];
      const want = 1 + Math.floor(random() * 3);
      let at = p.tile;
      for (let i = 0; i < want; i++) {
        const next = { x: at.x + d.x, y: at.y + d.y };
        if (!inPen.has(tileKey(next)) || busy.has(tileKey(next))) break;
        steps.push(next);
        at = next;
      }
      if (steps.length > 0) {
        p.path = steps;
        return;
      }
    }
    p.waitUntil = now + WAIT_MS;
  };

  const troughFront = new Set(pen.troughFront.map(tileKey));


  return {
    update(time, delta) {
      if (!ready) return;
      const step = Math.min(100, delta) / 1000;
      const open = services.ui.getSnapshot().ranchWindow;
      dusk.setVisible(night());
      for (const p of animals.values()) {
        const s = p.sprite;
        if (p.bubble) p.bubble.setPosition(s.x, s.y - p.sheet.h * SCALE - 16).setDepth(sortDepth(s.y) + 2);
        p.sleep.setPosition(s.x + 12, s.y - p.sheet.h * SCALE + 2 + Math.sin(time / 400) * 3);
        ctx.interactables.get(p.id)!.bounds = boundsOf(p);
        if (open?.kind === 'animal' && open.id === p.id) {
          const dx = ctx.player.x - s.x;
          const dy = ctx.player.y - s.y;
          p.facing = Math.abs(dx) >= Math.abs(dy) ? (dx > 0 ? 'right' : 'left') : dy > 0 ? 'down' : 'up';
          s.anims.stop();
          s.setFrame(ROWS.indexOf(p.facing) * 7);
          continue;
        }
        if (ctx.paused) continue;
        if (time < p.eatingUntil) {
          s.y = centreOf(p.tile).y - Math.round(Math.abs(Math.sin(time / 140)) * 2) * 2;
          continue;
        }
        const next = p.path[0];
        if (!next) {
          s.anims.stop();
          s.setFrame(ROWS.indexOf(p.facing) * 7);
          if (time >= p.waitUntil) plan(p, time);
          continue;
        }
        const target = centreOf(next);
        const dx = target.x - s.x;
        const dy = target.y - s.y;
        const distance = Math.hypot(dx, dy);
        const move = p.speed * TILE * step;
        p.facing = Math.abs(dx) >= Math.abs(dy) ? (dx > 0 ? 'right' : 'left') : dy > 0 ? 'down' : 'up';
        s.anims.play(`${p.sheet.key}_${p.facing}`, true);
        if (distance <= move) {
          s.setPosition(target.x, target.y);
          p.tile = next;
          p.path.shift();
          if (p.path.length === 0) {
            p.waitUntil = time + 1800 + random() * 3200;
            if (!night() && troughFront.has(tileKey(p.tile))) {
              p.facing = 'up';
              p.eatingUntil = time + EAT_MS;
              s.anims.stop();
              s.setFrame(ROWS.indexOf('up') * 7);
            }
          }
        } else s.setPosition(s.x + (dx / distance) * move, s.y + (dy / distance) * move);
        s.setDepth(sortDepth(s.y));
      }
    },
    destroy() {
      closed = true;
      stop();
      scene.load.off('complete', begin);
      for (const t of troughs) ctx.interactables.delete(t.entity.id);
      for (const id of [...animals.keys()]) remove(id);
      dusk.destroy();
    },
  };
}
