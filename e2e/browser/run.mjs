// The browser suite's runner (`make test-browser`): starts once what every flow needs, then runs the test
// files with node's test runner and stops it all again.
//   node e2e/browser/run.mjs [file.test.mjs ...]      (all of e2e/browser/*.test.mjs by default)
// Shared: one static server (dist/web and the offline build, each on its own port), one Chromium (each flow
// opens a fresh context of its own in it), and one throw-away backend when a chosen file asks for one
// (calls openBackend). Their addresses reach the test processes as QM_E2E_* (see harness.mjs).
// QM_BROWSER_JOBS sets how many files run at once (1 by default: the flows draw the game in software).
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { CHROMIUM, DIST, serveFolder, startBackend } from './harness.mjs';
import { buildOfflineBundleAsync, OFFLINE_DIST } from './steps/enterGame.mjs';

const HERE = import.meta.dirname;
const ROOT = resolve(HERE, '../..');
const chosen = process.argv.slice(2);
const files = (chosen.length ? chosen.map((f) => resolve(f)) : readdirSync(HERE).filter((f) => f.endsWith('.test.mjs')).sort().map((f) => join(HERE, f)));
const uses = (pattern) => files.some((f) => pattern.test(readFileSync(f, 'utf8')));
const log = (line) => console.log(`# [browser suite] ${line}`);

const stops = [];
async function stopAll() {
  for (const stop of stops.splice(0).reverse()) await stop().catch((error) => console.error(error));
}
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, async () => {
    await stopAll();
    process.exit(128 + ({ SIGINT: 2, SIGTERM: 15, SIGHUP: 1 })[signal]);
  });
}

let status = 1;
try {
  const started = Date.now();
  // the offline build, the backend and Chromium start side by side; whatever started is stopped at the end
  const starting = [
    uses(/serveOfflineBundle\(/) ? buildOfflineBundleAsync().then(() => serveFolder(OFFLINE_DIST)) : null,
    uses(/openBackend\(/) ? startBackend() : null,
    chromium.launchServer(CHROMIUM),
  ].map((p) => Promise.resolve(p).then((v) => {
    if (v) stops.push(() => v.close());
    return v;
  }));
  const settled = await Promise.allSettled(starting);
  const failure = settled.find((r) => r.status === 'rejected');
  if (failure) throw failure.reason;
  const [offline, backend, browser] = settled.map((r) => r.value);
  const bundle = await serveFolder(DIST);
  stops.push(bundle.close);
  log(`ready in ${((Date.now() - started) / 1000).toFixed(1)} s: ${[offline && 'offline build', backend && 'backend', 'Chromium'].filter(Boolean).join(', ')}`);

  const env = {
    ...process.env,
    QM_E2E_BUNDLE_URL: bundle.url,
    QM_E2E_BROWSER_WS: browser.wsEndpoint(),
    ...(offline && { QM_E2E_OFFLINE_BUNDLE_URL: offline.url }),
    ...(backend && { QM_E2E_BACKEND_ORIGIN: backend.origin, QM_E2E_BACKEND_LOG: backend.log }),
  };
  const jobs = Math.max(1, Number(process.env.QM_BROWSER_JOBS) || 1);
  const child = spawn(process.execPath, ['--test', `--test-concurrency=${jobs}`, ...files.map((f) => relative(ROOT, f))], { cwd: ROOT, env, stdio: 'inherit' });
  status = await new Promise((r) => child.once('exit', (code, signal) => r(code ?? (signal ? 1 : 0))));
} catch (error) {
  console.error('[browser suite] could not start:', error);
} finally {
  await stopAll();
}
process.exit(status);
