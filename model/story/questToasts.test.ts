import { describe, expect, it } from 'vitest';
import { text } from '../../common/text';
import { QUEST_TOAST_MS, QuestToasts, type QuestToast } from './questToasts';

/** A timer the test moves by hand. */
function handTimer() {
  let pending: { run: () => void; ms: number } | null = null;
  return {
    timer: { set: (run: () => void, ms: number) => (pending = { run, ms }), clear: () => (pending = null) },
    tick() {
      const p = pending;
      pending = null;
      expect(p?.ms).toBe(QUEST_TOAST_MS);
      p?.run();
    },
  };
}

const toast = (quest: string, kind: QuestToast['kind'], en: string): QuestToast => ({ quest, kind, message: text(en, en) });

describe('quest toasts', () => {
  it.each([
    {
      name: 'one at a time, in order',
      pushed: [toast('a', 'objective', 'one'), toast('b', 'started', 'two'), toast('b', 'objective', 'three')],
      shown: ['one', 'two', 'three'],
    },
    {
      name: "a completion drops its own quest's waiting objectives, not another quest's",
      pushed: [toast('a', 'objective', 'first'), toast('a', 'objective', 'second'), toast('b', 'objective', 'other'), toast('a', 'completed', 'done')],
      shown: ['first', 'other', 'done'],
    },
  ])('$name', ({ pushed, shown }) => {
    const seen: string[] = [];
    const hand = handTimer();
    const toasts = new QuestToasts((m) => seen.push(m.en), hand.timer);
    for (const t of pushed) toasts.push(t);
    expect(seen).toEqual([shown[0]]);
    for (let i = 1; i < shown.length + 1; i++) hand.tick();
    expect(seen).toEqual(shown);
    // the queue ran dry: the next toast shows at once
    toasts.push(toast('c', 'started', 'later'));
    expect(seen.at(-1)).toBe('later');
  });
});
