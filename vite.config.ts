/// <reference types="vitest/config" />
import { createHash } from 'node:crypto';
import { cpSync, existsSync, readFileSync, readdirSync } from 'node:fs';
import { relative, resolve } from 'node:path';
import { defineConfig, type Plugin } from 'vite';
import { loadBuildConfig } from './build-config.ts';

const root = import.meta.dirname;
const config = loadBuildConfig(root);
const pkg = (await import('./package.json', { with: { type: 'json' } })).default;

const BUILTIN_VERSIONS = 'virtual:quillowmeade/builtin-versions';

/** Every built-in asset path with the first 8 hex digits of its SHA-256 (the "?v=" tag). */
function builtinVersions(): Record<string, string> {
  const folder = resolve(root, 'assets');
  if (!existsSync(folder)) return {};
  const table: Record<string, string> = {};
  for (const entry of readdirSync(folder, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const file = resolve(entry.parentPath, entry.name);
    const path = `/assets/${relative(folder, file).split('\\').join('/')}`;
    table[path] = createHash('sha256').update(readFileSync(file)).digest('hex').slice(0, 8);
  }
  return Object.fromEntries(Object.entries(table).sort(([a], [b]) => (a < b ? -1 : 1)));
}

/** Game data under assets/ is served and shipped as /assets/… without hashing: maps and sheets name each other by path. */
function gameAssets(): Plugin {
  return {
    name: 'quillowmeade-assets',
    resolveId(id) {
      return id === BUILTIN_VERSIONS ? `\0${BUILTIN_VERSIONS}` : undefined;
    },
    load(id) {
      return id === `\0${BUILTIN_VERSIONS}` ? `export default ${JSON.stringify(builtinVersions())};` : undefined;
    },
    configureServer(server) {
      server.middlewares.use('/assets', (req, res, next) => {
        const file = resolve(root, 'assets', decodeURIComponent((req.url ?? '/').split('?')[0]!.slice(1)));
        if (!file.startsWith(resolve(root, 'assets')) || !existsSync(file)) return next();
        res.end(readFileSync(file));
      });
    },
    writeBundle(options) {
      const out = options.dir ?? resolve(root, 'dist/web');
      if (existsSync(resolve(root, 'assets'))) cpSync(resolve(root, 'assets'), resolve(out, 'assets'), { recursive: true });
    },
  };
}

export default defineConfig({
  root,
  publicDir: false,
  plugins: [gameAssets()],
  define: {
    __QUILLOWMEADE_BUILD__: JSON.stringify({
      version: pkg.version,
      flavor: 'release',
      backendOrigin: config.backendOrigin,
      webOrigin: config.webOrigin,
      contentOrigin: config.contentOrigin,
      publicKey: config.publicKey,
      contentChannel: config.contentChannel,
      contentTrustedKeys: config.contentTrustedKeys,
    }),
  },
  build: {
    outDir: 'dist/web',
    emptyOutDir: true,
    assetsDir: '_client',
    target: 'es2022',
    chunkSizeWarningLimit: 4096,
  },
  test: {
    include: ['{common,shell,model,world,progression,online,ui,tools}/**/*.test.{ts,tsx}'],
    environment: 'node',
  },
});
