// The game's map file format, as the map editor writes it. Only the fields the game reads are typed;
// editor-only fields are kept in files but ignored here.

export interface Rect {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface MapLayer {
  name: string;
  visible: boolean;
  isCollision: boolean;
  opacity?: number;
  /** width × height tile indices, row-major from the top-left; −1 is an empty cell, 0 a real tile. */
  data: number[];
  rotation?: number[];
  collisionTiles?: number[];
  /** Another tile set for this layer only. */
  tileset?: string;
}

export interface MapEntity {
  id: string;
  type: string;
  name: string;
  x: number;
  y: number;
  width: number;
  height: number;
  hitbox: Rect;
  rotation?: 0 | 90 | 180 | 270;
  properties: Record<string, unknown>;
  [editorOnly: string]: unknown;
}

export interface EntityDefinition {
  type: string;
  solid: boolean;
  [editorOnly: string]: unknown;
}

export interface MapFile {
  tileSize: number;
  width: number;
  height: number;
  layers: MapLayer[];
  tileset: { name: string; columns: number; tileWidth: number; tileHeight: number };
  customEntityDefinitions: EntityDefinition[];
  entities: MapEntity[];
  collisionRects?: Rect[];
}

/** A point in tile units (whole tiles unless said otherwise). */
export interface Tile {
  x: number;
  y: number;
}

/** Whether two rectangles overlap (touching edges do not). */
export function overlaps(a: Rect, b: Rect): boolean {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/** The entity's hitbox in map pixels. */
export function hitboxRect(e: MapEntity): Rect {
  return { x: e.x + e.hitbox.x, y: e.y + e.hitbox.y, w: e.hitbox.w, h: e.hitbox.h };
}

/** The entity's whole box in map pixels. */
export function boxRect(e: MapEntity): Rect {
  return { x: e.x, y: e.y, w: e.width, h: e.height };
}
