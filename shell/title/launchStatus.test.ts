import { describe, expect, it } from 'vitest';
import { closedBoard, closedState, enteringAsStaff, parseLaunchStatus, pollAfterUntil } from './launchStatus';

const base = { serverNow: '2026-03-01T00:00:00Z', opensAt: '2026-03-05T03:00:00Z', isOpen: false, canEnter: false };

describe('the launch status', () => {
  it.each([
    ['a number for canEnter', { ...base, canEnter: 1 }],
    ['no opensAt', { serverNow: base.serverNow, isOpen: true, canEnter: true }],
    ['a list', [base]],
    ['nothing', null],
  ])('a status with %s counts as no status', (_name, value) => {
    expect(parseLaunchStatus(value)).toBeNull();
  });

  it('is open (no closed state) when there is no status or the player may enter', () => {
    expect(closedState(null)).toBeNull();
    expect(closedState(parseLaunchStatus({ ...base, canEnter: true, closed: { reason: 'maintenance' } }))).toBeNull();
  });

  it('closed before launch without a reason: opening soon, until the opening time', () => {
    const closed = closedState(parseLaunchStatus(base));
    expect(closed).toEqual({ reason: 'coming_soon', messageTh: null, messageEn: null, until: base.opensAt });
    expect(closedBoard(closed!, 'en')).toEqual({
      title: 'Opening soon',
      message: 'Thank you for waiting. See you in the flower village.',
      until: 'Opens again: 5 March 2026 at 10:00 (Thailand time)',
    });
    const thai = closedBoard(closed!, 'th');
    expect(thai.title).toBe('เตรียมเปิดให้บริการเร็วๆ นี้');
    expect(thai.until).toMatch(/^เปิดอีกครั้ง: 5 มีนาคม 2569.*10:00 น\.$/);
    // the next ask comes 1.5 s after the opening time
    expect(pollAfterUntil(closed, Date.parse(base.serverNow))).toBe(Date.parse(base.opensAt) - Date.parse(base.serverNow) + 1500);
  });

  it('an open game closed by the server shows its reason and its own message in the chosen language', () => {
    const closed = closedState(parseLaunchStatus({ ...base, isOpen: true, closed: { reason: 'maintenance', messageTh: 'ปิดซ่อมสะพาน' } }))!;
    expect(closedBoard(closed, 'en')).toEqual({ title: 'Under maintenance', message: 'ปิดซ่อมสะพาน', until: null });
    const other = closedState(parseLaunchStatus({ ...base, isOpen: true, closed: { reason: 'storm' } }))!;
    expect(closedBoard(other, 'th')).toEqual({ title: 'ปิดให้บริการชั่วคราว', message: 'ขออภัยในความไม่สะดวก', until: null });
    // without a closing reason an open game that refuses entry has no opening time to wait for
    expect(closedState(parseLaunchStatus({ ...base, isOpen: true }))?.until).toBeNull();
  });

  it('asks again after the opening time only when it is ahead and a timer can hold it', () => {
    const now = Date.parse('2026-03-01T00:00:00Z');
    const at = (until: string) => ({ reason: 'coming_soon', messageTh: null, messageEn: null, until });
    expect(pollAfterUntil(at('2026-02-28T00:00:00Z'), now)).toBeNull();
    expect(pollAfterUntil(at('2027-03-01T00:00:00Z'), now)).toBeNull();
    expect(pollAfterUntil(at('not a date'), now)).toBeNull();
    expect(pollAfterUntil(at('2026-03-01T00:01:00Z'), now)).toBe(61_500);
  });

  it('staff entering a closed game are told so', () => {
    expect(enteringAsStaff(parseLaunchStatus({ ...base, canEnter: true, closed: { reason: 'maintenance' } }))).toBe(true);
    expect(enteringAsStaff(parseLaunchStatus({ ...base, canEnter: true }))).toBe(false);
  });
});
