import { describe, expect, it, vi } from 'vitest';
import { text } from '../../common/text';
import { followRequests } from './requests';
import { UiStore, type SpeechAction } from './UiStore';

const choose = (ui: UiStore, action: SpeechAction) => {
  ui.openDialog({ speaker: 'Lily', lines: [text('เลือกเลย', 'Pick one')], choices: [{ label: text('ตกลง', 'OK'), action }] });
  ui.runDialogAction(action);
};

describe('following the requests of speech choices', () => {
  it('answers each new request of its kind once, not the one made before, not other kinds', () => {
    const ui = new UiStore();
    choose(ui, { type: 'mine', op: 'enter' });
    const answer = vi.fn();
    const stop = followRequests(ui, 'mine', answer);
    choose(ui, { type: 'story', op: 'welcome' });
    choose(ui, { type: 'mine', op: 'floor', floor: 3 });
    // other changes of the interface do not repeat the last request
    ui.showToast(text('สวัสดี', 'Hello'));
    ui.toggleInventory();
    choose(ui, { type: 'mine', op: 'floor', floor: 3 });
    expect(answer.mock.calls).toEqual([[{ type: 'mine', op: 'floor', floor: 3 }], [{ type: 'mine', op: 'floor', floor: 3 }]]);
    stop();
    choose(ui, { type: 'mine', op: 'surface' });
    expect(answer).toHaveBeenCalledTimes(2);
  });

  it('a request of another kind in between does not hide the next one of its kind', () => {
    const ui = new UiStore();
    const opened: Array<string | undefined> = [];
    followRequests(ui, 'openShop', (r) => opened.push(r.shop));
    choose(ui, { type: 'openShop', shop: 'tools' });
    choose(ui, { type: 'npc', npc: 'lily', op: 'gift' });
    choose(ui, { type: 'openShop' });
    expect(opened).toEqual(['tools', undefined]);
  });
});
