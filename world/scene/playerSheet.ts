// Turns the character compositor's walking sheet into the scene's `player` texture: 9 columns
// (standing, then 8 walking frames) × 4 rows (down, up, left, right), one tile tall.
import type Phaser from 'phaser';
import { ACTION_LAYOUT_URL, ACTION_TOOLS, ARMLESS_URL, actionAnimations, actionPictureUrl, type ActionTool } from '../character/build';
import { buildActionSheets, buildWalkSheet, standingFrame, walkFrames, WALK_COLUMNS, WALK_ROWS, type ActionLayout, type ActionSheet, type LoadedLayer, type WalkSheet } from '../character/compositor';
import { lookLayers, pictureUrl, type Layer } from '../character/layers';
import { DEFAULT_LOOK, appearanceOf, type CharacterLook } from '../../model/character/look';
import type { Pixels } from '../character/pixels';
import { readSheet } from '../character/sheetReader';
import type { Facing } from '../../model/character/facing';
import { TILE, WALK_FRAME_RATE } from './constants';

export const PLAYER_TEXTURE = 'player';
const sheetKey = (layer: Layer) => `${layer.key}:sheet`;
const LAYOUT_KEY = 'player-actions:layout';
const ARMLESS_KEY = 'player-actions:armless';
const toolSourceKey = (tool: ActionTool) => `player-actions:${tool}`;
/** The texture of a tool's action cells; its frames are `<facing>:<pose>`. */
export const actionTexture = (tool: ActionTool): string => `${PLAYER_TEXTURE}-${tool}`;

/** Where each tool's overlay is anchored: its origin lies over the walking sprite's centre. */
const overlayOrigins = new Map<ActionTool, { x: number; y: number }>();
export const actionOverlay = (tool: ActionTool): { x: number; y: number } | null => overlayOrigins.get(tool) ?? null;

/** The rod's tip in one of its cells, as a share of the cell (the action layout's tips), or null. */
export function rodTip(scene: Phaser.Scene, facing: Facing, pose: number): { x: number; y: number } | null {
  const layout = scene.cache.json.get(LAYOUT_KEY) as ActionLayout | undefined;
  const at = layout?.sheets.fishing_rod?.tips?.[facing]?.[pose];
  return layout && at ? { x: at[0] / layout.cell, y: at[1] / layout.cell } : null;
}

/** The layers of the player's look (the default look before a character exists). */
export const playerLayers = (look: CharacterLook | null): Layer[] => lookLayers(appearanceOf(look ?? DEFAULT_LOOK));

/** Queues the pictures and descriptions of every layer the scene does not have yet. */
export function queuePlayerLayers(scene: Phaser.Scene, look: CharacterLook | null): void {
  for (const layer of playerLayers(look)) {
    if (!scene.cache.json.exists(sheetKey(layer))) scene.load.json(sheetKey(layer), layer.url);
    if (!scene.textures.exists(layer.key)) scene.load.image(layer.key, pictureUrl(layer.url));
  }
  if (!scene.cache.json.exists(LAYOUT_KEY)) scene.load.json(LAYOUT_KEY, ACTION_LAYOUT_URL);
  if (!scene.textures.exists(ARMLESS_KEY)) scene.load.image(ARMLESS_KEY, ARMLESS_URL);
  for (const tool of ACTION_TOOLS) if (!scene.textures.exists(toolSourceKey(tool))) scene.load.image(toolSourceKey(tool), actionPictureUrl(tool));
}

function pixelsOf(image: HTMLImageElement | HTMLCanvasElement): Pixels {
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  const g = canvas.getContext('2d', { willReadFrequently: true })!;
  g.drawImage(image, 0, 0);
  const data = g.getImageData(0, 0, image.width, image.height).data;
  return { width: image.width, height: image.height, data };
}

function canvasOf(image: { width: number; height: number; data: Uint8ClampedArray | number[] }): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  canvas.getContext('2d')!.putImageData(new ImageData(new Uint8ClampedArray(image.data), image.width, image.height), 0, 0);
  return canvas;
}

/** The tool-action textures and their animations `player-<tool>-<facing>`, over the walking sheet's scale. */
let builtFor = '';

