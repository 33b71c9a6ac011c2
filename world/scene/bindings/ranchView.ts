// The farm's buildings: each drawn by its level (or its site while under construction) as a solid
// entity with a wooden sign over a site; walking up into a complete building's door (or using it from the
// front) enters its interior. While a building is placed, a ghost and the site's marks follow the tile
// the player chose (click or tap), and the placement bar's confirm and cancel build or end it. Starting
// placement away from the farm sends the player home.
import Phaser from 'phaser';
import { text } from '../../../common/text';
import type { Building, RanchStore } from '../../../model/ranch/RanchStore';
import { judgeSite, SITE_TEXTS, siteTiles, type PlacementGrid, type SiteVerdict, type Tile } from '../../../model/ranch/sites';
import { BUILDINGS, type BuildingType } from '../../../model/ranch/tables';
import { RANCH_TEXTS, RANCH_UI } from '../../../model/ranch/texts';
import { INTERIOR_OF_BUILDING } from '../../maps/startMap';
import { farmPlacementGrid } from '../../ranch/farmGrid';
import type { Binding } from '../binding';
import { sortDepth, TILE } from '../constants';
import { feetOf, type SceneContext } from '../context';
import { returnSpots } from '../returnSpots';
import { withTexture } from '../textures';

const SCALE = 2;
const GHOST_DEPTH = 900_000;
const artKey = (art: string) => `ranch:${art}`;
const artPath = (art: string) => `/assets/entities/ranch/${art}.png`;
/** Art sizes in map pixels, read once a texture is there. */
const artSize = (scene: Phaser.Scene, art: string) => {
  const frame = scene.textures.get(artKey(art)).get();
  return { w: frame.width, h: frame.height };
};

const SIGN_COLOURS: Readonly<Record<BuildingType, { board: number; light: number; pill: number; pillText: string; days: number; bar: number; barLight: number }>> = {
  chicken_coop: { board: 0x7a4a24, light: 0x9a6233, pill: 0xc98a3a, pillText: '#fff4dc', days: 0x4a2c17, bar: 0x6fbf4e, barLight: 0xa3e07a },
  barn: { board: 0x7a2a26, light: 0x9a3a32, pill: 0xa8443c, pillText: '#fff0e6', days: 0x4e1c18, bar: 0xf0963a, barLight: 0xffc278 },
  plant_breeding_house: { board: 0x2f6f38, light: 0x3f8f46, pill: 0x5fa35a, pillText: '#f4ffe6', days: 0x1f4a26, bar: 0xa3e07a, barLight: 0xd6f7b0 },
};

const UPGRADING = (level: number, days: number) => text(`🔨 กำลังอัปเกรดเป็นเลเวล ${level} · เสร็จในอีก ${days} วัน — สัตว์ยังอยู่ได้ตามปกติ`, `🔨 Upgrading to level ${level} · ${days} days left — Animals can stay as usual`);

interface Drawn {
  building: Building;
  image: Phaser.GameObjects.Image | null;
  zone: Phaser.GameObjects.Zone;
  sign: Phaser.GameObjects.Container | null;
  box: { x: number; y: number; w: number; h: number };
}

/** The site sign: a board with a hammer, the level, the days left and the progress. */
function drawSign(scene: Phaser.Scene, b: Building, today: number): Phaser.GameObjects.Container {
  const c = SIGN_COLOURS[b.type];
  const level = b.state === 'building' ? b.level : (b.upgrade?.toLevel ?? b.level);
  const start = b.upgrade ? b.upgrade.startDay : b.startedDay;
  const end = b.upgrade ? b.upgrade.completeDay : b.completeDay;
  const days = Math.max(1, end - today);
  const progress = Math.min(1, (today - start + 1) / (Math.max(1, end - start) + 1));
  const g = scene.add.graphics();
  g.fillStyle(0x2b1a0e, 0.35).fillRoundedRect(-56, -14, 116, 36, 6);
  g.fillStyle(c.board).fillRoundedRect(-58, -18, 116, 36, 6);
  g.fillStyle(c.light).fillRoundedRect(-55, -16, 110, 8, 4);
  // the hammer: a handle and a head
  g.fillStyle(0xd9a066).fillRect(-50, -6, 3, 14);
  g.fillStyle(0x9aa3ab).fillRect(-54, -9, 11, 5);
  g.fillStyle(c.pill).fillRoundedRect(-38, -12, 30, 14, 6);
  g.fillStyle(c.days).fillRoundedRect(-4, -12, 56, 14, 6);
  g.fillStyle(0x2b1a0e).fillRoundedRect(-38, 6, 74, 7, 3);
  g.fillStyle(c.bar).fillRoundedRect(-37, 7, Math.max(3, 72 * progress), 5, 2);
  g.fillStyle(c.barLight).fillRect(-36, 7, Math.max(1, 70 * progress), 1);
  const style = { fontFamily: 'Sarabun, sans-serif', fontSize: '10px', fontStyle: 'bold', color: c.pillText };
  const lv = scene.add.text(-23, -5, `Lv.${level}`, style).setOrigin(0.5);
  const dl = scene.add.text(24, -5, `อีก ${days} วัน`, { ...style, color: '#fff4dc' }).setOrigin(0.5);
  return scene.add.container(0, 0, [g, lv, dl]).setScale(SCALE * 0.88).setDepth(GHOST_DEPTH);
}

