// Camera zoom and bounds for a screen size. Every rounding step works on the zoom itself (canvas pixels
// per world pixel), so the step sizes mean the same whatever the render scale is.

export interface ViewInput {
  /** Screen size in CSS pixels. */
  cssWidth: number;
  cssHeight: number;
  /** Canvas pixels per CSS pixel. */
  renderScale: number;
  devicePixelRatio: number;
  /** World size in world pixels. */
  worldWidth: number;
  worldHeight: number;
  interior: boolean;
  /** The farmhouse keeps its room where it is; other small maps move down to clear the HUD. */
  house: boolean;
}

export interface View {
  zoom: number;
  bounds: { x: number; y: number; width: number; height: number };
}

const HUD_CLEARANCE_CSS = 48;
/** The hotbar's height: a map's bottom row (often a way out) can scroll above it to be tapped. */
const HOTBAR_CLEARANCE_CSS = 80;
const roundTo = (value: number, step: number): number => Math.round(value / step) * step;
const ceilTo = (value: number, step: number): number => Math.ceil(value / step - 1e-9) * step;

export function cameraView(input: ViewInput): View {
  const r = input.renderScale;
  const s = Math.min(input.cssWidth, input.cssHeight);
  const tileCss = Math.min(64, Math.max(28, s / 10));
  const capped = Math.min(input.devicePixelRatio, 2);
  let zoom: number;
  if (r >= capped) zoom = Math.max(0.5, roundTo((tileCss * r) / 64, 0.5));
  else {
    const atCapped = Math.max(0.5, roundTo((tileCss * capped) / 64, 0.5));
    zoom = Math.max(0.25, roundTo((atCapped * r) / capped, 0.125));
  }
  const screenW = input.cssWidth * r;
  const screenH = input.cssHeight * r;
  if (!input.interior) zoom = Math.max(zoom, ceilTo(Math.max(screenW / input.worldWidth, screenH / input.worldHeight), 0.5));

  const viewW = screenW / zoom;
  const viewH = screenH / zoom;
  const bounds = { x: 0, y: 0, width: input.worldWidth, height: input.worldHeight };
  if (input.worldWidth < viewW) {
    bounds.x = -(viewW - input.worldWidth) / 2;
    bounds.width = viewW;
  }
  if (input.worldHeight < viewH) {
    bounds.y = -(viewH - input.worldHeight) / 2;
    bounds.height = viewH;
    if (!input.house) bounds.y -= (HUD_CLEARANCE_CSS * r) / zoom;
  }
  // the bottom row, often the way out, can always scroll above the hotbar to be tapped (rooms too)
  const clearBottom = input.worldHeight + (HOTBAR_CLEARANCE_CSS * r) / zoom;
  if (bounds.y + bounds.height < clearBottom) bounds.height = clearBottom - bounds.y;
  return { zoom, bounds };
}
