// Marks the art-table rows whose pictures are committed as painted (the map lint then requires
// them). Only files known to git count, so a commit of the table never names a picture that the
// same commit does not carry.   node tools/art/mark-painted.mjs
import { readFileSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { resolve } from 'node:path';

const root = resolve(import.meta.dirname, '../..');
const file = resolve(root, 'world/maps/artTable.json');
const tracked = new Set(execFileSync('git', ['ls-files', 'assets'], { cwd: root, encoding: 'utf8' }).split('\n').map((p) => `/${p}`));
const text = readFileSync(file, 'utf8');
let flipped = 0;
const out = text.replace(/\{"key":"[^"]+".*?"path":"([^"]+)".*?"painted":(true|false)\}/g, (row, path, painted) => {
  const sway = /"sway":\{[^}]*"path":"([^"]+)"/.exec(row)?.[1];
  const shipped = tracked.has(path) && (!sway || tracked.has(sway));
  if (painted === 'false' && shipped) {
    flipped++;
    return row.replace(/"painted":false\}$/, '"painted":true}');
  }
  return row;
});
writeFileSync(file, out);
console.log(`[art] ${flipped} art rows newly marked painted`);
