// A row of tabs: the bag's kinds, the wardrobe's and the clothing shop's categories, the creator's slots.
// Each tab's test id is `<testId>-<id>`; the chosen one is marked `on` and `aria-selected`.
import { t, type Text } from '../../common/text';

export interface TabStripProps<K extends string> {
  tabs: ReadonlyArray<{ id: K; label: Text }>;
  selected: K | null;
  onSelect(id: K): void;
  /** The strip's class (its layout); every tab also has the shared `tab` class. */
  class: string;
  testId: string;
}

export function TabStrip<K extends string>({ tabs, selected, onSelect, class: className, testId }: TabStripProps<K>) {
  return (
    <div class={className} role="tablist">
      {tabs.map((tab) => (
        <button
          key={tab.id}
          role="tab"
          class={`tab ${selected === tab.id ? 'on' : ''}`}
          aria-selected={selected === tab.id}
          data-testid={`${testId}-${tab.id}`}
          onClick={() => onSelect(tab.id)}
        >
          {t(tab.label)}
        </button>
      ))}
    </div>
  );
}