export function bindRanchView(ctx: SceneContext): Binding {
  const { scene, services } = ctx;
  const ranch = services.ranch;
  const ui = services.ui;
  if (!ranch || !services.farm) return { destroy() {} };
  if (ctx.mapId !== 'world') return awayFromFarm(ctx);
  const today = () => ranch.today();
  const drawn = new Map<string, Drawn>();
  let closing = false;

  const remove = (id: string) => {
    const d = drawn.get(id);
    if (!d) return;
    if (!closing) ctx.blockers.remove(d.zone, true, true);
    else d.zone.destroy();
    d.image?.destroy();
    d.sign?.destroy();
    ctx.interactables.delete(id);
    drawn.delete(id);
  };

  /** Enters a complete building from its front, or opens its window. */
  const useBuilding = (id: string) => {
    const b = ranch.building(id);
    if (!b) return;
    if (b.state !== 'complete') return ui.openRanchWindow({ kind: 'building', id });
    const row = BUILDINGS[b.type];
    if (feetOf(ctx).y / TILE < b.y + row.h) return ctx.say(RANCH_UI.entrance);
    enter(b);
  };
  const enter = (b: Building) => {
    const interior = INTERIOR_OF_BUILDING[b.type];
    if (!interior || ctx.travelling) return;
    if (b.upgrade) ctx.say(UPGRADING(b.upgrade.toLevel, Math.max(1, b.upgrade.completeDay - today())));
    returnSpots.delete(interior);
    ctx.travel(interior, { buildingId: b.id });
  };

  const draw = (b: Building) => {
    remove(b.id);
    const row = BUILDINGS[b.type];
    const art = b.state === 'building' ? row.siteArt : row.levels[b.level - 1]!.art;
    const foot = { x: b.x * TILE, y: b.y * TILE, w: row.w * TILE, h: row.h * TILE };
    const zone = scene.add.zone(foot.x + foot.w / 2, foot.y + foot.h / 2, foot.w, foot.h);
    scene.physics.add.existing(zone, true);
    ctx.blockers.add(zone);
    const entry: Drawn = { building: b, image: null, zone, sign: null, box: { ...foot, y: foot.y - row.roofRows[b.level - 1]! * TILE, h: foot.h + row.roofRows[b.level - 1]! * TILE } };
    drawn.set(b.id, entry);
    ctx.interactables.set(b.id, { id: b.id, bounds: foot, kind: 'entity', use: () => useBuilding(b.id) });
    withTexture(scene, artKey(art), artPath(art), () => {
      if (drawn.get(b.id) !== entry || closing) return;
      const size = artSize(scene, art);
      const x = Math.round(b.x * 32 + (row.w * 32) / 2 - size.w / 2) * SCALE;
      const y = Math.round(b.y * 32 + row.h * 32 + row.footDrop - size.h) * SCALE;
      entry.box = { x, y, w: size.w * SCALE, h: size.h * SCALE };
      entry.image = scene.add.image(x, y, artKey(art)).setOrigin(0, 0).setScale(SCALE).setDepth(sortDepth(foot.y + foot.h - 1));
      if (b.state === 'building' || b.upgrade) entry.sign = drawSign(scene, b, today()).setPosition(x + entry.box.w / 2, y + 6 * SCALE + 18 * SCALE * 0.88);
    });
  };

  const sync = () => {
    const snapshot = ranch.getSnapshot();
    const seen = new Set<string>();
    for (const b of snapshot.buildings) {
      seen.add(b.id);
      const d = drawn.get(b.id);
      if (!d || JSON.stringify(d.building) !== JSON.stringify(b)) draw(b);
    }
    for (const id of [...drawn.keys()]) if (!seen.has(id)) remove(id);
    placement.judgeAgain();
  };

  const placement = placementOn(ctx, ranch, () => [...drawn.values()].map((d) => d.building));
  sync();
  const stops = [ranch.subscribe(sync), services.clocks.farmClock.on('newDay', sync)];
  let pushedAt = -1;

  return {
    update(time) {
      for (const d of drawn.values()) if (d.sign) d.sign.setY(d.box.y + 6 * SCALE + 18 * SCALE * 0.88 - Math.abs(Math.sin((time / 1100) * Math.PI)) * 0.06 * TILE);
      placement.update();
      // walking up into a complete building's door goes in (once per push)
      const pushingUp = ctx.player.body.velocity.y < 0 && ctx.facing.facing === 'up';
      if (!pushingUp || ctx.paused || ctx.travelling || ui.getSnapshot().ranchPlacement) {
        pushedAt = -1;
        return;
      }
      const feet = feetOf(ctx);
      const probe = { x: Math.floor(feet.x / TILE), y: Math.floor((ctx.player.body.top - 0.2 * TILE) / TILE) };
      for (const { building: b } of drawn.values()) {
        const door = siteTiles(b.type, b.x, b.y).door;
        if (b.state === 'complete' && probe.x === door.x && probe.y === door.y - 1 && pushedAt < 0) {
          pushedAt = time;
          enter(b);
        }
      }
    },
    destroy() {
      closing = true;
      for (const stop of stops) stop();
      placement.destroy();
      for (const id of [...drawn.keys()]) remove(id);
    },
  };
}

