// Building a look's sheets from its files: loads every layer (description, then picture) through
// the loader the scene supplies, skips layers that fail, and runs the compositor. The scene turns
// the answer into textures and animations; this file knows nothing of the game framework.
import type { CharacterLook } from '../../model/gameState.ts';
import { buildActionSheets, buildWalkSheet, portrait, standingFrame, walkFrames, WALK_ROWS, type ActionLayout, type ActionSheet, type LoadedLayer, type WalkSheet } from './compositor.ts';
import { lookLayers, pictureUrl, type Layer } from './layers.ts';
import { appearanceOf, type Appearance } from '../../model/character/look.ts';
import type { Pixels } from './pixels.ts';
import { readSheet } from './sheetReader.ts';
import type { Facing } from '../../model/character/facing.ts';
import { buildSignature } from './sharedSheets.ts';

export const WORLD_TARGET_HEIGHT = 64;
export const WALK_FRAME_RATE = 12;
export const ACTION_LAYOUT_URL = '/assets/character/male/actions/actions.json';
export const ARMLESS_URL = '/assets/character/male/actions/body_armless.png';
export const ACTION_TOOLS = ['hoe', 'axe', 'watering_can', 'fishing_rod', 'wooden_sword', 'stone_sword', 'iron_sword'] as const;
export type ActionTool = (typeof ACTION_TOOLS)[number];
export const actionPictureUrl = (tool: ActionTool): string => `/assets/character/male/actions/${tool}.png`;
export const actionTextureKey = (tool: ActionTool): string => `action-${tool.replace(/_/g, '-')}`;

export interface CharacterFiles {
  json(url: string): Promise<unknown>;
  picture(url: string): Promise<Pixels>;
}

export interface WalkAnimation {
  key: string;
  frames: number[];
  frameRate: number;
  repeat: -1;
}

export interface BuiltCharacter {
  name: string;
  signature: string;
  walk: WalkSheet;
  animations: WalkAnimation[];
  standing: Record<Facing, number>;
  portrait: Pixels;
  actions: ActionSheet[];
  layers: Layer[];
}

/** Loads one layer; a failure is logged and the layer skipped. */
async function loadLayer(layer: Layer, files: CharacterFiles, warn: (line: string) => void): Promise<LoadedLayer | null> {
  try {
    const sheet = readSheet(await files.json(layer.url), warn);
    if (!sheet) throw new Error('unreadable sheet description');
    const pixels = await files.picture(pictureUrl(layer.url));
    return { layer, sheet, pixels };
  } catch {
    warn(`[pixelLabSheet] failed to load "${layer.key}" from ${layer.url}`);
    return null;
  }
}

export interface BuildOptions {
  targetHeight?: number;
  /** Tool-action sheets are built for the world player only. */
  withActions?: boolean;
  /** The signature of the sheet already built under this name, to skip an unchanged rebuild. */
  previous?: string;
  warn?: (line: string) => void;
}

/** Walk animations `<name>-walk-<facing>`: frames row × 9 + 1 … row × 9 + 8, 12 frames/s, looping. */
export const walkAnimations = (name: string): WalkAnimation[] =>
  WALK_ROWS.map((facing) => ({ key: `${name}-walk-${facing}`, frames: walkFrames(facing), frameRate: WALK_FRAME_RATE, repeat: -1 }));

/**
 * Builds the sheets of a look under a name. Answers null when the base body cannot be loaded
 * (the player then shows a missing-texture sprite) and 'unchanged' when the signature matches.
 */
