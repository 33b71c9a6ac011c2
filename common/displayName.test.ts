import { describe, expect, it } from 'vitest';
import { displayNameShapeOk } from './displayName';

describe('display name shape', () => {
  it.each([
    ['Mali', true],
    ['เบนจามินจัง', true],
    ['ฟ้าใส🌾', true],
    ['José-Ñu', true],
    ['Ben ข้าว', true],
    ['B', false],
    ['x'.repeat(17), false],
    ['Ma\u200bli', false], // zero-width space
    ['Mali\u200d', false], // zero-width joiner
    ['\u200eMali', false], // left-to-right mark
    ['Ma\u202eil', false], // right-to-left override
    ['Ma\u2067li', false], // right-to-left isolate
    ['Ma\u2060li', false], // word joiner
    ['\ufeffMali', false], // byte-order mark
    ['Ma\u00adli', false], // soft hyphen
    ['Mali\u{e0041}', false], // tag character
    ['Ma\tli', false],
    ['Ma\u0085li', false], // C1 control
    ['Ma\u0000li', false],
  ])('%j → %s', (name, ok) => {
    expect(displayNameShapeOk(name)).toBe(ok);
  });
});
