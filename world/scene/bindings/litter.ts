// The starter litter on the farm: laid out once from the farm's seed, drawn, solid pieces blocking, and
// each piece cleared through the farm manager when used.
import type Phaser from 'phaser';
import { LITTER_KINDS, type LitterPiece } from '../../../model/starter/litter';
import { decorArt } from '../../maps/artTables';
import type { Binding } from '../binding';
import { TILE, sortDepth } from '../constants';
import type { SceneContext } from '../context';
import { entityArt } from '../entityArt';
import { withTexture } from '../textures';

interface Art {
  key: string;
  path: string;
  /** Drawn size in tiles. */
  w: number;
  h: number;
}

/** The picture of a litter piece. */
export function litterArt(piece: LitterPiece): Art {
  const v = piece.variant;
  const decor = (key: string, w = 1, h = 1) => {
    const row = decorArt(key);
    return { key: row.art, path: row.path, w, h };
  };
  switch (piece.kind) {
    case 'weed':
      return decor(`weed_${v}`, 0.8, 0.8);
    case 'branch':
      return decor(`branch_${v}`, 0.95, 0.7);
    case 'stone':
      return decor(`pebbles_${v}`, 0.8, 0.7);
    case 'boulder':
      return decor(`boulder_${v}`, 1.1, 1);
    case 'stump':
      return decor('stump', 1, 0.9);
    case 'sapling': {
      const a = entityArt({ id: piece.id, type: 'tree', name: '', x: 0, y: 0, width: 0, height: 0, hitbox: { x: 0, y: 0, w: 0, h: 0 }, properties: { variant: v } }, { season: 'spring' })!;
      return { ...a, w: 1.1, h: 1.3 };
    }
    case 'thicket': {
      const a = entityArt({ id: piece.id, type: 'bush', name: '', x: 0, y: 0, width: 0, height: 0, hitbox: { x: 0, y: 0, w: 0, h: 0 }, properties: { variant: v } }, { season: 'spring' })!;
      return { ...a, w: 1.1, h: 1 };
    }
  }
}

export interface LitterBinding extends Binding {
  /** The piece on a tile, if any. */
  pieceAt(x: number, y: number): LitterPiece | undefined;
}

export function bindLitter(ctx: SceneContext, strike: (piece: LitterPiece) => void): LitterBinding {
  const { scene, services } = ctx;
  const farm = services.farm;
  const none: LitterBinding = { pieceAt: () => undefined, destroy() {} };
  if (ctx.mapId !== 'world' || !farm) return none;
  const drawn = new Map<string, { piece: LitterPiece; sprite: Phaser.GameObjects.Image | null; zone: Phaser.GameObjects.Zone | null }>();
  const byTile = new Map<string, LitterPiece>();

  let closing = false;
  const remove = (id: string) => {
    const d = drawn.get(id);
    if (!d) return;
    // while the scene shuts down the physics world is already gone: the zone is only destroyed
    if (d.zone && !closing) ctx.blockers.remove(d.zone, true, true);
    else d.zone?.destroy();
    d.sprite?.destroy();
    drawn.delete(id);
    byTile.delete(`${d.piece.x},${d.piece.y}`);
    ctx.occupied.delete(`${d.piece.x},${d.piece.y}`);
    ctx.interactables.delete(id);
  };

  const draw = (piece: LitterPiece) => {
    remove(piece.id);
    const art = litterArt(piece);
    const cx = (piece.x + 0.5) * TILE;
    const bottom = (piece.y + 1) * TILE;
    const entry = { piece, sprite: null as Phaser.GameObjects.Image | null, zone: null as Phaser.GameObjects.Zone | null };
    drawn.set(piece.id, entry);
    byTile.set(`${piece.x},${piece.y}`, piece);
    ctx.occupied.add(`${piece.x},${piece.y}`);
    const place = () => {
      if (drawn.get(piece.id) !== entry || !scene.textures.exists(art.key)) return;
      entry.sprite = scene.add
        .image(cx, bottom - 4, art.key)
        .setOrigin(0.5, 1)
        .setDisplaySize(art.w * TILE, art.h * TILE)
        .setDepth(sortDepth(bottom - 10));
    };
    withTexture(scene, art.key, art.path, place);
    if (LITTER_KINDS[piece.kind].solid) {
      const zone = scene.add.zone(cx, bottom - TILE * 0.3, TILE * 0.7, TILE * 0.4);
      scene.physics.add.existing(zone, true);
      ctx.blockers.add(zone);
      entry.zone = zone;
    }
    ctx.interactables.set(piece.id, {
      id: piece.id,
      bounds: { x: piece.x * TILE + 4, y: piece.y * TILE + 4, w: TILE - 8, h: TILE - 8 },
      kind: 'entity',
      use: () => strike(piece),
    });
  };

  // The farm lays its pending litter out over this map (once per game) while the farm is loaded.
  const layOutIfPending = () => farm.litter.layOutPending(ctx.map);

  let since = 0;
  const off = farm.litter.onChange((id, piece) => (piece ? draw(piece) : remove(id)));
  layOutIfPending();
  for (const piece of farm.litter.pieces()) if (!drawn.has(piece.id)) draw(piece);
  return {
    pieceAt: (x, y) => byTile.get(`${x},${y}`),
    update(_time, delta) {
      since += delta;
      if (since < 1000) return;
      since = 0;
      layOutIfPending();
    },
    destroy() {
      off();
      closing = true;
      for (const id of [...drawn.keys()]) remove(id);
    },
  };
}
