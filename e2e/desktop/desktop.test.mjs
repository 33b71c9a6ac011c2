// Desktop tests of the host itself on its test build under Xvfb: the page, the bridge, the window.
import { mkdirSync, readFileSync } from 'node:fs';
import { resolve, dirname } from 'node:path';
import { execFileSync, spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import assert from 'node:assert/strict';
import { embeddedEntries, readLines, runSuite, waitFor } from './harness.mjs';

const root = resolve(dirname(new URL(import.meta.url).pathname), '../..');
const build = resolve(root, process.argv[2] ?? 'build/host');
const binary = resolve(build, 'quillowmeade-testhost');
const config = JSON.parse(readFileSync(resolve(root, process.env.QUILLOWMEADE_CONFIG ?? 'config/local.json'), 'utf8'));
const out = resolve(root, 'e2e/out');
mkdirSync(out, { recursive: true });

const trusted = config.trustedLinkHosts[0];

const largestFile = () => embeddedEntries(build).reduce((a, b) => (b.size > a.size ? b : a));

const tests = [];
const test = (name, body, options = {}) => tests.push({ name, body, options });

test('the boot page loads from the embedded table with the CSP header and shows the version', async ({ host }) => {
  assert.deepEqual(await host.booted(), { state: 'ready', text: 'เวอร์ชัน 1.0.9' });
  const window = await host.windowId();
  const geometry = host.xdotool('getwindowgeometry', window);
  assert.match(geometry, /Geometry: 1280x720/);
  // The screenshot must show the painted page, not just the window's colour. The boot page leads on
  // into the game view, so it shows whichever of the two is up by then.
  await host.run('await document.fonts.ready; await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
  const shot = resolve(out, 'boot.png');
  const colours = await waitFor('the painted boot page', () => {
    execFileSync('import', ['-window', window, shot], { env: { ...process.env, DISPLAY: host.display } });
    const count = Number(execFileSync('identify', ['-format', '%k', shot]).toString());
    return count > 100 ? count : 0;
  }, 30000, 250);
  assert.ok(colours > 100);
  // The largest file takes the worker-pool path of the scheme handler.
  const largest = largestFile();
  const page = await host.run(`
    const response = await fetch('/index.html');
    const large = await (await fetch(${JSON.stringify(largest.path)})).arrayBuffer();
    let evalBlocked = false;
    try { (0, eval)('1'); } catch (error) { evalBlocked = error instanceof EvalError; }
    return {
      href: location.href,
      status: response.status,
      type: response.headers.get('content-type'),
      csp: response.headers.get('content-security-policy'),
      missing: (await fetch('/no/such/file.js')).status,
      secure: window.isSecureContext,
      digest: (await crypto.subtle.digest('SHA-256', new TextEncoder().encode('farm'))).byteLength,
      background: getComputedStyle(document.body).backgroundColor,
      evalBlocked,
      largeBytes: large.byteLength,
    };`);
  const backend = config.backendOrigin;
  const websocket = backend.replace(/^http/, 'ws');
  assert.deepEqual(page, {
    href: 'quillowmeade://app/index.html',
    status: 200,
    type: 'text/html; charset=utf-8',
    csp:
      `base-uri 'self'; connect-src 'self' blob: data: ${[...new Set([config.webOrigin, backend, websocket])].join(' ')}; ` +
      "default-src 'self'; font-src 'self' data:; form-action 'none'; frame-src 'none'; img-src 'self' blob: data: https:; " +
      "media-src 'self' blob: data:; object-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; worker-src 'none'",
    missing: 404,
    secure: true,
    digest: 32,
    background: 'rgb(26, 42, 31)',
    evalBlocked: true,
    largeBytes: largest.size,
  });
});

test('desktop_info, app_update_info and content_fetch answer from the page; errors are plain strings', async ({ host }) => {
  await host.booted();
  const answers = await host.run(`
    const bridge = window.__QUILLOWMEADE_BRIDGE__;
    const fail = (p) => p.then(() => 'resolved', (e) => ({ type: typeof e, text: e }));
    return {
      info: await bridge.invoke('desktop_info'),
      update: await bridge.invoke('app_update_info'),
      badArgs: await fail(bridge.invoke('open_external', { url: 42 })),
      elsewhere: await fail(bridge.invoke('content_fetch', { url: 'https://x.example/manifests/x' })),
      latest: await bridge.invoke('content_fetch', { url: ${JSON.stringify(`${config.contentOrigin}/manifests/stable/web/latest.json`)} })
        .then((bytes) => ({ buffer: bytes instanceof ArrayBuffer, json: JSON.parse(new TextDecoder().decode(bytes)) })),
      missing: await fail(bridge.invoke('content_fetch', { url: ${JSON.stringify(`${config.contentOrigin}/objects/sha256/00/none`)} })),
    };`);
  assert.deepEqual(answers.info, { version: '1.0.9', flavor: 'release' });
  assert.deepEqual(answers.update, { endpoint: config.updateEndpoint || null, channel: 'stable' });
  assert.deepEqual(answers.badArgs, { type: 'string', text: 'invalid arguments: open_external needs `url` as a string' });
  assert.deepEqual(answers.elsewhere, { type: 'string', text: 'refused: not the content CDN' });
  // The published content (make content) comes back from the local content server as raw bytes.
  assert.equal(answers.latest.buffer, true);
  assert.equal(answers.latest.json.schema, 1);
  assert.deepEqual(answers.missing, { type: 'string', text: 'http 404' });
});

test('a command outside the set and a call from a non-main frame are refused', async ({ host, linkLog }) => {
  await host.booted();
  const answers = await host.run(`
    const fail = (p) => p.then(() => 'resolved', (e) => String(e));
    // A raw post resolves with the host's reply envelope.
    const raw = (p) => p.then((reply) => reply, (e) => 'rejected: ' + e);
    const frame = document.createElement('iframe');
    document.body.append(frame);
    const child = frame.contentWindow;
    const url = 'https://${trusted}/from-frame';
    const result = {
      outside: await fail(window.__QUILLOWMEADE_BRIDGE__.invoke('fs:read_file', { path: '/etc/passwd' })),
      frameHasBridge: child.__QUILLOWMEADE_BRIDGE__ !== undefined,
      frameDirect: await raw(child.webkit.messageHandlers.quillowmeade.postMessage(
        JSON.stringify({ command: 'open_external', args: { url } }))),
      frameForged: await raw(child.webkit.messageHandlers.quillowmeade.postMessage(
        JSON.stringify({ token: 'guess', command: 'open_external', args: { url } }))),
      topWithoutToken: await raw(window.webkit.messageHandlers.quillowmeade.postMessage(
        JSON.stringify({ command: 'desktop_info' }))),
    };
    frame.remove();
    return result;`);
  const notPage = JSON.stringify({ error: "refused: the caller is not the game's own page" });
  assert.deepEqual(answers, {
    outside: 'refused: command not allowed: fs:read_file',
    frameHasBridge: false,
    frameDirect: notPage,
    frameForged: notPage,
    topWithoutToken: notPage,
  });
  assert.deepEqual(readLines(linkLog), []);
});

test('navigating to an outside address is refused and logged', async ({ host }) => {
  await host.booted();
  await host.run(`
    const link = document.createElement('a');
    link.href = 'https://example.org/elsewhere';
    document.body.append(link);
    link.click();
    location.href = 'http://127.0.0.1:5173/';`);
  await waitFor('the log lines', () =>
    host.stderr.includes('[desktop] navigation refused: https://example.org/elsewhere\n') &&
    host.stderr.includes('[desktop] navigation refused: http://127.0.0.1:5173/\n'));
  await sleep(300);
  assert.equal(await host.run('return location.href'), 'quillowmeade://app/index.html');
  assert.equal(await host.run('return typeof window.__QUILLOWMEADE_BRIDGE__'), 'object');
});

test('minimize then restore gives one true then one false; a resize gives nothing', async ({ host }) => {
  await host.booted();
  await host.run(`
    window.__minimized = [];
    window.__unlisten = await window.__QUILLOWMEADE_BRIDGE__.listen('window-minimized', (p) => window.__minimized.push(p));`);
  const window = await host.windowId();
  const events = () => host.run('return window.__minimized');

  host.xdotool('windowminimize', window);
  await waitFor('the minimized event', async () => (await events()).length >= 1);
  await sleep(500);
  host.xdotool('windowactivate', window);
  await waitFor('the restored event', async () => (await events()).length >= 2);
  await sleep(500);
  host.xdotool('windowsize', window, '1100', '650');
  await waitFor('the resize', () => /Geometry: 1100x650/.test(host.xdotool('getwindowgeometry', window)));
  host.xdotool('windowsize', window, '1280', '720');
  await sleep(500);
  assert.deepEqual(await events(), [true, false]);

  // Minimizing through the bridge reports the same way; after unlisten nothing more arrives.
  await host.run("await window.__QUILLOWMEADE_BRIDGE__.invoke('window:minimize')");
  await waitFor('the minimized event', async () => (await events()).length >= 3);
  host.xdotool('windowactivate', window);
  await waitFor('the restored event', async () => (await events()).length >= 4);
  await host.run('await window.__unlisten()');
  host.xdotool('windowminimize', window);
  await sleep(700);
  host.xdotool('windowactivate', window);
  await sleep(500);
  assert.deepEqual(await events(), [true, false, true, false]);
});

test('a browser sign-in: the page listens, the redirect reaches the loopback listener, oauth_wait answers the code', async ({ host }) => {
  await host.booted();
  const state = 'desktop-test-state-0123456789abcdefghij';
  const port = await host.run(`
    const bridge = window.__QUILLOWMEADE_BRIDGE__;
    window.__minimized = [];
    await bridge.listen('window-minimized', (p) => window.__minimized.push(p));
    const port = await bridge.invoke('oauth_listen', { state: ${JSON.stringify(state)} });
    window.__signIn = null;
    bridge.invoke('oauth_wait').then((code) => (window.__signIn = { code }), (error) => (window.__signIn = { error }));
    return port;`);
  assert.ok(Number.isInteger(port) && port > 0 && port < 65536, `port ${port}`);
  assert.equal(
    await host.run("return await window.__QUILLOWMEADE_BRIDGE__.invoke('oauth_listen', { state: 'too+short' }).catch((e) => e)"),
    'refused: malformed state',
  );

  // The player is in the browser; the game window is minimized meanwhile.
  const window = await host.windowId();
  host.xdotool('windowminimize', window);
  await waitFor('the minimized event', async () => (await host.run('return window.__minimized')).includes(true));

  const code = 'desktop-code_1.2~3';
  const callback = (query) => fetch(`http://127.0.0.1:${port}/auth/callback?${query}`, { redirect: 'manual' });
  const stray = await callback('state=someone-else-entirely-0123456789abcd&code=stolen');
  assert.equal(stray.status, 404);
  const answer = await callback(`state=${state}&code=${code}`);
  assert.equal(answer.status, 200);
  assert.equal(answer.headers.get('cache-control'), 'no-store');
  const page = await answer.text();
  assert.match(page, /You can return to the game and close this tab\./);
  assert.ok(!page.includes(code));

  assert.deepEqual(await waitFor('the sign-in result', () => host.run('return window.__signIn')), { code });
  // The window comes back to the front by itself.
  await waitFor('the restored event', async () => (await host.run('return window.__minimized')).at(-1) === false);
  // One shot: the listener is gone, and there is nothing left to wait for.
  await assert.rejects(callback(`state=${state}&code=again`));
  assert.equal(
    await host.run("return await window.__QUILLOWMEADE_BRIDGE__.invoke('oauth_wait').catch((e) => e)"),
    'no sign-in in progress',
  );
  assert.ok(!host.stderr.includes(code), 'the code never reaches the log');

  // Closing the window while a sign-in is still waited on ends the program cleanly.
  await host.run(`
    const bridge = window.__QUILLOWMEADE_BRIDGE__;
    await bridge.invoke('oauth_listen', { state: ${JSON.stringify(state)} });
    bridge.invoke('oauth_wait').catch(() => {});`);
  assert.deepEqual(await host.close(), { code: 0, signal: null });
});

test('window operations reach the window', async ({ host }) => {
  await host.booted();
  const invoke = (command, args) =>
    host.run(`return await window.__QUILLOWMEADE_BRIDGE__.invoke(${JSON.stringify(command)}, ${JSON.stringify(args ?? null)})`);
  const window = await host.windowId();
  const properties = () =>
    execFileSync('xprop', ['-id', window, '_NET_WM_ICON', '_MOTIF_WM_HINTS'], { env: { ...process.env, DISPLAY: host.display } }).toString();
  // The window's own attributes: the icons, the minimum size.
  const start = properties();
  // (GTK hands the window manager the 32 and 128 pixel icons; it keeps the 256 pixel one to itself.)
  for (const size of ['32 x 32', '128 x 128']) assert.ok(start.includes(`Icon (${size})`), `icon ${size}`);
  host.xdotool('windowsize', window, '600', '300');
  await waitFor('the minimum size', () => /Geometry: 960x540/.test(host.xdotool('getwindowgeometry', window)));
  host.xdotool('windowsize', window, '1280', '720');
  await waitFor('the start size', () => /Geometry: 1280x720/.test(host.xdotool('getwindowgeometry', window)));

  assert.equal(await invoke('window:is_fullscreen'), false);
  await invoke('window:set_fullscreen', { fullscreen: true });
  await waitFor('fullscreen', () => invoke('window:is_fullscreen'));
  await invoke('window:set_fullscreen', { fullscreen: false });
  await waitFor('windowed', async () => !(await invoke('window:is_fullscreen')));
  await invoke('window:set_decorations', { decorations: true });
  await waitFor('the system frame', () => !/_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = 0x2, 0x0, 0x0/.test(properties()));
  await invoke('window:set_decorations', { decorations: false });
  await waitFor('no system frame', () => /_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = 0x2, 0x0, 0x0/.test(properties()));
  await invoke('window:toggle_maximize');
  await waitFor('maximized', () => /Geometry: 1600x900/.test(host.xdotool('getwindowgeometry', window)));
  await invoke('window:toggle_maximize');
  await waitFor('restored size', () => /Geometry: 1280x720/.test(host.xdotool('getwindowgeometry', window)));
  assert.equal(
    await host.run("return await window.__QUILLOWMEADE_BRIDGE__.invoke('window:start_dragging').catch((e) => e)"),
    'window: no pointer press to drag from',
  );
});

test('F11 switches full screen and the choice survives a restart; a minimized page reads hidden and holds its frames', async ({ host, restart }) => {
  await host.booted();
  const window = await host.windowId();
  const fullscreen = () => host.run("return await window.__QUILLOWMEADE_BRIDGE__.invoke('window:is_fullscreen')", 5000);
  host.xdotool('windowactivate', '--sync', window);
  host.xdotool('key', 'F11');
  await waitFor('full screen', fullscreen);
  await waitFor('the preference kept', () => host.run("return localStorage.getItem('quillowmeade-launcher')?.includes('fullscreen')", 5000));

  const again = await restart();
  await again.booted();
  const second = await again.windowId();
  await waitFor('full screen again', () => again.run("return await window.__QUILLOWMEADE_BRIDGE__.invoke('window:is_fullscreen')", 5000));
  again.xdotool('windowactivate', '--sync', second);
  again.xdotool('key', 'F11');
  await waitFor('windowed', async () => !(await again.run("return await window.__QUILLOWMEADE_BRIDGE__.invoke('window:is_fullscreen')", 5000)));

  await again.run(`
    window.__frames = 0;
    const tick = () => { window.__frames++; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);`);
  again.xdotool('windowminimize', '--sync', second);
  await waitFor('hidden', () => again.run('return document.hidden && document.visibilityState === "hidden"', 5000));
  const held = await again.run('return window.__frames', 5000);
  await again.run('await new Promise((r) => setTimeout(r, 500))');
  assert.equal(await again.run('return window.__frames', 5000), held, 'no frame runs while minimized');
  again.xdotool('windowactivate', '--sync', second);
  await waitFor('shown', () => again.run('return !document.hidden && document.visibilityState === "visible"', 5000));
  await waitFor('frames again', async () => (await again.run('return window.__frames', 5000)) > held + 5);
});

test('window.open: a trusted address reaches the link opener without a window, an untrusted one only logs', async ({ host, linkLog }) => {
  await host.booted();
  await host.run(`
    window.open('https://${trusted}/invite', '_blank');
    window.open('https://evil.example/phish', '_blank');
    await window.__QUILLOWMEADE_BRIDGE__.invoke('open_external', { url: 'https://${trusted.toUpperCase()}./rules' });
    await window.__QUILLOWMEADE_BRIDGE__.invoke('open_install_folder');`);
  await waitFor('the untrusted log line', () => host.stderr.includes('[desktop] new window refused: https://evil.example/phish\n'));
  await waitFor('the recorded links', () => readLines(linkLog).length >= 3);
  assert.deepEqual(readLines(linkLog), [
    `url https://${trusted}/invite`,
    `url https://${trusted}/rules`,
    `folder ${build}`,
  ]);
  const windows = host.xdotool('search', '--onlyvisible', '--name', '.').trim().split('\n');
  assert.equal(windows.length, 1, `windows: ${windows}`);
  assert.equal(await host.run('return location.href'), 'quillowmeade://app/index.html');
});

test('localStorage and IndexedDB survive a restart', async ({ host, restart }) => {
  await host.booted();
  const stamp = `harvest-${Date.now()}`;
  await host.run(`
    localStorage.setItem('quillowmeade-test', ${JSON.stringify(stamp)});
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('quillowmeade-test', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('crops');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(String(open.error));
    });
    await new Promise((resolve, reject) => {
      const tx = db.transaction('crops', 'readwrite');
      tx.objectStore('crops').put({ stamp: ${JSON.stringify(stamp)} }, 'rice');
      tx.oncomplete = resolve;
      tx.onerror = () => reject(String(tx.error));
    });
    db.close();`);
  const again = await restart();
  await again.booted();
  const stored = await again.run(`
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('quillowmeade-test', 1);
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(String(open.error));
    });
    const value = await new Promise((resolve, reject) => {
      const get = db.transaction('crops').objectStore('crops').get('rice');
      get.onsuccess = () => resolve(get.result);
      get.onerror = () => reject(String(get.error));
    });
    db.close();
    return { local: localStorage.getItem('quillowmeade-test'), indexed: value };`);
  assert.deepEqual(stored, { local: stamp, indexed: { stamp } });
});

test('the release executable opens the same window and carries none of the test seams', async ({ display, profile }) => {
  const release = readFileSync(resolve(build, 'quillowmeade'));
  const testBuild = readFileSync(binary);
  for (const seam of ['QUILLOWMEADE_TEST_LINK_LOG', '__QUILLOWMEADE_TEST_BOOT__', 'test hooks attached']) {
    assert.equal(release.includes(seam), false, `release build contains ${seam}`);
    assert.equal(testBuild.includes(seam), true, `test build lacks ${seam}`);
  }
  const env = { ...process.env, ...display.env, QUILLOWMEADE_DATA_DIR: profile, NO_AT_BRIDGE: '1' };
  const host = spawn(resolve(build, 'quillowmeade'), [], { env, stdio: 'ignore' });
  try {
    const window = await waitFor('the release window', () =>
      execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^Quillowmeade$'], { env }).toString().trim().split('\n')[0]);
    await waitFor('1280x720', () => /Geometry: 1280x720/.test(execFileSync('xdotool', ['getwindowgeometry', window], { env }).toString()));
    // It paints the page from its own table: more than the plain window colour.
    const shot = resolve(out, 'release.png');
    await waitFor('the painted page', () => {
      execFileSync('import', ['-window', window, shot], { env });
      return Number(execFileSync('identify', ['-format', '%k', shot]).toString()) > 100;
    }, 60000, 300);
  } finally {
    host.kill();
  }
}, { withoutTestHost: true });

await runSuite(tests, binary);