function addActionSheets(scene: Phaser.Scene, loaded: LoadedLayer[], walk: WalkSheet): void {
  // the cells depend only on the look: a map change keeps the ones built for the same layers
  const signature = `${walk.cellWidth}x${walk.cellHeight}:${loaded.map((l) => l.layer.key).join(',')}`;
  if (signature === builtFor && ACTION_TOOLS.every((tool) => !scene.textures.exists(toolSourceKey(tool)) || scene.textures.exists(actionTexture(tool)))) return;
  const layout = scene.cache.json.get(LAYOUT_KEY) as ActionLayout | undefined;
  if (!layout || !scene.textures.exists(ARMLESS_KEY)) return;
  const pictures = ACTION_TOOLS.filter((tool) => scene.textures.exists(toolSourceKey(tool))).map((tool) => ({
    tool,
    pixels: pixelsOf(scene.textures.get(toolSourceKey(tool)).getSourceImage() as HTMLImageElement),
  }));
  const armless = pixelsOf(scene.textures.get(ARMLESS_KEY).getSourceImage() as HTMLImageElement);
  const sheets: ActionSheet[] = buildActionSheets(loaded, walk, layout, armless, pictures);
  for (const sheet of sheets) {
    const tool = sheet.tool as ActionTool;
    const key = actionTexture(tool);
    if (scene.textures.exists(key)) scene.textures.remove(key);
    const texture = scene.textures.addCanvas(key, canvasOf(sheet.image))!;
    for (const f of sheet.frames) texture.add(f.name, 0, f.x, f.y, sheet.cellSize, sheet.cellSize);
    overlayOrigins.set(tool, sheet.origin);
    for (const anim of actionAnimations(PLAYER_TEXTURE, tool)) {
      if (scene.anims.exists(anim.key)) scene.anims.remove(anim.key);
      scene.anims.create({ key: anim.key, frames: anim.frames.map((f) => ({ key: anim.texture, frame: f.frame, duration: f.duration })), frameRate: 1000, repeat: anim.repeat });
    }
  }
  builtFor = signature;
}

function addSheet(scene: Phaser.Scene, canvas: HTMLCanvasElement, cellWidth: number, cellHeight: number): void {
  if (scene.textures.exists(PLAYER_TEXTURE)) scene.textures.remove(PLAYER_TEXTURE);
  const texture = scene.textures.addCanvas(PLAYER_TEXTURE, canvas)!;
  for (let row = 0; row < WALK_ROWS.length; row++)
    for (let col = 0; col < WALK_COLUMNS; col++) texture.add(row * WALK_COLUMNS + col, 0, col * cellWidth, row * cellHeight, cellWidth, cellHeight);
}

/** A plain figure so the game stays usable when the character art cannot be built. */
function plainFigure(scene: Phaser.Scene): void {
  const w = 36;
  const h = TILE;
  const canvas = document.createElement('canvas');
  canvas.width = w * WALK_COLUMNS;
  canvas.height = h * WALK_ROWS.length;
  const g = canvas.getContext('2d')!;
  for (let row = 0; row < WALK_ROWS.length; row++)
    for (let col = 0; col < WALK_COLUMNS; col++) {
      const x = col * w;
      const y = row * h;
      const bob = col === 0 ? 0 : (col % 4 === 1 || col % 4 === 3 ? 1 : 0);
      g.fillStyle = '#3b5f8a';
      g.fillRect(x + 10, y + 40 - bob, 16, 22);
      g.fillStyle = '#e8b48a';
      g.fillRect(x + 9, y + 16 - bob, 18, 20);
      g.fillStyle = '#6b3f22';
      g.fillRect(x + 8, y + 12 - bob, 20, 8);
    }
  addSheet(scene, canvas, w, h);
}

/** Builds the `player` texture and its walk animations; answers the cell size. */
export function buildPlayerTexture(scene: Phaser.Scene, look: CharacterLook | null): { width: number; height: number } {
  let size = { width: 36, height: TILE };
  try {
    const loaded: LoadedLayer[] = [];
    for (const layer of playerLayers(look)) {
      const sheet = readSheet(scene.cache.json.get(sheetKey(layer)));
      if (!sheet || !scene.textures.exists(layer.key)) continue;
      loaded.push({ layer, sheet, pixels: pixelsOf(scene.textures.get(layer.key).getSourceImage() as HTMLImageElement) });
    }
    const walk = loaded[0]?.layer.slot === 'base_body' ? buildWalkSheet(loaded, TILE) : null;
    if (!walk) throw new Error('no base body');
    addSheet(scene, canvasOf(walk.image), walk.cellWidth, walk.cellHeight);
    size = { width: walk.cellWidth, height: walk.cellHeight };
    try {
      addActionSheets(scene, loaded, walk);
    } catch (error) {
      console.warn('[MapScene] the tool-action cells could not be built; tools show their pictures', error);
    }
  } catch (error) {
    console.warn('[MapScene] character art could not be built; using a plain figure', error);
    plainFigure(scene);
  }
  for (const facing of WALK_ROWS) {
    const key = `player-walk-${facing}`;
    if (scene.anims.exists(key)) scene.anims.remove(key);
    scene.anims.create({ key, frames: walkFrames(facing).map((frame) => ({ key: PLAYER_TEXTURE, frame })), frameRate: WALK_FRAME_RATE, repeat: -1 });
  }
  return size;
}

export const standingFrameOf = (facing: Facing): number => standingFrame(facing);
