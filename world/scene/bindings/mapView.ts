// Builds the map: tile layers from extruded tile sets, the house's room picture, entity pictures sorted
// by depth, blocking zones for solid entities and collision rectangles, and the portals.
import Phaser from 'phaser';
import { TILESETS, isMapId, type MapId } from '../../maps/catalogue';
import { isSolid } from '../../maps/ground';
import { doorTiles } from '../../maps/doors';
import { boxRect, hitboxRect, type MapEntity, type Rect } from '../../../model/maps/types';
import type { Binding } from '../binding';
import { sortDepth } from '../constants';
import type { PlacedEntity, Portal } from '../context';
import { entityArt, type ArtContext } from '../entityArt';
import { signBoardOf, type SignBoard } from '../../maps/signboards';
import { t } from '../../../common/text';

const double = (r: Rect): Rect => ({ x: r.x * 2, y: r.y * 2, w: r.w * 2, h: r.h * 2 });

/** A copy of a tile set whose every tile has a one-pixel border repeating its edge, so scaled tiles show no seams. */
export function extrudedTileset(scene: Phaser.Scene, name: string): string | null {
  const key = `${name}__extruded`;
  if (scene.textures.exists(key)) return key;
  if (!scene.textures.exists(name)) return null;
  const source = scene.textures.get(name).getSourceImage() as HTMLImageElement;
  const row = TILESETS[name];
  const ts = 32;
  const cols = row?.columns ?? Math.floor(source.width / ts);
  const rows = row?.rows ?? Math.floor(source.height / ts);
  const canvas = document.createElement('canvas');
  canvas.width = cols * (ts + 2);
  canvas.height = rows * (ts + 2);
  const g = canvas.getContext('2d')!;
  g.imageSmoothingEnabled = false;
  for (let r = 0; r < rows; r++)
    for (let c = 0; c < cols; c++) {
      const sx = c * ts;
      const sy = r * ts;
      const dx = c * (ts + 2) + 1;
      const dy = r * (ts + 2) + 1;
      g.drawImage(source, sx, sy, ts, ts, dx, dy, ts, ts);
      g.drawImage(source, sx, sy, ts, 1, dx, dy - 1, ts, 1);
      g.drawImage(source, sx, sy + ts - 1, ts, 1, dx, dy + ts, ts, 1);
      g.drawImage(source, sx, sy, 1, ts, dx - 1, dy, 1, ts);
      g.drawImage(source, sx + ts - 1, sy, 1, ts, dx + ts, dy, 1, ts);
      g.drawImage(source, sx, sy, 1, 1, dx - 1, dy - 1, 1, 1);
      g.drawImage(source, sx + ts - 1, sy, 1, 1, dx + ts, dy - 1, 1, 1);
      g.drawImage(source, sx, sy + ts - 1, 1, 1, dx - 1, dy + ts, 1, 1);
      g.drawImage(source, sx + ts - 1, sy + ts - 1, 1, 1, dx + ts, dy + ts, 1, 1);
    }
  scene.textures.addCanvas(key, canvas);
  scene.textures.get(key).setFilter(Phaser.Textures.FilterMode.NEAREST);
  return key;
}

export interface MapViewResult extends Binding {
  layers: Phaser.Tilemaps.TilemapLayer[];
  blockers: Phaser.Physics.Arcade.StaticGroup;
  entities: Map<string, PlacedEntity>;
  portals: Portal[];
}

export interface MapViewInput {
  scene: Phaser.Scene;
  mapId: MapId;
  map: import('../../../model/maps/types').MapFile;
  entities: readonly MapEntity[];
  art: ArtContext;
  tilesetName: string;
  roomPicture: string | null;
}

/** Types whose picture is flat on the ground and sorts below everything standing (a player fishes on the piers). */
const FLAT_TYPES = new Set(['decor_flat', 'pier', 'town_dock']);

