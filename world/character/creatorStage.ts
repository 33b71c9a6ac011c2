// Where the creator's pieces go on a screen: the dressing-room backdrop covers it, the two panels sit
// on the left in design units, and the figure stands on the backdrop's rug, or in the middle of the
// free space when the panels would hide it.

export const FADE_MS = 180;
export const RESIZE_REBUILD_MS = 200;
/** The preview stands here on the backdrop picture. */
export const BACKDROP_POINT = { x: 871, y: 612 } as const;
export const BACKDROP_URL = '/assets/ui/wardrobe/character-create-room.webp';
export const BACKDROP_SIZE = { width: 1280, height: 720 } as const;
/** The panels end here in design units; everything right of it is the free stage. */
export const PANELS_RIGHT = 748;
/** Margin kept between the figure and the panels (screen pixels). */
const STAGE_MARGIN = 16;

export interface CreationLayout {
  scale: number;
  compact: boolean;
  gridRows: number;
}

/** UI scale over the 1,200 × 640 design space; compact when the scaled height is under 560. */
export function creationLayout(width: number, height: number): CreationLayout {
  const scale = Math.max(Math.min(width / 1200, height / 640), Math.min(width / 860, height / 420, 1));
  const compact = height / scale < 560;
  return { scale, compact, gridRows: compact ? 3 : 4 };
}

/** The preview's scale on the backdrop, snapped to whole screen pixels. */
export function previewScale(backdropScale: number, freeWidth: number, figureHeight: number): number {
  const scale = Math.min(5.6 * backdropScale, figureHeight > 0 ? freeWidth / figureHeight : Infinity);
  return Math.max(1, Math.floor(scale * figureHeight)) / Math.max(1, figureHeight);
}

export interface CreatorStage extends CreationLayout {
  /** Backdrop picture scale and top-left corner (screen pixels). */
  backdrop: { scale: number; x: number; y: number };
  /** Design space after scaling: what the panels are laid out in. */
  design: { width: number; height: number };
  /** The figure's feet (screen pixels) and its whole-pixel scale. */
  figure: { x: number; y: number; scale: number };
  /** The free stage right of the panels (screen pixels). */
  free: { left: number; width: number };
}

export function creatorStage(width: number, height: number, figureHeight: number, figureWidth = figureHeight / 2): CreatorStage {
  const layout = creationLayout(width, height);
  const bs = Math.max(width / BACKDROP_SIZE.width, height / BACKDROP_SIZE.height);
  const bx = (width - BACKDROP_SIZE.width * bs) / 2;
  const by = (height - BACKDROP_SIZE.height * bs) / 2;
  const freeLeft = Math.min(width, PANELS_RIGHT * layout.scale);
  const freeWidth = Math.max(0, width - freeLeft);
  // whole screen pixels per drawn pixel keep the pixel art crisp
  const scale = Math.max(1, Math.floor(previewScale(bs, Math.max(1, freeWidth - 2 * STAGE_MARGIN), figureHeight)));
  const half = (figureWidth * scale) / 2;
  let x = bx + BACKDROP_POINT.x * bs;
  if (x - half < freeLeft || x + half > width - STAGE_MARGIN) x = freeLeft + freeWidth / 2;
  const y = Math.min(height - 8, by + BACKDROP_POINT.y * bs);
  return {
    ...layout,
    backdrop: { scale: bs, x: bx, y: by },
    design: { width: width / layout.scale, height: height / layout.scale },
    figure: { x: Math.round(x), y: Math.round(y), scale },
    free: { left: freeLeft, width: freeWidth },
  };
}
