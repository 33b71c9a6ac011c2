import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { GameStore } from '../GameStore';
import { emptyBag } from '../inventory/bag';
import { MailStore, type ReceivedDate } from './MailStore';
import { StaffClaims, deliverStaffLetters, readInbox, type StaffMailPort } from './staffLetters';

const TODAY: ReceivedDate = { day: 2, season: 'spring', seasonDay: 2, year: 1 };
const quiet = { warn: () => {} };

/**
 * A server written from what the claim expects of it: it pays a letter once into its own farm, remembers the
 * answer of each request id, and can lose an answer on the way back (the call throws after paying).
 */
function server(options: { lose?: number; answer?: string; bagFull?: boolean } = {}) {
  let losses = options.lose ?? 0;
  const farm = { gold: 500, wood: 0, revision: 1 };
  const paid = new Set<string>();
  const answers = new Map<string, Record<string, unknown>>();
  const calls: string[] = [];
  const claim = async (mailId: string, requestId: string): Promise<Record<string, unknown>> => {
    calls.push(requestId);
    const remembered = answers.get(requestId);
    let answer: Record<string, unknown>;
    if (remembered) answer = { ...remembered, repeated: true };
    else if (options.answer) answer = { result: options.answer };
    else if (options.bagFull) answer = { result: 'bag_full' };
    else if (paid.has(mailId)) answer = { result: 'already' };
    else {
      paid.add(mailId);
      farm.gold += 300;
      farm.wood += 4;
      farm.revision++;
      answer = { result: 'claimed', revision: farm.revision, gold: farm.gold, inventory: [{ itemId: 'wood', quantity: farm.wood }] };
      answers.set(requestId, answer);
    }
    if (losses > 0) {
      losses--;
      throw new Error('network: no answer');
    }
    return answer;
  };
  return { farm, calls, claim };
}

function rig(options: Parameters<typeof server>[0] = {}) {
  const mail = new MailStore();
  const game = new GameStore({ storage: new MemoryStorage() });
  game.clearInventory();
  const srv = server(options);
  let reloads = 0;
  let adopting = 0;
  const port: StaffMailPort = {
    claim: srv.claim,
    reload: async () => {
      reloads++;
      // the farm comes back as the server keeps it
      const bag = emptyBag();
      if (srv.farm.wood > 0) bag[0] = { itemId: 'wood', quantity: srv.farm.wood };
      game.applyBag(bag);
      game.addGold(srv.farm.gold - game.getState().gold);
    },
    adopt: (change) => {
      adopting++;
      change();
    },
  };
  let n = 0;
  const claims = new StaffClaims(mail, game, port, quiet, () => `req-${++n}`);
  deliverStaffLetters(mail, readInbox([{ id: 'm1', subject: 'A gift', senderName: '', gold: 300, items: [{ itemId: 'wood', quantity: 4 }] }]), TODAY);
  const wood = () => game.getState().inventory.reduce((sum, s) => sum + (s?.itemId === 'wood' ? s.quantity : 0), 0);
  return { mail, game, srv, claims, wood, reloads: () => reloads, adopting: () => adopting };
}

describe('claiming a letter from the team', () => {
  // each case: the server's behaviour and how many presses; the last answer, the farm afterwards and the
  // request ids sent (a lost answer is asked again under the same id)
  it.each([
    ['paid at once', {}, 1, 'claimed', { gold: 800, wood: 4 }, ['req-1']],
    ['the answer is lost, the second press is answered again', { lose: 1 }, 2, 'claimed', { gold: 800, wood: 4 }, ['req-1', 'req-1']],
    ['two answers lost, the third press still pays once', { lose: 2 }, 3, 'claimed', { gold: 800, wood: 4 }, ['req-1', 'req-1', 'req-1']],
    ['a full bag keeps the letter open', { bagFull: true }, 1, 'full', { gold: 500, wood: 0 }, ['req-1']],
    ['withdrawn by the team', { answer: 'revoked' }, 1, 'gone', { gold: 500, wood: 0 }, ['req-1']],
    ['unknown to the server', { answer: 'not_found' }, 1, 'gone', { gold: 500, wood: 0 }, ['req-1']],
    ['the farm was saved elsewhere', { answer: 'conflict' }, 1, 'unavailable', { gold: 500, wood: 0 }, ['req-1']],
    ['an answer the game does not know', { answer: 'maybe' }, 1, 'unavailable', { gold: 500, wood: 0 }, ['req-1']],
  ] as const)('%s', async (_name, behaviour, presses, expected, farm, requestIds) => {
    const r = rig(behaviour);
    let last = '';
    for (let i = 0; i < presses; i++) last = await r.claims.claim('staff:m1');
    expect(last).toBe(expected);
    expect({ gold: r.game.getState().gold, wood: r.wood() }).toEqual(farm);
    expect(r.srv.farm.gold).toBe(farm.gold === 500 ? 500 : 800);
    expect(r.srv.calls).toEqual(requestIds);
  });

  it('a claimed letter is not sent again, and a claim lost then made elsewhere ends as gone with the farm reloaded', async () => {
    const r = rig({ lose: 1 });
    expect(await r.claims.claim('staff:m1')).toBe('unavailable');
    // the request id is forgotten (a page reload): the server answers `already`
    const again = new StaffClaims(r.mail, r.game, { claim: r.srv.claim, reload: async () => r.game.addGold(r.srv.farm.gold - r.game.getState().gold), adopt: (c) => c() }, quiet, () => 'req-other');
    expect(await again.claim('staff:m1')).toBe('gone');
    expect(r.game.getState().gold).toBe(800);
    expect(r.mail.get('staff:m1')!.claimed).toBe(true);
    expect(await again.claim('staff:m1')).toBe('nothing');
    expect(r.srv.calls).toEqual(['req-1', 'req-other']);
  });

  it('the bag and gold of a fresh answer are adopted without counting as a change of the farm', async () => {
    const r = rig();
    expect(await r.claims.claim('staff:m1')).toBe('claimed');
    expect(r.adopting()).toBe(1);
    expect(r.reloads()).toBe(0);
  });
});

describe('the inbox', () => {
  it('keeps entries with a text id and subject, drops broken items, counts bad gold as none, keeps only a known quest to start, and delivers each letter once', () => {
    const mail = new MailStore();
    const inbox = readInbox([
      { id: 'a', subject: 'Hello', gold: -5, items: [{ itemId: 'wood', quantity: 2000 }, { itemId: 7, quantity: 1 }, { itemId: 'no_such', quantity: 1 }], questOnRead: 'no_such_quest' },
      { id: 'b' },
      { subject: 'no id' },
      { id: 'c', subject: 'Rich', gold: Number.POSITIVE_INFINITY, senderName: 'Ops', questOnRead: 'ranch_new_friends' },
    ]);
    expect(inbox.map((l) => l.id)).toEqual(['a', 'c']);
    expect(deliverStaffLetters(mail, inbox, TODAY)).toBe(2);
    expect([mail.get('staff:a')?.questOnRead, mail.get('staff:c')?.questOnRead]).toEqual([null, 'ranch_new_friends']);
    expect(deliverStaffLetters(mail, inbox, TODAY)).toBe(0);
    expect(mail.get('staff:a')).toMatchObject({ kind: 'system', senderId: 'staff', senderName: 'ทีมงาน Quillowmeade', attachments: [{ type: 'item', itemId: 'wood', quantity: 999 }] });
    expect(mail.get('staff:c')).toMatchObject({ senderName: 'Ops', attachments: [] });
  });
});
