import { describe, expect, it } from 'vitest';
import { isUuid, randomUuid } from './uuid';

describe('randomUuid', () => {
  it('uses the platform when it can', () => {
    expect(randomUuid({ randomUUID: () => '11111111-2222-4333-8444-555555555555' })).toBe('11111111-2222-4333-8444-555555555555');
    expect(isUuid(randomUuid())).toBe(true);
  });

  it.each([
    ['random bytes', { getRandomValues: (bytes: Uint8Array) => bytes.fill(0xff) }, 'ffffffff-ffff-4fff-bfff-ffffffffffff'],
    ['zero bytes', { getRandomValues: (bytes: Uint8Array) => bytes.fill(0) }, '00000000-0000-4000-8000-000000000000'],
  ])('builds a version-4 id from %s', (_label, source, expected) => {
    expect(randomUuid(source)).toBe(expected);
  });

  it('falls back to Math.random without any crypto and stays distinct', () => {
    const ids = new Set(Array.from({ length: 50 }, () => randomUuid({})));
    expect(ids.size).toBe(50);
    for (const id of ids) expect(isUuid(id) && id[14] === '4').toBe(true);
  });
});
