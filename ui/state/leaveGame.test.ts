import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { changeLanguageAndReload, IN_GAME_KEY, returnToMainMenu, type LeaveDeps } from './leaveGame';

/** A farm whose save finishes only when the test says so, and a log of what happened in which order. */
function rig(flush: 'ok' | 'fails' | 'no farm' = 'ok') {
  const log: string[] = [];
  let finish: () => void = () => undefined;
  const session = new MemoryStorage();
  const local = new MemoryStorage();
  session.setItem(IN_GAME_KEY, '1');
  local.setItem(IN_GAME_KEY, '1');
  const deps: LeaveDeps = {
    farm:
      flush === 'no farm'
        ? null
        : {
            flush: () =>
              new Promise<void>((resolve, reject) => {
                log.push('flush started');
                finish = () => {
                  log.push('flush done');
                  if (flush === 'fails') reject(new Error('offline'));
                  else resolve();
                };
              }),
          },
    reload: () => log.push(`reload (in game: ${session.getItem(IN_GAME_KEY) ?? 'no'})`),
    session,
    local,
    setLanguage: (language) => log.push(`language ${language}`),
    warn: () => log.push('warned'),
  };
  return { deps, log, finish: () => finish(), session, local };
}

const tick = () => new Promise((r) => setTimeout(r, 0));

describe('leaving the game flushes the farm first', () => {
  it.each([
    ['a language change', (d: LeaveDeps) => changeLanguageAndReload('en', d), ['flush started', 'flush done', 'language en', 'reload (in game: 1)']],
    ['the main menu', (d: LeaveDeps) => returnToMainMenu(d), ['flush started', 'flush done', 'reload (in game: no)']],
  ])('%s waits for the save before reloading', async (_name, leave, order) => {
    const { deps, log, finish } = rig();
    const done = leave(deps);
    await tick();
    expect(log).toEqual(['flush started']);
    finish();
    await done;
    expect(log).toEqual(order);
  });

  it('the main menu clears the in-game mark where the title screen reads it', async () => {
    const { deps, finish, session, local } = rig();
    const done = returnToMainMenu(deps);
    finish();
    await done;
    expect(session.getItem(IN_GAME_KEY)).toBeNull();
    expect(local.getItem(IN_GAME_KEY)).toBeNull();
  });

  it.each([
    ['a failed save', 'fails', ['flush started', 'flush done', 'warned', 'language th', 'reload (in game: 1)']],
    ['no farm yet', 'no farm', ['language th', 'reload (in game: 1)']],
  ] as const)('%s still reloads', async (_name, flush, order) => {
    const { deps, log, finish } = rig(flush);
    const done = changeLanguageAndReload('th', deps);
    await tick();
    finish();
    await done;
    expect(log).toEqual(order);
  });
});
