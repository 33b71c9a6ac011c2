import { describe, expect, it } from 'vitest';
import { formatSize } from './size';

describe('formatSize', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1536, '1.5 KB'],
    [99.94 * 1024, '99.9 KB'],
    [99.96 * 1024, '100 KB'],
    [150 * 1024, '150 KB'],
    [1023.7 * 1024, '1.0 MB'],
    [5 * 1024 ** 2, '5.0 MB'],
    [3.25 * 1024 ** 3, '3.3 GB'],
    [2048 * 1024 ** 3, '2048 GB'],
    [-5, '0 B'],
    [Number.NaN, '0 B'],
  ])('%d bytes shows as %s', (bytes, shown) => {
    expect(formatSize(bytes)).toBe(shown);
  });
});
