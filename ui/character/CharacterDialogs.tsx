// The wardrobe and the clothing shop over the world, and the C key that opens or closes the wardrobe
// (not while typing, not over another window).
import './character.css';
import { useEffect } from 'preact/hooks';
import { canOpenWardrobe } from '../../model/character/wardrobe';
import { useServices } from '../context';
import { useStore } from '../useStore';
import { ClothingShopDialog } from './ClothingShopDialog';
import { WardrobeDialog } from './WardrobeDialog';

const isField = (el: EventTarget | null): boolean =>
  el instanceof HTMLElement && (el.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(el.tagName));

export function CharacterDialogs() {
  const { ui } = useServices();
  const state = useStore(ui);

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.repeat || e.ctrlKey || e.altKey || e.metaKey || e.key.toLowerCase() !== 'c' || isField(e.target)) return;
      const now = ui.getSnapshot();
      if (now.isCreatingCharacter) return;
      if (now.isWardrobeOpen) ui.setWardrobeOpen(false);
      else if (!ui.isModal()) {
        const refusal = canOpenWardrobe(false);
        if (refusal) ui.showToast(refusal);
        else ui.setWardrobeOpen(true);
      } else return;
      e.preventDefault();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  return (
    <>
      {state.isWardrobeOpen && <WardrobeDialog />}
      {state.clothingShop && <ClothingShopDialog category={state.clothingShop} />}
    </>
  );
}
