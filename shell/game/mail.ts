// The game view's mailbox: the letter store saved with the farm, the morning delivery the farm calls, and,
// while the farm is online, the team's letters (asked for on connecting, when the mailbox opens, when the
// server tells of a new one, and every 180 s) claimed through the saved-first gate.
import type { Text } from '../../common/text';
import type { FarmProgram } from '../../model/farm/program';
import { MailService } from '../../model/mail/MailService';
import { MailStore } from '../../model/mail/MailStore';
import { countInBag } from '../../model/inventory/bag';
import { MineStore } from '../../model/mine/MineStore';
import type { RequestWorld } from '../../model/requests/choice';
import { REQUEST_LETTERS, RequestBoard } from '../../model/requests/RequestBoard';
import { RequestStore } from '../../model/requests/RequestStore';
import type { WorldAuthority } from '../../online/backend/worldAuthority';
import { StaffClaims } from '../../model/mail/staffLetters';
import { getBackendClient } from '../../online/backend/client';
import { staffMailServer, watchStaffMail } from '../../online/mail/staffMail';
import { currentFarmSync } from '../../online/sync/program';
import { syncStatus } from '../../online/sync/SyncStatusStore';

const STAFF_POLL_MS = 180_000;

export interface MailWiring {
  service: MailService;
  stop(): void;
}

/** Iron ore is asked for once the mine is open and its fifth floor was ever reached. */
const IRON_FLOOR = 5;

export function startMail(program: FarmProgram, say: (message: Text) => void, flags: { has(flag: string): boolean }, authority: WorldAuthority | null = null): MailWiring {
  const store = new MailStore({ requests: REQUEST_LETTERS });
  // Until the quest store plugs in (service.connectStory), the story's flags are what the mailbox knows.
  const service = new MailService(store, program.farm, program.clocks.gameCalendar, say, {
    questDone: () => false,
    hasFlag: (flag) => flags.has(flag),
    pastTutorial: () => false,
  });
  const stops: Array<() => void> = [program.farm.sections.register('mail', store)];

  // the residents' requests: posted by the morning delivery, issued by the server while it keeps the world
  const requests = new RequestStore();
  stops.push(program.farm.sections.register('requests', requests));
  const world = (): RequestWorld => {
    const calendar = program.clocks.gameCalendar.getSnapshot();
    const mine = program.farm.sections.get('mine');
    const deepest = mine instanceof MineStore ? mine.getSnapshot().deepestEver : 0;
    const bag = program.game.getState().inventory;
    return {
      farmSeason: calendar.farmSeason,
      townSeason: calendar.season,
      seasonDay: calendar.seasonDay,
      unlocked: { fishing: flags.has('sam_rod'), mine: flags.has('mine_open'), iron: flags.has('mine_open') && deepest >= IRON_FLOOR },
      held: (item) => countInBag(bag, item),
    };
  };
  const board = new RequestBoard({ store: requests, mail: store, world, unlocked: () => service.requestsUnlocked(), say });
  service.connectRequests(board, requests);
  if (authority) {
    board.connectServer({
      get active() {
        return authority.active;
      },
      issue: (key, day, template, items, days) => authority.mailRequestIssue(key, day, template, items, days),
    });
    stops.push(authority.onEconomy((economy) => board.adoptServerList(economy.requests ?? [])));
  }
  program.hooks.deliverMail = () => service.deliverMorning();
  stops.push(() => {
    if (program.hooks.deliverMail) delete program.hooks.deliverMail;
  });

  const client = getBackendClient();
  if (client) {
    const server = staffMailServer((procedure, args) => client.rpc(procedure, args));
    const claims = new StaffClaims(store, program.game, {
      claim: (mailId, requestId) => {
        const sync = currentFarmSync();
        if (!sync) return Promise.reject(new Error('offline'));
        return sync.withSavedFarm((revision) => server.claim(mailId, revision, requestId), () => {});
      },
      reload: async () => {
        await currentFarmSync()?.reload();
      },
      adopt: (change) => {
        program.farm.state.adopting = true;
        try {
          change();
        } finally {
          program.farm.state.adopting = false;
        }
      },
    });
    let connected: { owner: string; stop: () => void } | null = null;
    const fetchNow = () => void service.fetchStaffLetters();
    const follow = () => {
      const { mode, ownerId } = syncStatus.getSnapshot();
      const owner = mode === 'online' && currentFarmSync() && ownerId ? ownerId : null;
      if (connected && connected.owner === owner) return;
      connected?.stop();
      connected = null;
      service.connectStaff(null);
      if (!owner) return;
      service.connectStaff({ inbox: () => server.inbox(), claims });
      const unwatch = watchStaffMail(client, owner, fetchNow);
      const timer = setInterval(fetchNow, STAFF_POLL_MS);
      connected = {
        owner,
        stop: () => {
          unwatch();
          clearInterval(timer);
        },
      };
      fetchNow();
    };
    follow();
    stops.push(syncStatus.subscribe(follow), () => connected?.stop());
  }
  return {
    service,
    stop: () => {
      for (const stop of stops.splice(0).reverse()) stop();
    },
  };
}
