// Drives the desktop host's test build: a private X display with a window manager, the host process
// with a throw-away profile, scripts run in its page, and xdotool for window events.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, existsSync, rmSync, openSync, closeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import assert from 'node:assert/strict';

/** Polls `check` until it answers something truthy; fails with `what` after `timeoutMs`. */
export async function waitFor(what, check, timeoutMs = 30000, intervalMs = 100) {
  const deadline = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      last = await check();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what} (last: ${String(last)})`);
    await sleep(intervalMs);
  }
}

/** An Xvfb display and openbox, stopped by `stop()`. */
export async function startDisplay() {
  const fdFile = join(mkdtempSync(join(tmpdir(), 'qm-x-')), 'display');
  const fd = openSync(fdFile, 'w');
  const xvfb = spawn('Xvfb', ['-displayfd', String(3), '-screen', '0', '1600x900x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', fd],
  });
  closeSync(fd);
  const number = await waitFor('Xvfb', () => readFileSync(fdFile, 'utf8').trim(), 10000, 50);
  const display = `:${number}`;
  // get_desktop needs a window manager that speaks EWMH, so it answers once openbox is up. On a busy
  // machine openbox now and then exits during its start (seen in CI); it is started again, up to 3 times.
  const answers = () => {
    try {
      execFileSync('xdotool', ['get_desktop'], { env: { ...process.env, DISPLAY: display }, stdio: 'pipe' });
      return true;
    } catch {
      return false;
    }
  };
  let wm;
  for (let attempt = 1; ; attempt++) {
    let said = '';
    let exited = null;
    wm = spawn('openbox', ['--sm-disable'], { env: { ...process.env, DISPLAY: display }, stdio: ['ignore', 'ignore', 'pipe'] });
    wm.stderr.on('data', (chunk) => (said += chunk));
    wm.on('exit', (code, signal) => (exited = signal ?? code));
    try {
      await waitFor('the window manager', () => {
        if (exited !== null) throw new Error(`openbox exited (${exited}): ${said.trim().slice(-300)}`);
        return answers();
      }, 20000);
      break;
    } catch (error) {
      wm.kill();
      if (attempt === 3) throw error;
      console.error(`# the window manager did not start (${error.message}); starting it again`);
    }
  }
  // A private session bus, as a desktop session has; without one every host would autolaunch its own
  // bus daemons and leave them behind.
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--nopidfile', '--print-address=1'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  let busAddress = '';
  bus.stdout.on('data', (chunk) => (busAddress += chunk));
  await waitFor('the session bus', () => busAddress.includes('\n'), 10000, 50);
  return {
    display,
    env: { DISPLAY: display, DBUS_SESSION_BUS_ADDRESS: busAddress.trim() },
    stop() {
      wm.kill();
      bus.kill();
      xvfb.kill();
    },
  };
}

export class Host {
  constructor(binary, { display, profile, linkLog }) {
    this.display = display.display;
    this.stderr = '';
    this.pending = new Map();
    this.nextId = 1;
    this.process = spawn(binary, [], {
      env: {
        ...process.env,
        ...display.env,
        QUILLOWMEADE_DATA_DIR: profile,
        QUILLOWMEADE_TEST_LINK_LOG: linkLog,
        NO_AT_BRIDGE: '1',
      },
      stdio: ['pipe', 'pipe', 'pipe'],
    });
    this.exited = new Promise((resolve) => this.process.on('exit', (code, signal) => resolve({ code, signal })));
    let buffer = '';
    this.process.stdout.on('data', (chunk) => {
      buffer += chunk;
      let newline;
      while ((newline = buffer.indexOf('\n')) >= 0) {
        const line = buffer.slice(0, newline);
        buffer = buffer.slice(newline + 1);
        if (!line.startsWith('@@ ')) continue;
        const reply = JSON.parse(line.slice(3));
        this.pending.get(reply.id)?.(reply);
        this.pending.delete(reply.id);
      }
    });
    this.process.stderr.on('data', (chunk) => (this.stderr += chunk));
    // a window closed by its own button leaves the script channel without a reader
    this.process.stdin.on('error', () => {});
  }

