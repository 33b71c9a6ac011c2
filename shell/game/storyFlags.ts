// The story's flags until the quest store plugs into the farm: read from and added to the farm's saved story
// section ({v: 1, flags: [...]}, the quest store's own saved form), so a flag set now (the cooking lesson, a
// place seen) is saved with the farm and read by the quest store when it arrives.
import { isRecord } from '../../common/container';
import type { FarmManager } from '../../model/farm/FarmManager';

export interface FlagPort {
  has(flag: string): boolean;
  set(flag: string): void;
}

const flagsOf = (saved: unknown): string[] =>
  isRecord(saved) && Array.isArray(saved.flags) ? saved.flags.filter((flag): flag is string => typeof flag === 'string') : [];

export function storySectionFlags(farm: Pick<FarmManager, 'sections'>): FlagPort {
  return {
    has: (flag) => flagsOf(farm.sections.serialize('story')).includes(flag),
    set: (flag) => {
      const saved = farm.sections.serialize('story');
      const flags = flagsOf(saved);
      if (flags.includes(flag)) return;
      farm.sections.store('story', { ...(isRecord(saved) ? saved : {}), v: 1, flags: [...flags, flag] });
    },
  };
}
