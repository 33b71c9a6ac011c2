// The game's item, crop and decoration tables, read by importing the game's modules (gameTables.ts, bundled
// once per run into build/art/tables) rather than by reading their source text.
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { build } from 'vite';

const root = resolve(import.meta.dirname, '../../..');
const outDir = resolve(root, 'build/art/tables');
await build({
  configFile: false, root, logLevel: 'warn',
  build: { ssr: 'tools/art/lib/gameTables.ts', outDir, emptyOutDir: true },
});

/** @type {{items: string[], crops: {id: string, season: 'spring'|'summer'|'autumn'|'winter', stages: number, hybrid: number, flower: boolean}[], furniture: string[], coins: {id: string, indoor: boolean}[]}} */
export const GAME_TABLES = (await import(pathToFileURL(resolve(outDir, 'gameTables.js')).href)).tables;
