import { describe, expect, it, vi } from 'vitest';
import { SectionRegistry } from '../../model/farm/progression';
import { storySectionFlags } from './storyFlags';

describe('story flags kept in the farm story section', () => {
  it('adds a flag once, keeps what else the section holds and marks the farm for saving', () => {
    const markDirty = vi.fn();
    const sections = new SectionRegistry(markDirty);
    sections.load('story', { v: 1, flags: ['lily_intro'], quests: { q: { status: 'done' } } });
    const flags = storySectionFlags({ sections });
    expect([flags.has('lily_intro'), flags.has('cooking_taught')]).toEqual([true, false]);
    flags.set('cooking_taught');
    flags.set('cooking_taught');
    expect(flags.has('cooking_taught')).toBe(true);
    expect(markDirty).toHaveBeenCalledTimes(1);
    expect(sections.serialize('story')).toEqual({ v: 1, flags: ['lily_intro', 'cooking_taught'], quests: { q: { status: 'done' } } });
  });

  it('reads an empty or unreadable section as no flags', () => {
    for (const saved of [undefined, {}, { flags: 'x' }, { flags: [1, 'a'] }]) {
      const sections = new SectionRegistry(() => {});
      sections.load('story', saved);
      const flags = storySectionFlags({ sections });
      expect(flags.has('x')).toBe(false);
    }
  });
});
