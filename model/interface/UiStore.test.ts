import { describe, expect, it, vi } from 'vitest';
import { text } from '../../common/text';
import { UiStore } from './UiStore';

const speech = { speaker: 'May', lines: [text('สวัสดี', 'Hello')] };

describe('interface flags', () => {
  it('closes one thing at a time, topmost first, then answers false', () => {
    const ui = new UiStore();
    ui.toggleInventory();
    ui.setSettingsOpen(true);
    expect(ui.getSnapshot().isSettingsOpen).toBe(true);
    expect(ui.getSnapshot().isInventoryOpen).toBe(true);
    expect([ui.closeTopmost(), ui.getSnapshot().isSettingsOpen, ui.getSnapshot().isInventoryOpen]).toEqual([true, false, true]);
    expect([ui.closeTopmost(), ui.getSnapshot().isInventoryOpen]).toEqual([true, false]);
    expect(ui.closeTopmost()).toBe(false);
  });

  it('the wardrobe and the clothing shop pause the world and Escape closes them before a speech', () => {
    const ui = new UiStore();
    ui.openDialog(speech);
    ui.setWardrobeOpen(true);
    expect(ui.isModal()).toBe(true);
    expect([ui.closeTopmost(), ui.getSnapshot().isWardrobeOpen, ui.getSnapshot().activeDialog !== null]).toEqual([true, false, true]);
    ui.setClothingShop('hat');
    expect([ui.closeTopmost(), ui.getSnapshot().clothingShop, ui.getSnapshot().activeDialog !== null]).toEqual([true, null, true]);
    ui.closeDialog();
    expect(ui.isModal()).toBe(false);
  });

  it('skills, crafting, a speech, the fridge and the bag close in that order; a waiting profession choice is not closed but pauses', () => {
    const ui = new UiStore();
    ui.toggleInventory();
    ui.openStation({ kind: 'fridge' });
    expect(ui.getSnapshot().isInventoryOpen).toBe(false);
    ui.toggleInventory();
    expect(ui.getSnapshot().isInventoryOpen).toBe(false);
    ui.openDialog({ ...speech, choices: [{ label: text('คราฟต์', 'Craft'), action: { type: 'openCrafting' } }] });
    expect(ui.getSnapshot().station).toBeNull();
    ui.openStation({ kind: 'fridge' });
    ui.runDialogAction({ type: 'openCrafting' });
    expect(ui.getSnapshot().station).toEqual({ kind: 'crafting', station: 'table' });
    ui.openDialog(speech);
    ui.setSkillsOpen(true);
    const closed = () => {
      ui.closeTopmost();
      const s = ui.getSnapshot();
      return [s.isSkillsOpen, s.station?.kind ?? null, s.activeDialog !== null];
    };
    expect([closed(), closed(), closed()]).toEqual([
      [false, 'crafting', true],
      [false, null, true],
      [false, null, false],
    ]);
    ui.setChoosingProfession(true);
    expect([ui.closeTopmost(), ui.isModal()]).toEqual([false, true]);
  });

  it('a growth potion aims without pausing, pauses once a plot waits for confirmation, and a speech or Escape ends it', () => {
    const ui = new UiStore();
    ui.toggleInventory();
    ui.setPotion({ id: 'growth_potion_1', plot: null });
    expect([ui.getSnapshot().isInventoryOpen, ui.isModal()]).toEqual([false, false]);
    ui.setPotion({ id: 'growth_potion_1', plot: { x: 2, y: 3 } });
    expect(ui.isModal()).toBe(true);
    expect([ui.closeTopmost(), ui.getSnapshot().potion]).toEqual([true, null]);
    ui.setPotion({ id: 'growth_potion_1', plot: null });
    ui.openDialog(speech);
    expect(ui.getSnapshot().potion).toBeNull();
  });

  it('a speech closes the bag and lets go of the stick; the bag cannot open over a speech', () => {
    const ui = new UiStore();
    ui.toggleInventory();
    ui.setVirtualInput(1, 0);
    ui.openDialog(speech);
    expect(ui.getSnapshot()).toMatchObject({ isInventoryOpen: false, virtualInput: { x: 0, y: 0 } });
    ui.toggleInventory();
    expect(ui.getSnapshot().isInventoryOpen).toBe(false);
  });

  it('a newer toast replaces the older one and an old dismissal leaves it alone', () => {
    const ui = new UiStore();
    const first = ui.showToast('one');
    const second = ui.showToast('two');
    ui.dismissToast(first);
    expect(ui.getSnapshot().toast).toEqual({ id: second, message: 'two' });
    ui.dismissToast(second);
    expect(ui.getSnapshot().toast).toBeNull();
  });

  it('the sleep choice closes the speech and counts a sleep request', () => {
    const ui = new UiStore();
    ui.openDialog(speech);
    ui.runDialogAction({ type: 'sleep' });
    expect(ui.getSnapshot()).toMatchObject({ activeDialog: null, sleepSeq: 1 });
  });

  it('does not notify when nothing changes', () => {
    const ui = new UiStore();
    const spy = vi.fn();
    ui.subscribe(spy);
    ui.setVirtualInput(0, 0);
    ui.setSettingsOpen(false);
    ui.closeDialog();
    expect(spy).not.toHaveBeenCalled();
  });
});
