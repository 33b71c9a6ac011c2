// How many to make: fewer, the number (a press makes it the most), more, and the most the bag allows.
import { t, type Text } from '../../common/text';
import { STOVE_TEXTS } from '../../model/crafting/stove';

export interface CountChooserProps {
  value: number;
  most: number;
  disabled: boolean;
  onChange(count: number): void;
  upTo: Text;
  tapHint: Text;
  testId: string;
}

export function CountChooser({ value, most, disabled, onChange, upTo, tapHint, testId }: CountChooserProps) {
  const off = disabled || most < 1;
  return (
    <div class="count-chooser">
      <button class="count-step" data-testid={`${testId}-fewer`} aria-label={t(STOVE_TEXTS.fewer)} disabled={off || value <= 1} onClick={() => onChange(value - 1)}>
        −
      </button>
      <button class="count-value" data-testid={`${testId}-value`} title={t(tapHint)} aria-label={t(tapHint)} disabled={off} onClick={() => onChange(most)}>
        {value}
      </button>
      <button class="count-step" data-testid={`${testId}-more`} aria-label={t(STOVE_TEXTS.more)} disabled={off || value >= most} onClick={() => onChange(value + 1)}>
        +
      </button>
      <small class="muted">{t(upTo)}</small>
    </div>
  );
}
