// Starts the host (its test build, which differs only by the test seams) on a private display and
// prints: start to first contentful paint, start to the version shown, resident memory of the host
// and its WebKit processes, and the time for the page to fetch every embedded file once.
import { readFileSync, readdirSync } from 'node:fs';
import { resolve, dirname } from 'node:path';
import { embeddedEntries, Host, startDisplay, tempFolder, waitFor } from '../../e2e/desktop/harness.mjs';

const root = resolve(dirname(new URL(import.meta.url).pathname), '../..');
const build = resolve(root, process.argv[2] ?? 'build/host');
const binary = resolve(build, 'quillowmeade-testhost');
const RUNS = 5;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** The host and every process below it, with RSS and PSS in KiB. */
function memory(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {}
  }
  const rows = [];
  const visit = (p) => {
    try {
      const name = readFileSync(`/proc/${p}/comm`, 'utf8').trim();
      const rollup = readFileSync(`/proc/${p}/smaps_rollup`, 'utf8');
      const field = (key) => Number(new RegExp(`^${key}:\\s+(\\d+)`, 'm').exec(rollup)?.[1] ?? 0);
      rows.push({ pid: p, name, rss: field('Rss'), pss: field('Pss') });
    } catch {}
    for (const child of children.get(p) ?? []) visit(child);
  };
  visit(pid);
  return rows;
}

const display = await startDisplay();
const starts = [];
const navigations = [];
const readies = [];
let rows = [];
let serve = null;
try {
  for (let run = 0; run < RUNS; run++) {
    const profile = tempFolder('qm-bench-');
    const spawned = Date.now();
    const host = new Host(binary, { display, profile: profile.folder, linkLog: '' });
    await host.booted();
    const timing = await waitFor('the first contentful paint', () => host.run(`
      const paint = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint');
      return paint ? { origin: performance.timeOrigin, paint: paint.startTime } : null;`));
    starts.push(timing.origin + timing.paint - spawned);
    navigations.push(timing.origin - spawned);
    readies.push(Date.now() - spawned);
    if (run === RUNS - 1) {
      await new Promise((r) => setTimeout(r, 1000));
      rows = memory(host.process.pid);
      const paths = embeddedEntries(build).map((entry) => entry.path);
      serve = await host.run(`
        const paths = ${JSON.stringify(paths)};
        const times = [];
        let bytes = 0;
        for (let pass = 0; pass < 3; pass++) {
          const start = performance.now();
          bytes = 0;
          for (const path of paths) bytes += (await (await fetch(path, { cache: 'no-store' })).arrayBuffer()).byteLength;
          times.push(performance.now() - start);
        }
        times.sort((a, b) => a - b);
        return { files: paths.length, bytes, median: times[1], best: times[0] };`, 300000);
    }
    await host.close();
    profile.remove();
  }
} catch (error) {
  console.error(`benchmark failed: ${error.stack ?? error}`);
  process.exitCode = 1;
} finally {
  display.stop();
}

if (process.exitCode) process.exit();
console.log(`cold start to first contentful paint: median ${median(starts).toFixed(0)} ms, runs ${starts.map((v) => v.toFixed(0)).join(', ')} ms (fresh profile each)`);
console.log(`  of which: process start to navigation start ${median(navigations).toFixed(0)} ms, navigation start to first paint ${(median(starts) - median(navigations)).toFixed(0)} ms`);
console.log(`start to the version shown (desktop_info answered, as seen by the test channel): median ${median(readies).toFixed(0)} ms`);
for (const row of rows) console.log(`  ${row.name.padEnd(18)} pid ${String(row.pid).padEnd(8)} RSS ${(row.rss / 1024).toFixed(1).padStart(6)} MiB  PSS ${(row.pss / 1024).toFixed(1).padStart(6)} MiB`);
const total = (key) => rows.reduce((sum, row) => sum + row[key], 0) / 1024;
console.log(`resident memory, host + web processes: RSS ${total('rss').toFixed(1)} MiB, PSS ${total('pss').toFixed(1)} MiB`);
console.log(`page fetches every embedded file once: ${serve.files} files, ${(serve.bytes / 1024).toFixed(1)} KiB, median ${serve.median.toFixed(1)} ms, best ${serve.best.toFixed(1)} ms`);
