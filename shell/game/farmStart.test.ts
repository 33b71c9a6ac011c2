import { describe, expect, it } from 'vitest';
import { farmStartFor } from './farmStart';

describe('which farm the game view starts', () => {
  it.each([
    { kind: 'guest', backend: true, start: 'online' },
    { kind: 'member', backend: true, start: 'online' },
    { kind: 'offline', backend: false, start: 'device' },
    { kind: 'none', backend: true, start: 'device' },
    { kind: 'none', backend: false, start: 'device' },
  ] as const)('$kind with a backend: $backend → $start', ({ kind, backend, start }) => {
    expect(farmStartFor({ kind }, backend)).toBe(start);
  });
});
