import tseslint from 'typescript-eslint';

// Layers: imports go one way, common ← model ← world, online ← ui ← shell; progression sits beside model (it
// may import model, never the reverse); world and online never import each other. Each layer names the folders it may import besides its own; a
// relative import that climbs to the repository root and names any other layer folder fails the lint.
const LAYERS = {
  common: [],
  model: ['common'],
  progression: ['common', 'model'],
  world: ['common', 'model', 'progression'],
  online: ['common', 'model', 'progression'],
  ui: ['common', 'model', 'progression'],
  shell: ['common', 'model', 'progression', 'world', 'online', 'ui'],
};
// The overlays declare the services they need (ui/context.ts, ui/character/figurePort.ts) and the shell
// wires the save loop, the sounds and the world's drawing into them: ui imports neither online nor world.
const NOT_FROM = {};
// Nothing drawn or networked below the layers that draw or talk to the network.
const DRAWN = ['phaser', 'preact', 'preact/*'];
const NETWORKED = ['@supabase/*'];
const PACKAGES = {
  common: [...DRAWN, ...NETWORKED],
  model: [...DRAWN, ...NETWORKED],
  progression: [...DRAWN, ...NETWORKED],
  world: ['preact', 'preact/*', ...NETWORKED],
  online: DRAWN,
  ui: ['phaser', ...NETWORKED],
  shell: [],
};
const MAX_DEPTH = 6;
// Plain scripts (tests that drive a browser, tools, benchmarks) have no type check: an undefined name must
// still fail the lint. They run under Node and hand functions to the page, so both sets of names are known.
const SCRIPT_GLOBALS = Object.fromEntries(
  (
    'process console Buffer setTimeout clearTimeout setInterval clearInterval setImmediate URL URLSearchParams fetch AbortController ' +
    'AbortSignal TextEncoder TextDecoder structuredClone performance globalThis queueMicrotask crypto Response Request Headers Blob ' +
    'FormData WebSocket Event EventTarget document window localStorage sessionStorage indexedDB navigator location KeyboardEvent ' +
    'MouseEvent PointerEvent TouchEvent CustomEvent requestAnimationFrame getComputedStyle HTMLElement HTMLCanvasElement HTMLInputElement Image atob btoa'
  )
    .split(' ')
    .map((name) => [name, 'readonly']),
);

function layerZones() {
  const zones = [];
  for (const [layer, allowed] of Object.entries(LAYERS)) {
    const others = Object.keys(LAYERS).filter((name) => name !== layer && !allowed.includes(name));
    const narrower = NOT_FROM[layer] ?? [];
    const message = `${layer} may import only ${allowed.join(', ') || 'its own folder'}${narrower.length ? ` (not ${narrower.join(', ')})` : ''}: imports go one way, common ← model ← world, online ← ui ← shell`;
    for (let depth = 1; depth <= MAX_DEPTH; depth++) {
      const up = '\\.\\./'.repeat(depth);
      const patterns = [];
      if (others.length) patterns.push({ regex: `^${up}(${others.join('|')})(/|$)`, message });
      if (narrower.length) patterns.push({ regex: `^${up}(${narrower.join('|')})(/|$)`, message });
      if (PACKAGES[layer].length) patterns.push({ group: PACKAGES[layer], message: `${layer} draws nothing and talks to no network that its layer does not own` });
      if (!patterns.length) continue;
      zones.push({ files: [`${layer}/${'*/'.repeat(depth - 1)}*.{ts,tsx}`], rules: { 'no-restricted-imports': ['error', { patterns }] } });
    }
  }
  return zones;
}

export default tseslint.config(
  { ignores: ['node_modules/', 'dist/', 'build/', 'assets/', 'e2e/out/', 'bench/out/'] },
  ...tseslint.configs.recommended,
  {
    rules: {
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
      'no-console': 'off',
    },
  },
  ...layerZones(),
  { files: ['**/*.{js,mjs}'], languageOptions: { globals: SCRIPT_GLOBALS }, rules: { 'no-undef': 'error' } },
);
