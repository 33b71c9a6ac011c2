// The program's online farm: the connector built from the page's backend client, the owner id the game view
// hands over (from its sign-in service), the world authority and the HUD's save status; and `startFarm`,
// which connects the program's farm once (online with that connector, else on the device), wires the page
// lifecycle to its saving, and adds what only the online loop needs (the account watch, the return from
// the back-forward cache).

import { openLocalStorage } from '../../common/container';
import type { Unsubscribe } from '../../common/store';
import { farmProgram, type FarmProgram } from '../../model/farm/program';
import { getBackendClient } from '../backend/client';
import { backendConfig } from '../backend/config';
import { worldAuthority } from '../backend/worldAuthority';
import { onlineConnector, watchAccount, type OnlineService } from './connect';
import { FarmConnection, type OnlineConnector } from './FarmConnection';
import type { FarmSync } from './FarmSync';
import { installCacheReturn, installPageLifecycle } from './lifecycle';
import { syncStatus } from './SyncStatusStore';
import { ClockKeeper } from '../clock/ClockKeeper';

let currentLoop: FarmSync | null = null;

/** The online loop of the signed-in owner, or null while offline or connecting. */
export const currentFarmSync = (): FarmSync | null => currentLoop;

export interface ProgramConnectorOptions {
  /** The owner id of the signed-in account (anonymous sign-in when there is none). */
  ownerId(): Promise<string>;
  services?: readonly OnlineService[];
  serverNow?(ms: number): void;
  deliverOwedRewards?(): void;
}

export function programConnector(options: ProgramConnectorOptions): OnlineConnector {
  return onlineConnector({
    client: getBackendClient(),
    config: backendConfig(),
    status: syncStatus,
    storage: openLocalStorage(),
    world: worldAuthority,
    onLoop: (loop) => {
      currentLoop = loop;
    },
    ...options,
  });
}

/** The online side of a farm start: the connector of the signed-in player. */
export interface OnlineFarmStart {
  connect: OnlineConnector;
}

let started: Promise<() => void> | null = null;

/**
 * Connects the program's farm once (online with the given connector, else on the device), wires page hide,
 * unload and the online event to its saving, and counts farm time here (the device keeps the farm clock
 * while the server offers none). Answers the stopper of what it started.
 */
export function startFarm(program: FarmProgram = farmProgram(), online: OnlineFarmStart | null = null): Promise<() => void> {
  if (started) return started;
  const connection = new FarmConnection({ farm: program.farm, status: syncStatus, connector: online?.connect ?? null });
  const stops: Unsubscribe[] = [installPageLifecycle(connection)];
  if (online) stops.push(startOnlineFarm(connection));
  started = connection.start().then(() => {
    stops.push(keepFarmClock(program, connection));
    return () => {
      for (const stop of stops.splice(0)) stop();
    };
  });
  return started;
}

/**
 * The farm clock's keeper: the device counts while the farm is offline; online the server keeps the clock
 * (each time the farm loads online). A server a day ahead means another device played on: the farm is saved
 * and loaded again from the server, once per day reported.
 */
function keepFarmClock(program: FarmProgram, connection: FarmConnection): Unsubscribe {
  const keeper = new ClockKeeper({ clock: program.clocks.farmClock, page: typeof window === 'undefined' ? undefined : window });
  program.hooks.serverClockSlept = (dayIndex) => keeper.slept(dayIndex - 1);
  program.hooks.serverClockReset = () => keeper.reset();
  let reloadedFor = -1;
  const onAhead = (day: number) => {
    if (day <= reloadedFor) return;
    reloadedFor = day;
    void program.farm.flush().then(() => connection.reconnect());
  };
  let configuredFor: string | null = null;
  const follow = () => {
    const { mode, ownerId } = syncStatus.getSnapshot();
    const key = mode === 'online' && ownerId ? ownerId : null;
    if (key === configuredFor) return;
    configuredFor = key;
    keeper.configure(key ? getBackendClient() : null, onAhead);
  };
  keeper.configure(null);
  follow();
  keeper.start();
  const off = syncStatus.subscribe(follow);
  return () => {
    off();
    keeper.stop();
    delete program.hooks.serverClockSlept;
    delete program.hooks.serverClockReset;
  };
}

/** What only the online loop adds to the page lifecycle; answers the remover. */
function startOnlineFarm(connection: FarmConnection): Unsubscribe {
  const client = getBackendClient();
  const stops: Unsubscribe[] = [installCacheReturn(currentFarmSync)];
  if (client) stops.push(watchAccount(client, connection, syncStatus));
  return () => {
    for (const stop of stops.splice(0)) stop();
  };
}