/** Off the farm, starting placement sends the player home. */
function awayFromFarm(ctx: SceneContext): Binding {
  const ui = ctx.services.ui;
  const check = () => {
    if (!ui.getSnapshot().ranchPlacement || ctx.travelling) return;
    returnSpots.delete('world');
    ctx.travel('world');
  };
  const stop = ui.subscribe(check);
  return { destroy: stop };
}

interface Placement {
  update(): void;
  judgeAgain(): void;
  destroy(): void;
}

/** The ghost, the marks and the confirm and cancel of a building being placed on the farm. */
function placementOn(ctx: SceneContext, ranch: RanchStore, standing: () => Building[]): Placement {
  const { scene, services } = ctx;
  const ui = services.ui;
  let ghost: Phaser.GameObjects.Image | null = null;
  // the marks lie over the ghost so the footprint's verdict shows through its walls
  const marks = scene.add.graphics().setDepth(GHOST_DEPTH + 1);
  let type: BuildingType | null = null;
  let chosen: Tile | null = null;
  let origin: Tile | null = null;
  let judged: string | null = null;
  let grid: PlacementGrid | null = null;
  let verdict: SiteVerdict | null = null;
  let lastRequest = ui.getSnapshot().ranchRequest?.id ?? 0;
  let closed = false;

  const freshGrid = () =>
    farmPlacementGrid({
      map: ctx.map,
      entities: [...ctx.entities.values()].map((p) => p.entity),
      tilled: (services.plots?.all() ?? []).map((p) => ({ x: p.gridX, y: p.gridY })),
      occupied: ctx.occupied,
      buildings: standing(),
    });

  const originOf = (t: Tile, kind: BuildingType): Tile => ({ x: t.x - Math.floor(BUILDINGS[kind].w / 2), y: t.y - (BUILDINGS[kind].h - 1) });
  const playerTile = (): Tile => {
    const f = feetOf(ctx);
    return { x: Math.floor(f.x / TILE), y: Math.floor((f.y - 1) / TILE) };
  };
  const covers = (o: Tile, kind: BuildingType, t: Tile) => t.x >= o.x && t.x < o.x + BUILDINGS[kind].w && t.y >= o.y && t.y < o.y + BUILDINGS[kind].h;

  /** The first suggestion: the nearest valid site around the player that leaves the player's tile free. */
  const suggest = (kind: BuildingType): Tile | null => {
    const p = playerTile();
    grid ??= freshGrid();
    for (let r = 1; r <= 24; r++) {
      let best: Tile | null = null;
      let bestD = Infinity;
      for (let y = p.y - r; y <= p.y + r; y++)
        for (let x = p.x - r; x <= p.x + r; x++) {
          if (Math.max(Math.abs(x - p.x), Math.abs(y - p.y)) !== r) continue;
          const d = (x - p.x) ** 2 + (y - p.y) ** 2;
          if (d >= bestD) continue;
          const o = originOf({ x, y }, kind);
          if (covers(o, kind, p) || judgeSite(kind, o.x, o.y, grid).reason) continue;
          best = { x, y };
          bestD = d;
        }
      if (best) return best;
    }
    return null;
  };

  const clear = () => {
    ghost?.destroy();
    ghost = null;
    marks.clear();
    type = null;
    chosen = null;
    origin = null;
    judged = null;
    grid = null;
    verdict = null;
  };

  const drawPreview = (kind: BuildingType, o: Tile, v: SiteVerdict) => {
    const row = BUILDINGS[kind];
    const valid = v.reason === null;
    const art = row.levels[0].art;
    withTexture(scene, artKey(art), artPath(art), () => {
      if (type !== kind || closed) return;
      ghost ??= scene.add.image(0, 0, artKey(art)).setOrigin(0.5, 1).setAlpha(0.6).setScale(SCALE).setDepth(GHOST_DEPTH);
      ghost.setPosition((o.x + row.w / 2) * TILE, (o.y + row.h) * TILE + row.footDrop * SCALE);
      if (valid) ghost.clearTint();
      else ghost.setTint(0xff9a9a);
    });
    const tiles = siteTiles(kind, o.x, o.y);
    const bad = new Set(v.offending.map((t) => `${t.x},${t.y}`));
    marks.clear();
    for (const t of tiles.footprint) {
      marks.fillStyle(valid ? 0x4caf50 : bad.has(`${t.x},${t.y}`) ? 0xe53935 : 0xffb74d, 0.4).fillRect(t.x * TILE, t.y * TILE, TILE, TILE);
    }
    for (const t of v.roofOffending) marks.fillStyle(0xe53935, 0.3).fillRect(t.x * TILE, t.y * TILE, TILE, TILE);
    marks.lineStyle(4, valid ? 0xfff59d : 0xe53935, 1).strokeRect(tiles.door.x * TILE + 4, tiles.door.y * TILE + 4, TILE - 8, TILE - 8);
    marks.lineStyle(4, valid ? 0x2e7d32 : 0xb71c1c, 1).strokeRect(o.x * TILE, o.y * TILE, row.w * TILE, row.h * TILE);
  };

  const judge = () => {
    if (!type || !origin) return;
    grid ??= freshGrid();
    verdict = judgeSite(type, origin.x, origin.y, grid);
    judged = `${type}:${origin.x},${origin.y}`;
    ui.setRanchPlacement({ type, valid: verdict.reason === null, reason: verdict.reason ? SITE_TEXTS[verdict.reason] : null });
    drawPreview(type, origin, verdict);
  };

  const confirm = () => {
    if (!type) return;
    if (!origin) return ctx.say(RANCH_UI.chooseSpot);
    if (covers(origin, type, playerTile())) return ctx.say(RANCH_UI.leaveSite);
    grid = freshGrid();
    const result = services.farm!.run('ranchBuild', { type, x: origin.x, y: origin.y, grid });
    if (typeof result === 'string') {
      const reason = result === 'materials' ? RANCH_TEXTS.notEnoughMaterials : result === 'gold' ? RANCH_TEXTS.notEnoughGold : result === 'no_ranch' ? null : SITE_TEXTS[result];
      if (reason) ctx.say(reason);
      services.sound.play('refuse');
      judge();
      return;
    }
    const row = BUILDINGS[type];
    ui.setRanchPlacement(null);
    ctx.say(RANCH_UI.started(row.name, row.days));
    services.sound.play('item');
    clear();
  };

  const onDown = (pointer: Phaser.Input.Pointer) => {
    if (!type || pointer.button !== 0 || ui.isModal()) return;
    chosen = { x: Math.floor(pointer.worldX / TILE), y: Math.floor(pointer.worldY / TILE) };
  };
  scene.input.on('pointerdown', onDown);

  return {
    update() {
      const state = ui.getSnapshot();
      const wanted = (state.ranchPlacement?.type ?? null) as BuildingType | null;
      if (wanted !== type) {
        clear();
        if (wanted && BUILDINGS[wanted]) {
          type = wanted;
          chosen = suggest(wanted);
        }
      }
      const request = state.ranchRequest;
      if (request && request.id !== lastRequest) {
        lastRequest = request.id;
        if (request.op === 'cancel') {
          ui.setRanchPlacement(null);
          clear();
          return;
        }
        confirm();
      }
      if (!type || !chosen) return;
      origin = originOf(chosen, type);
      if (judged !== `${type}:${origin.x},${origin.y}`) judge();
    },
    judgeAgain() {
      grid = null;
      judged = null;
    },
    destroy() {
      closed = true;
      scene.input.off('pointerdown', onDown);
      ghost?.destroy();
      marks.destroy();
    },
  };
}