  /** Runs an async function body in the page and answers its (JSON) result. */
  run(script, timeoutMs = 60000) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`script ${id} got no answer`));
      }, timeoutMs);
      this.pending.set(id, (reply) => {
        clearTimeout(timer);
        if (reply.ok) resolve(reply.value);
        else reject(new Error(reply.error));
      });
      this.process.stdin.write(JSON.stringify({ id, script }) + '\n');
    });
  }

  /** Waits until the boot page has asked the host for its build and shown it; answers what it showed. */
  async booted() {
    return waitFor('the boot page', () => this.run('return window.__QUILLOWMEADE_TEST_BOOT__?.state ? window.__QUILLOWMEADE_TEST_BOOT__ : null', 5000), 60000, 200);
  }

  async windowId() {
    return waitFor('the window', () =>
      execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^Quillowmeade$'], {
        env: { ...process.env, DISPLAY: this.display },
      })
        .toString()
        .trim()
        .split('\n')[0],
    );
  }

  xdotool(...args) {
    return execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: this.display } }).toString();
  }

  /** Ends standard input, which closes the window, and waits for the process to end. */
  async close() {
    this.process.stdin.end();
    const timer = setTimeout(() => this.process.kill('SIGKILL'), 10000);
    const result = await this.exited;
    clearTimeout(timer);
    return result;
  }
}

export function readLines(file) {
  return existsSync(file) ? readFileSync(file, 'utf8').split('\n').filter(Boolean) : [];
}

export function tempFolder(prefix) {
  const folder = mkdtempSync(join(tmpdir(), prefix));
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

/** The embedded table as built into this executable: its generated index lists every entry. */
export function embeddedEntries(buildFolder) {
  const index = readFileSync(resolve(buildFolder, 'generated/embed_web/index.cc'), 'utf8');
  return [...index.matchAll(/^ {4}\{"((?:[^"\\]|\\.)*)", "[^"]*", \d+U, \d+U, (\d+)U\},$/gm)].map((m) => ({ path: m[1], size: Number(m[2]) }));
}


/**
 * Runs a list of `{ name, body, options }` tests, each with its own profile and test host on one shared
 * display, prints a line per test and "N passed, N failed", and sets the exit code.
 * A test body gets { host, linkLog, display, profile, restart }; `withoutTestHost` starts none.
 */
export async function runSuite(tests, binary) {
  const display = await startDisplay();
  let passed = 0;
  let failed = 0;
  try {
    for (const { name, body, options } of tests) {
      const profile = tempFolder('qm-profile-');
      const linkLog = resolve(profile.folder, 'links.log');
      const hosts = [];
      const launch = () => {
        const host = new Host(binary, { display, profile: profile.folder, linkLog });
        hosts.push(host);
        return host;
      };
      const host = options.withoutTestHost ? null : launch();
      const started = Date.now();
      try {
        await body({
          host,
          linkLog,
          display,
          profile: resolve(profile.folder, 'release'),
          restart: async () => {
            // Closing the window ends the event loop and the process, cleanly.
            assert.deepEqual(await hosts.at(-1).close(), { code: 0, signal: null });
            return launch();
          },
        });
        passed++;
        console.log(`ok   ${name} (${Date.now() - started} ms)`);
      } catch (error) {
        failed++;
        console.log(`FAIL ${name}\n     ${String(error?.stack ?? error).split('\n').join('\n     ')}`);
        // what the display showed when it failed
        try {
          const shot = resolve(import.meta.dirname, '../out', `failed-${name.replace(/[^a-z0-9]+/gi, '-').slice(0, 60)}.png`);
          execFileSync('import', ['-window', 'root', shot], { env: { ...process.env, DISPLAY: display.display } });
          console.log(`     screen: ${shot}`);
        } catch {
          // no picture, the failure stands on its own
        }
        // and what the page said, for a failure the picture does not explain
        for (const h of hosts) {
          try {
            const text = await h.run('return `${location.href}\\n${document.body?.innerText ?? ""}`.slice(0, 600);', 3000);
            console.log(`     page:\n${String(text).replace(/^/gm, '       ')}`);
          } catch {
            // the page does not answer; the host's log below may say why
          }
        }
        for (const h of hosts) if (h.stderr.trim()) console.log(`     host stderr:\n${h.stderr.replace(/^/gm, '       ')}`);
      } finally {
        for (const h of hosts) if (h.process.exitCode === null && h.process.signalCode === null) await h.close();
        profile.remove();
      }
    }
  } finally {
    display.stop();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}
