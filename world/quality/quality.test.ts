import { describe, expect, it } from 'vitest';
import { chooseQualityLevel, frequencyAt, type DeviceHints } from './quality';

describe('the graphics level', () => {
  it.each<[string, unknown, unknown, DeviceHints, string]>([
    ['a fixed setting is that level', 'low', 'high', { cores: 16, memoryGb: 32 }, 'low'],
    ['auto takes the level remembered', 'auto', 'balanced', { cores: 16, memoryGb: 32 }, 'balanced'],
    ['a remembered word that is no level is ignored', 'auto', 'ultra', { cores: 16, memoryGb: 32 }, 'high'],
    ['data saving asks for low', 'auto', null, { saveData: true, cores: 16, memoryGb: 32 }, 'low'],
    ['two cores are low', 'auto', null, { cores: 2, memoryGb: 32 }, 'low'],
    ['two gigabytes are low', 'auto', null, { cores: 8, memoryGb: 2 }, 'low'],
    ['a touch screen is balanced', 'auto', null, { coarsePointer: true, cores: 8, memoryGb: 8 }, 'balanced'],
    ['four cores are balanced', 'auto', null, { cores: 4, memoryGb: 8 }, 'balanced'],
    ['a device that tells nothing counts as four and four', 'auto', null, {}, 'balanced'],
    ['a strong desktop is high', 'auto', null, { cores: 8, memoryGb: 8 }, 'high'],
  ])('%s', (_name, setting, remembered, device, expected) => {
    expect(chooseQualityLevel(setting, remembered, device)).toBe(expected);
  });

  it('thins particles by stretching the interval, never past twenty times', () => {
    expect([frequencyAt(12, 1), frequencyAt(12, 0.6), frequencyAt(12, 0.3), frequencyAt(12, 0)]).toEqual([12, 20, 40, 240]);
  });
});
