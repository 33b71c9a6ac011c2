import { describe, expect, it } from 'vitest';
import { fnv1a32, fnv1a32Mixed, hash31, hashNumbers, hashParts, mulberry32, mulberry32Hash, unitFraction } from './hash';

// Golden vectors: computed independently of this code. Every client must agree on them; never change them.
describe('hash golden vectors', () => {
  it.each([
    ['', 2166136261],
    ['a', 3826002220],
    ['foobar', 3214735720],
    ['quillowmeade-fog', 125312387],
    ['ข้าว', 3992105114], // UTF-8 bytes
  ])('fnv1a32(%j) = %i', (input, expected) => {
    expect(fnv1a32(input)).toBe(expected);
  });

  it('the mixed FNV used for breeding outcomes', () => {
    expect(fnv1a32Mixed('job_1:12')).toBe(164937471);
  });

  it('multi-part hashes separate their parts', () => {
    expect(hashParts(12345, 'floor', 3)).toBe(3130056928);
    expect(hashParts('ab', 'c')).toBe(2998976481);
    expect(hashParts('a', 'bc')).toBe(46246539);
  });

  it('number folding and the ×31 text hash', () => {
    expect(hashNumbers(42, 3, 81)).toBe(612164125);
    expect(hashNumbers(7, 126)).toBe(2355884188);
    expect(hash31('rock_12')).toBe(1368749371);
    expect(hash31('hello')).toBe(99162322);
  });

  it('mulberry32 sequences', () => {
    const one = mulberry32(1);
    expect([one.next(), one.next(), one.next()]).toEqual([0.6270739405881613, 0.002735721180215478, 0.5274470399599522]);
    const zero = mulberry32(0);
    expect([zero.next(), zero.next()]).toEqual([0.26642920868471265, 0.0003297457005828619]);
    expect(mulberry32(-5).next()).toBe(0.48384718922898173);
    // A text seed goes through FNV-1a.
    const fog = mulberry32('quillowmeade-fog');
    expect([fog.next(), fog.next()]).toEqual([0.6199850612320006, 0.29032488935627043]);
  });

  it('the one-step mulberry hash used for weather rolls', () => {
    expect(mulberry32Hash(30 * 7919 + 5)).toBe(0.10485921264626086);
    expect(mulberry32Hash(1)).toBe(mulberry32(1).next());
  });

  it('unit fractions stay in [0, 1)', () => {
    expect(unitFraction(0)).toBe(0);
    expect(unitFraction(0xffffffff)).toBeLessThan(1);
  });
});

describe('generator draws', () => {
  it('int, chance, pick, shuffle and weighted follow the documented formulas', () => {
    const reference = mulberry32(1);
    const draws = [reference.next(), reference.next(), reference.next(), reference.next()];
    const r = mulberry32(1);
    expect(r.int(3, 7)).toBe(3 + Math.floor(draws[0]! * 5));
    expect(r.chance(0.5)).toBe(draws[1]! < 0.5);
    expect(r.pick(['a', 'b', 'c'])).toBe(['a', 'b', 'c'][Math.floor(draws[2]! * 3)]);
    expect(r.weighted([{ weight: 1, value: 'x' }, { weight: -4, value: 'never' }, { weight: 3, value: 'y' }])).toBe(
      draws[3]! * 4 <= 1 ? 'x' : 'y',
    );
  });

  it('shuffle is a permutation and is the same for the same seed', () => {
    const a = mulberry32(99).shuffle([1, 2, 3, 4, 5, 6]);
    const b = mulberry32(99).shuffle([1, 2, 3, 4, 5, 6]);
    expect(a).toEqual(b);
    expect([...a].sort()).toEqual([1, 2, 3, 4, 5, 6]);
  });

  it('empty lists draw nothing', () => {
    const r = mulberry32(5);
    expect(r.pick([])).toBeUndefined();
    expect(r.weighted([])).toBeUndefined();
    expect(r.next()).toBe(mulberry32(5).next());
  });
});
