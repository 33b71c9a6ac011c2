// The character creator's panels over the game canvas: the creator scene draws the backdrop and says
// what to show; this mounts the interface for it in a layer of its own and takes it away again.
import '../../ui/character/character.css';
import { render } from 'preact';
import { CharacterCreator } from '../../ui/character/CharacterCreator';
import type { CreatorOverlay } from '../../world/scene/CharacterCreateScene';

export function creatorOverlay(host: HTMLElement): CreatorOverlay {
  let layer: HTMLElement | null = null;
  return {
    show(panels) {
      if (!layer) {
        layer = document.createElement('div');
        layer.className = 'creator-layer';
        layer.style.cssText = 'position:absolute;inset:0;';
        host.append(layer);
      }
      render(<CharacterCreator {...panels} />, layer);
    },
    close() {
      if (!layer) return;
      render(null, layer);
      layer.remove();
      layer = null;
    },
  };
}
