// Character figures for menus (the creator, the wardrobe and the clothing shop): a look's layers are
// loaded from the built-in files once, composed by the same compositor as the world's sheet, and
// kept per look, so switching back and forth between items never reloads a picture.
import { buildCharacter, type CharacterFiles } from './build.ts';
import { WALK_COLUMNS, WALK_ROWS, type Box } from './compositor.ts';
import { appearanceOf, remoteSheetName, type Appearance, type CharacterLook } from '../../model/character/look.ts';
import type { Pixels } from './pixels.ts';
import type { Facing } from '../../model/character/facing.ts';

/** The composed figure at drawn size: the untrimmed working sheet and the box every cell is cut to. */
export interface Figure {
  working: Pixels;
  box: Box;
  cellWidth: number;
  cellHeight: number;
}

/** The working-sheet rectangle of a facing's standing (column 0) or walking frame (1–8). */
export function figureCell(figure: Figure, facing: Facing, column = 0): { x: number; y: number; width: number; height: number } {
  const row = Math.max(0, WALK_ROWS.indexOf(facing));
  const col = Math.min(WALK_COLUMNS - 1, Math.max(0, column));
  return { x: col * figure.cellWidth + figure.box.x, y: row * figure.cellHeight + figure.box.y, width: figure.box.width, height: figure.box.height };
}

/** Files over the page's own fetch and image decoding; each file is fetched once. */
export function browserFiles(fetcher: typeof fetch = (...a) => fetch(...a)): CharacterFiles {
  const json = new Map<string, Promise<unknown>>();
  const pictures = new Map<string, Promise<Pixels>>();
  const once = <T>(cache: Map<string, Promise<T>>, url: string, load: () => Promise<T>): Promise<T> => {
    let p = cache.get(url);
    if (!p) {
      p = load();
      cache.set(url, p);
      p.catch(() => cache.delete(url)); // a failure may be retried later
    }
    return p;
  };
  return {
    json: (url) =>
      once(json, url, async () => {
        const response = await fetcher(url);
        if (!response.ok) throw new Error(`${response.status} ${url}`);
        return response.json() as Promise<unknown>;
      }),
    picture: (url) =>
      once(pictures, url, async () => {
        const image = new Image();
        image.src = url;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        const g = canvas.getContext('2d', { willReadFrequently: true });
        if (!g) throw new Error('no 2D canvas');
        g.drawImage(image, 0, 0);
        const { data } = g.getImageData(0, 0, canvas.width, canvas.height);
        return { width: canvas.width, height: canvas.height, data };
      }),
  };
}

let sharedFiles: CharacterFiles | null = null;
const figures = new Map<string, Promise<Figure | null>>();
const FIGURES_KEPT = 48;

/**
 * The figure of a look (the name aside), built once per outfit; null when the base body cannot be
 * loaded. The oldest figures are forgotten beyond a few dozen.
 */
export function figureOf(look: CharacterLook | Appearance, files?: CharacterFiles): Promise<Figure | null> {
  const appearance = 'name' in look ? appearanceOf(look) : look;
  const key = remoteSheetName(appearance);
  const known = figures.get(key);
  if (known) return known;
  const source = files ?? (sharedFiles ??= browserFiles());
  const built = buildCharacter(appearance, `figure:${key}`, source).then((b) => {
    if (!b || b === 'unchanged') return null;
    return { working: b.walk.working, box: b.walk.box, cellWidth: b.walk.baseCellWidth, cellHeight: b.walk.baseCellHeight };
  });
  figures.set(key, built);
  built.catch(() => figures.delete(key));
  while (figures.size > FIGURES_KEPT) figures.delete(figures.keys().next().value as string);
  return built;
}

/** Draws one frame of a figure into a canvas at a whole-number scale, feet on the bottom edge, centred. */
export function drawFigure(canvas: HTMLCanvasElement, figure: Figure, facing: Facing, column = 0, lift = 0): void {
  const g = canvas.getContext('2d');
  if (!g) return;
  const cell = figureCell(figure, facing, column);
  const scale = Math.max(1, Math.floor(Math.min(canvas.width / cell.width, canvas.height / (cell.height + 1))));
  const w = cell.width * scale;
  const h = cell.height * scale;
  const picture = pictureOf(figure);
  g.clearRect(0, 0, canvas.width, canvas.height);
  g.imageSmoothingEnabled = false;
  g.drawImage(picture, cell.x, cell.y, cell.width, cell.height, Math.round((canvas.width - w) / 2), canvas.height - h - Math.round(lift * scale), w, h);
}

const pictures = new WeakMap<Figure, HTMLCanvasElement>();
/** The working sheet as a canvas (made once per figure). */
export function pictureOf(figure: Figure): HTMLCanvasElement {
  let canvas = pictures.get(figure);
  if (!canvas) {
    canvas = document.createElement('canvas');
    canvas.width = figure.working.width;
    canvas.height = figure.working.height;
    canvas.getContext('2d')?.putImageData(new ImageData(new Uint8ClampedArray(figure.working.data), figure.working.width, figure.working.height), 0, 0);
    pictures.set(figure, canvas);
  }
  return canvas;
}