export async function buildCharacter(look: CharacterLook | Appearance, name: string, files: CharacterFiles, o: BuildOptions = {}): Promise<BuiltCharacter | 'unchanged' | null> {
  const warn = o.warn ?? console.warn;
  const targetHeight = o.targetHeight ?? WORLD_TARGET_HEIGHT;
  const layers = lookLayers('name' in look ? appearanceOf(look) : look);
  const loaded = (await Promise.all(layers.map((l) => loadLayer(l, files, warn)))).filter((l): l is LoadedLayer => l !== null);
  if (loaded[0]?.layer.slot !== 'base_body') return null;

  let layout: ActionLayout | null = null;
  let armless: Pixels | null = null;
  const pictures: { tool: ActionTool; pixels: Pixels }[] = [];
  if (o.withActions) {
    try {
      layout = (await files.json(ACTION_LAYOUT_URL)) as ActionLayout;
      armless = await files.picture(ARMLESS_URL);
    } catch {
      layout = null;
    }
    if (layout)
      for (const tool of ACTION_TOOLS) {
        try {
          pictures.push({ tool, pixels: await files.picture(actionPictureUrl(tool)) });
        } catch {
          warn(`[pixelLabSheet] failed to load "${actionTextureKey(tool)}" from ${actionPictureUrl(tool)}`);
        }
      }
  }
  const signature = buildSignature(targetHeight, loaded.map((l) => l.layer.key), pictures.map((p) => p.tool), layout !== null, o.withActions === true);
  if (o.previous === signature) return 'unchanged';
  const walk = buildWalkSheet(loaded, targetHeight);
  if (!walk) return null;
  const actions = layout && armless ? buildActionSheets(loaded, walk, layout, armless, pictures) : [];
  return {
    name,
    signature,
    walk,
    animations: walkAnimations(name),
    standing: Object.fromEntries(WALK_ROWS.map((f) => [f, standingFrame(f)])) as Record<Facing, number>,
    portrait: portrait(walk.working, walk.box),
    actions,
    layers: loaded.map((l) => l.layer),
  };
}

/** Tool swing timings: (pose, milliseconds) in play order. The watering can's five steps go hold, tilt, pour, tilt, pour. */
export const ACTION_TIMINGS: Readonly<Record<ActionTool, readonly (readonly [number, number])[]>> = {
  hoe: [[0, 140], [1, 70], [2, 230]],
  axe: [[0, 150], [1, 55], [2, 240]],
  watering_can: [[0, 100], [1, 120], [2, 170], [1, 110], [2, 190]],
  fishing_rod: [[0, 200], [1, 90], [2, 60]],
  wooden_sword: [[0, 100], [1, 40], [2, 50], [3, 170]],
  stone_sword: [[0, 100], [1, 40], [2, 50], [3, 170]],
  iron_sword: [[0, 100], [1, 40], [2, 50], [3, 170]],
};
/** The fishing rod's repeating loops: holding the line, and a bite. */
export const ACTION_LOOPS: Readonly<Partial<Record<ActionTool, Record<string, readonly (readonly [number, number])[]>>>> = {
  fishing_rod: { hold: [[2, 1000]], bite: [[3, 110], [2, 90]] },
};

export interface ActionAnimation {
  key: string;
  texture: string;
  frames: { frame: string; duration: number }[];
  repeat: 0 | -1;
}

/** Animations `<name>-<tool>-<facing>` (once) and `<name>-<tool>-<facing>-<loop>` (repeating) over the frames `<facing>:<pose>`. */
export function actionAnimations(name: string, tool: ActionTool): ActionAnimation[] {
  const texture = `${name}-${tool}`;
  const frames = (facing: Facing, steps: readonly (readonly [number, number])[]) => steps.map(([pose, duration]) => ({ frame: `${facing}:${pose}`, duration }));
  return WALK_ROWS.flatMap((facing) => [
    { key: `${texture}-${facing}`, texture, frames: frames(facing, ACTION_TIMINGS[tool]), repeat: 0 as const },
    ...Object.entries(ACTION_LOOPS[tool] ?? {}).map(([loop, steps]) => ({ key: `${texture}-${facing}-${loop}`, texture, frames: frames(facing, steps), repeat: -1 as const })),
  ]);
}
