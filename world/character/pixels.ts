// Plain RGBA pictures: what the compositor works on (a canvas's ImageData has the same shape).

export interface Pixels {
  width: number;
  height: number;
  data: Uint8ClampedArray;
}

export const blank = (width: number, height: number): Pixels => ({ width, height, data: new Uint8ClampedArray(width * height * 4) });

export const alphaAt = (p: Pixels, x: number, y: number): number =>
  x < 0 || y < 0 || x >= p.width || y >= p.height ? 0 : (p.data[(y * p.width + x) * 4 + 3] ?? 0);

/** A copy of a rectangle (transparent outside the source). */
export function cut(src: Pixels, sx: number, sy: number, w: number, h: number): Pixels {
  const out = blank(w, h);
  const x0 = Math.max(0, sx);
  const x1 = Math.min(src.width, sx + w);
  if (x1 <= x0) return out;
  for (let y = 0; y < h; y++) {
    const yy = sy + y;
    if (yy < 0 || yy >= src.height) continue;
    const from = (yy * src.width + x0) * 4;
    out.data.set(src.data.subarray(from, from + (x1 - x0) * 4), (y * w + (x0 - sx)) * 4);
  }
  return out;
}

/** Draws src over dst at (dx, dy), blending by alpha (source over). */
export function drawOver(dst: Pixels, src: Pixels, dx = 0, dy = 0): void {
  const d = dst.data;
  const s = src.data;
  for (let y = 0; y < src.height; y++) {
    const ty = dy + y;
    if (ty < 0 || ty >= dst.height) continue;
    for (let x = 0; x < src.width; x++) {
      const tx = dx + x;
      if (tx < 0 || tx >= dst.width) continue;
      const si = (y * src.width + x) * 4;
      const sa = s[si + 3] ?? 0;
      if (sa === 0) continue;
      const di = (ty * dst.width + tx) * 4;
      const da = d[di + 3] ?? 0;
      if (sa === 255 || da === 0) {
        d[di] = s[si] ?? 0;
        d[di + 1] = s[si + 1] ?? 0;
        d[di + 2] = s[si + 2] ?? 0;
        d[di + 3] = Math.max(sa, da);
        continue;
      }
      const a = sa / 255;
      const b = (da / 255) * (1 - a);
      const out = a + b;
      for (let k = 0; k < 3; k++) d[di + k] = ((s[si + k] ?? 0) * a + (d[di + k] ?? 0) * b) / out;
      d[di + 3] = out * 255;
    }
  }
}

/** Clears a pixel. */
export function clearAt(p: Pixels, x: number, y: number): void {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
  p.data.fill(0, (y * p.width + x) * 4, (y * p.width + x) * 4 + 4);
}
