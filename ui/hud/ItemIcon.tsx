// An item's picture, or its emoji when it has none or the picture fails to load.
import { useState } from 'preact/hooks';
import { itemById } from '../../model/items/catalogue';

export function ItemIcon({ itemId, size = 32 }: { itemId: string; size?: number }) {
  const item = itemById(itemId);
  const [failed, setFailed] = useState(false);
  if (!item) return <span class="item-emoji">?</span>;
  if (!item.sprite || failed)
    return (
      <span class="item-emoji" style={{ fontSize: `${size * 0.7}px` }}>
        {item.icon}
      </span>
    );
  return <img class="item-icon" src={item.sprite} alt={item.name} width={size} height={size} draggable={false} onError={() => setFailed(true)} />;
}
