/// <reference types="vitest/config" />
import { cpSync, existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { defineConfig, type Plugin } from 'vite';
import { loadBuildConfig } from './build-config.ts';

const root = import.meta.dirname;
const config = loadBuildConfig(root);
const pkg = (await import('./package.json', { with: { type: 'json' } })).default;

/** Game data under assets/ is served and shipped as /assets/… without hashing: maps and sheets name each other by path. */
function gameAssets(): Plugin {
  return {
    name: 'quillowmeade-assets',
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
