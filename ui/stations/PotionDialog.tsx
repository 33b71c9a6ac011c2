// A growth potion on the plot the player picked: the crop, the days it has left, what the potion takes here
// and what is left after, with a warning when the crop's last day holds it back. Cancelling keeps the potion.
import { useState } from 'preact/hooks';
import { text, t } from '../../common/text';
import { partialWarning, potionRefusalMessage, previewGrowthPotion } from '../../model/farming/growthPotion';
import type { PlotStore } from '../../model/farming/PlotStore';
import { itemName } from '../../model/rules/itemNames';
import { useServices } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';

export const POTION_TEXTS = {
  crop: text('พืช', 'Crop'),
  left: text('เหลืออีก', 'Days left'),
  potion: text('ยาลดได้', 'The potion takes'),
  actual: text('ครั้งนี้ลดได้', 'Taken here'),
  after: text('เหลือหลังใช้', 'Left after'),
  days: text('วัน', 'days'),
  use: text('ใช้ยา', 'Use the potion'),
  cancel: text('ยกเลิก', 'Cancel'),
} as const;

export function PotionDialog({ plots, potion, plot }: { plots: PlotStore; potion: string; plot: { x: number; y: number } }) {
  const { ui, farm, sound } = useServices();
  useStore(plots);
  const [busy, setBusy] = useState(false);
  const preview = previewGrowthPotion(plots, plot.x, plot.y, potion);
  const close = () => ui.setPotion(null);
  if (typeof preview === 'string') return null;
  const use = async () => {
    if (!farm || busy) return;
    setBusy(true);
    const answer = await farm.potion.use(plot.x, plot.y, potion).catch(() => ({ ok: false as const, reason: 'failed' }));
    setBusy(false);
    close();
    if (answer.ok) return;
    sound.play('refuse');
    ui.showToast(potionRefusalMessage(answer.reason));
  };
  const row = (label: typeof POTION_TEXTS.crop, value: string, id: string) => (
    <li data-testid={`potion-${id}`}>
      <span>{t(label)}</span>
      <b>{value}</b>
    </li>
  );
  const days = (n: number) => `${n} ${t(POTION_TEXTS.days)}`;
  return (
    <DialogFrame title={t(itemName(potion))} onClose={close} width={30} beside={<ItemIcon itemId={potion} size={32} />} testId="potion-dialog">
      <ul class="station-needs potion-rows">
        {row(POTION_TEXTS.crop, t(preview.crop.label), 'crop')}
        {row(POTION_TEXTS.left, days(preview.remaining), 'left')}
        {row(POTION_TEXTS.potion, days(preview.potionDays), 'days')}
        {row(POTION_TEXTS.actual, days(preview.actual), 'actual')}
        {row(POTION_TEXTS.after, days(preview.after), 'after')}
      </ul>
      {preview.partial && <p class="station-lock">{t(partialWarning(preview.potionDays, preview.actual))}</p>}
      <div class="bag-actions">
        <button class="wood-button primary" data-testid="potion-use" disabled={busy || !farm} onClick={() => void use()}>
          {t(POTION_TEXTS.use)}
        </button>
        <button class="wood-button" data-testid="potion-cancel" onClick={close}>
          {t(POTION_TEXTS.cancel)}
        </button>
      </div>
    </DialogFrame>
  );
}
