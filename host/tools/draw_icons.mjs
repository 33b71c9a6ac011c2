// Draws the window icons (a sprout in a soil mound on a warm tile) as 32x32 pixel art and writes
// host/icons/32x32.png, 128x128.png, 128x128@2x.png and icon.ico. Run: node host/tools/draw_icons.mjs
import { writeFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { PNG } from 'pngjs';

const out = resolve(dirname(fileURLToPath(import.meta.url)), '../icons');
const SIZE = 32;
const colours = {
  outline: [43, 29, 20],
  tile: [242, 178, 92],
  tileLight: [248, 206, 134],
  tileShade: [219, 145, 66],
  soil: [122, 74, 42],
  soilDark: [90, 53, 32],
  soilLight: [150, 96, 58],
  stem: [63, 138, 54],
  leaf: [108, 191, 74],
  leafLight: [166, 224, 106],
  sparkle: [255, 244, 214],
};

const pixels = Array.from({ length: SIZE }, () => Array(SIZE).fill(null));
const set = (x, y, c) => {
  if (x >= 0 && y >= 0 && x < SIZE && y < SIZE) pixels[y][x] = c;
};

// The tile: a rounded square with a light top-left and a shaded bottom-right.
const inTile = (x, y, inset) => {
  const lo = 1 + inset, hi = SIZE - 2 - inset, r = 5 - Math.min(inset, 4);
  if (x < lo || y < lo || x > hi || y > hi) return false;
  const cx = x < lo + r ? lo + r : x > hi - r ? hi - r : x;
  const cy = y < lo + r ? lo + r : y > hi - r ? hi - r : y;
  return (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 1;
};
for (let y = 0; y < SIZE; y++) {
  for (let x = 0; x < SIZE; x++) {
    if (!inTile(x, y, 0)) continue;
    if (!inTile(x, y, 1)) set(x, y, colours.outline);
    else if (x + y < 22) set(x, y, colours.tileLight);
    else if (x + y > 42) set(x, y, colours.tileShade);
    else set(x, y, colours.tile);
  }
}

// The soil mound: a half ellipse with a dark rim and a few lighter clods.
for (let y = 19; y <= 26; y++) {
  for (let x = 5; x <= 26; x++) {
    const d = ((x - 15.5) / 10.5) ** 2 + ((y - 26) / 7) ** 2;
    if (d > 1) continue;
    set(x, y, d > 0.78 ? colours.outline : y > 24 ? colours.soilDark : colours.soil);
  }
}
for (const [x, y] of [[10, 22], [14, 21], [20, 22], [17, 24], [12, 24]]) set(x, y, colours.soilLight);

// The stem, then two leaves drawn as tilted ellipses with a lighter upper half.
for (let y = 12; y <= 20; y++) {
  set(15, y, colours.stem);
  set(16, y, y % 3 === 0 ? colours.leaf : colours.stem);
}
const leaf = (cx, cy, rx, ry, tilt) => {
  for (let y = Math.floor(cy - rx - 1); y <= cy + rx + 1; y++) {
    for (let x = Math.floor(cx - rx - 1); x <= cx + rx + 1; x++) {
      const dx = x - cx, dy = y - cy;
      const u = dx * Math.cos(tilt) + dy * Math.sin(tilt);
      const v = -dx * Math.sin(tilt) + dy * Math.cos(tilt);
      const d = (u / rx) ** 2 + (v / ry) ** 2;
      if (d > 1.25) continue;
      set(x, y, d > 0.8 ? colours.outline : v < 0 ? colours.leafLight : colours.leaf);
    }
  }
};
leaf(10.5, 10.5, 5.2, 2.8, 0.55);
leaf(21, 8.5, 5.8, 3, -0.6);
for (let y = 11; y <= 13; y++) set(16, y, colours.stem);

// A small sparkle in the corner.
for (const [x, y] of [[25, 4], [24, 5], [25, 5], [26, 5], [25, 6]]) set(x, y, colours.sparkle);

function png(scale) {
  const size = SIZE * scale;
  const image = new PNG({ width: size, height: size });
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const c = pixels[Math.floor(y / scale)][Math.floor(x / scale)];
      const i = (y * size + x) * 4;
      image.data[i] = c ? c[0] : 0;
      image.data[i + 1] = c ? c[1] : 0;
      image.data[i + 2] = c ? c[2] : 0;
      image.data[i + 3] = c ? 255 : 0;
    }
  }
  return PNG.sync.write(image);
}

// An .ico of PNG images (32 and 256 pixels).
function ico(images) {
  const header = Buffer.alloc(6 + 16 * images.length);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2);
  header.writeUInt16LE(images.length, 4);
  let offset = header.length;
  images.forEach(({ size, data }, i) => {
    const entry = 6 + 16 * i;
    header.writeUInt8(size >= 256 ? 0 : size, entry);
    header.writeUInt8(size >= 256 ? 0 : size, entry + 1);
    header.writeUInt16LE(1, entry + 4);
    header.writeUInt16LE(32, entry + 6);
    header.writeUInt32LE(data.length, entry + 8);
    header.writeUInt32LE(offset, entry + 12);
    offset += data.length;
  });
  return Buffer.concat([header, ...images.map((image) => image.data)]);
}

const small = png(1);
const large = png(8);
writeFileSync(resolve(out, '32x32.png'), small);
writeFileSync(resolve(out, '128x128.png'), png(4));
writeFileSync(resolve(out, '128x128@2x.png'), large);
writeFileSync(resolve(out, 'icon.ico'), ico([{ size: 32, data: small }, { size: 256, data: large }]));
console.log(`[icons] wrote ${out}`);