export function buildMapView(input: MapViewInput): MapViewResult {
  const { scene, map, mapId } = input;
  const tilemap = scene.make.tilemap({ tileWidth: map.tileSize, tileHeight: map.tileSize, width: map.width, height: map.height });
  const baseKey = extrudedTileset(scene, input.tilesetName);
  if (!baseKey) console.error(`[MapScene] tileset texture "${input.tilesetName}" is missing`);
  const tilesets = new Map<string, Phaser.Tilemaps.Tileset>();
  const tilesetFor = (name: string): Phaser.Tilemaps.Tileset | null => {
    if (tilesets.has(name)) return tilesets.get(name)!;
    const key = extrudedTileset(scene, name);
    if (!key) return null;
    const set = tilemap.addTilesetImage(name, key, map.tileSize, map.tileSize, 1, 2);
    if (set) tilesets.set(name, set);
    return set;
  };
  const layers: Phaser.Tilemaps.TilemapLayer[] = [];
  map.layers.forEach((l, index) => {
    const set = (l.tileset ? tilesetFor(l.tileset) : null) ?? tilesetFor(input.tilesetName);
    if (!set) return;
    const layer = tilemap.createBlankLayer(`${index}:${l.name}`, set);
    if (!layer) return;
    for (let i = 0; i < l.data.length; i++) {
      const v = l.data[i]!;
      if (v < 0) continue;
      const tile = layer.putTileAt(v, i % map.width, Math.floor(i / map.width));
      const rot = l.rotation?.[i];
      if (rot) tile.rotation = (rot * Math.PI) / 180;
    }
    layer.setScale(2).setDepth(index).setVisible(l.visible && !input.roomPicture).setAlpha(l.opacity ?? 1);
    if (l.isCollision) layer.setCollisionByExclusion([-1]);
    else if (l.collisionTiles?.length) layer.setCollision(l.collisionTiles);
    layers.push(layer);
  });
  const worldW = map.width * map.tileSize * 2;
  const worldH = map.height * map.tileSize * 2;
  let room: Phaser.GameObjects.Image | null = null;
  if (input.roomPicture && scene.textures.exists(input.roomPicture))
    room = scene.add.image(0, 0, input.roomPicture).setOrigin(0).setDisplaySize(worldW, worldH).setDepth(map.layers.length);

  const blockers = scene.physics.add.staticGroup();
  const addBlocker = (r: Rect): Phaser.GameObjects.Zone => {
    const zone = scene.add.zone(r.x + r.w / 2, r.y + r.h / 2, r.w, r.h);
    scene.physics.add.existing(zone, true);
    blockers.add(zone);
    return zone;
  };
  for (const r of map.collisionRects ?? []) addBlocker(double(r));

  const entities = new Map<string, PlacedEntity>();
  const portals: Portal[] = [];
  const signs: Phaser.GameObjects.Text[] = [];
  for (const e of input.entities) {
    const solid = isSolid(map, e.type);
    const bounds = double(hitboxRect(e));
    const art = entityArt(e, input.art);
    let sprite: Phaser.GameObjects.Image | null = null;
    if (art && scene.textures.exists(art.key)) {
      const box = double(boxRect(e));
      const swap = e.rotation === 90 || e.rotation === 270;
      sprite = scene.add.image(box.x + box.w / 2, box.y + box.h / 2, art.key);
      sprite.setDisplaySize(swap ? box.h : box.w, swap ? box.w : box.h);
      if (e.rotation) sprite.setAngle(e.rotation);
      const frame = sprite.frame;
      const pixelArt = (frame.width <= box.w / 2 && frame.height <= box.h / 2) || e.type.startsWith('decor') || e.type.startsWith('coin_machine');
      sprite.texture.setFilter(pixelArt ? Phaser.Textures.FilterMode.NEAREST : Phaser.Textures.FilterMode.LINEAR);
      sprite.setDepth(FLAT_TYPES.has(e.type) ? 998 : sortDepth((e.y + e.hitbox.y + e.hitbox.h) * 2));
    }
    const board = sprite ? signBoardOf(e.properties) : null;
    if (board && sprite) signs.push(drawSignBoard(scene, e, board, sprite.depth + 0.5));
    const blocker = solid ? addBlocker(bounds) : null;
    entities.set(e.id, { entity: e, sprite, bounds, solid, blocker });

    const portal = portalOf(e, mapId);
    if (portal) portals.push(portal);
  }
  return {
    layers,
    blockers,
    entities,
    portals,
    destroy() {
      blockers.destroy(true);
      room?.destroy();
      for (const p of entities.values()) p.sprite?.destroy();
      for (const sign of signs) sign.destroy();
      tilemap.destroy();
    },
  };
}

/** A building's board: its lines centred in the board's box, 16 px type scaled down to fit, just above the building. */
function drawSignBoard(scene: Phaser.Scene, e: MapEntity, board: SignBoard, depth: number): Phaser.GameObjects.Text {
  const box = { x: (e.x + board.x) * 2, y: (e.y + board.y) * 2, w: board.w * 2, h: board.h * 2 };
  const label = scene.add
    .text(box.x + box.w / 2, box.y + box.h / 2, board.lines.map((l) => t(l)).join('\n'), {
      fontFamily: "'Pixelify Sans', 'Sarabun', sans-serif",
      // 16 map px, drawn at the world's double scale
      fontSize: '32px',
      color: board.color,
      stroke: '#4a2c17',
      strokeThickness: 4,
      align: 'center',
      resolution: 2,
    })
    .setOrigin(0.5)
    .setDepth(depth);
  return label.setScale(Math.min(1, box.w / label.width, (box.h + 8) / label.height));
}

/** The portal an entity opens: warps to their `to`, the farmhouse door into the house, the doormat out. */
function portalOf(e: MapEntity, mapId: MapId): Portal | null {
  const rect = double(boxRect(e));
  const tilesOf = (kind: Portal['kind']) => doorTiles(boxRect(e), kind, 32);
  if (e.type === 'warp') {
    if (mapId === 'friend_farm') return null;
    const to = e.properties?.to;
    if (!isMapId(to)) {
      console.warn(`[MapScene] warp "${e.id}" has no valid "to" property`);
      return null;
    }
    return { id: e.id, kind: 'warp', to, rect, doors: tilesOf('warp') };
  }
  if (e.type === 'house' && e.properties?.door && mapId === 'world') return { id: e.id, kind: 'enter', to: 'house', rect, doors: tilesOf('enter') };
  if (e.type === 'house_exit') return { id: e.id, kind: 'exit', to: 'world', rect, doors: tilesOf('exit') };
  return null;
}
