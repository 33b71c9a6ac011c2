import { describe, expect, it } from 'vitest';
import type { EconomyAnswer } from '../backend/farmClient';
import { loadPlan } from './loadPlan';

const economy = (authority: boolean): EconomyAnswer => ({ authority, protocol: 2, questsPaid: [], world: null, requests: [], openGrants: [] });
const owner = 'owner-a';

describe('what a load replaces', () => {
  it.each([
    { name: 'a new server farm, same device, no server economy: keep the plots played here', revision: 0, created: true, authority: false, stored: owner, sales: false, plots: 'local', bag: 'local', story: 'keep' },
    { name: 'a new server farm on a device that sold in its own market: no inherited bag', revision: 0, created: true, authority: false, stored: owner, sales: true, plots: 'empty', bag: 'starter', story: 'new' },
    { name: 'a new server farm for another owner', revision: 0, created: true, authority: false, stored: 'owner-b', sales: false, plots: 'empty', bag: 'starter', story: 'new' },
    { name: 'a new server farm under the server economy', revision: 0, created: true, authority: true, stored: owner, sales: false, plots: 'empty', bag: 'answer', story: 'new' },
    { name: 'an old unsaved farm the server knows', revision: 0, created: false, authority: false, stored: '', sales: false, plots: 'answer', bag: 'local', story: 'old' },
    { name: 'a saved farm', revision: 7, created: false, authority: false, stored: 'owner-b', sales: true, plots: 'answer', bag: 'answer', story: 'answer' },
  ])('$name', ({ revision, created, authority, stored, sales, plots, bag, story }) => {
    const plan = loadPlan({ revision, created, economy: economy(authority) }, { ownerId: owner, storedOwner: stored, deviceSales: sales });
    expect(plan).toMatchObject({ plots, bag, story });
    expect(plan.takeAnswerParts).toBe(plots !== 'local');
  });

  it('the starter kit counts as received from the server only for a farm it did not just make', () => {
    const context = { ownerId: owner, storedOwner: owner, deviceSales: false };
    expect(loadPlan({ revision: 0, created: true, economy: economy(true) }, context).kitReceived).toBe(false);
    expect(loadPlan({ revision: 0, created: false, economy: economy(true) }, context).kitReceived).toBe(true);
  });
});
