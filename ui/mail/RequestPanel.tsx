// A request letter's ask: what is wanted and how many (with how many the bag holds), the reward, the days
// left, and the Deliver button; a request that is over shows why instead.
import { text, t } from '../../common/text';
import { countInBag } from '../../model/inventory/bag';
import { itemById } from '../../model/items/catalogue';
import type { MailService } from '../../model/mail/MailService';
import type { RequestStore } from '../../model/requests/RequestStore';
import { restrictionText } from '../../model/requests/submit';
import { useServices } from '../context';
import { ItemIcon } from '../hud/ItemIcon';
import { useStore } from '../useStore';

export const REQUEST_PANEL_TEXTS = {
  wanted: text('ต้องการ', 'Wanted'),
  anyOf: text('ชนิดไหนก็ได้ รวมกัน', 'any mix of these'),
  held: text('มีอยู่', 'You have'),
  reward: text('รางวัล', 'Reward'),
  deliver: text('ส่งของ', 'Deliver'),
  lastDay: text('วันนี้วันสุดท้าย', 'Last day today'),
  daysLeft: (n: number) => text(`เหลืออีก ${n} วัน`, `${n} days left`),
  delivered: text('ส่งของแล้ว', 'Delivered'),
  expired: text('หมดอายุแล้ว', 'Expired'),
} as const;

export function RequestPanel({ mail, store, id }: { mail: MailService; store: RequestStore; id: string }) {
  const { game, sound } = useServices();
  const { day, requests } = useStore(store);
  const { inventory } = useStore(game);
  const request = requests.find((r) => r.id === id);
  if (!request) return null;
  const held = request.items.reduce((sum, item) => sum + countInBag(inventory, item), 0);
  const left = request.expiresDay === null ? null : request.expiresDay - day + 1;
  const deliver = () => {
    sound.play('click');
    mail.deliverRequest(id);
  };
  return (
    <section class={`mail-request ${request.status}`} data-testid="mail-request" data-status={request.status}>
      <h4>
        {t(REQUEST_PANEL_TEXTS.wanted)} ×{request.quantity}
        {request.items.length > 1 && <small> · {t(REQUEST_PANEL_TEXTS.anyOf)}</small>}
      </h4>
      <ul class="mail-request-items">
        {request.items.map((item) => (
          <li key={item}>
            <ItemIcon itemId={item} size={28} /> {itemById(item)?.name ?? item}
          </li>
        ))}
      </ul>
      <p class="mail-request-line">
        {/* what the bag holds matters only while it can still be delivered */}
        <span data-testid="mail-request-held">{request.status === 'active' && `${t(REQUEST_PANEL_TEXTS.held)} ${Math.min(held, 9999)}/${request.quantity}`}</span>
        <span>
          {t(REQUEST_PANEL_TEXTS.reward)} <span class="coin">●</span> <b data-testid="mail-request-reward">{request.reward.toLocaleString()}G</b>
        </span>
      </p>
      {request.status === 'active' && (
        <>
          {left !== null && <p class="mail-request-days">⏳ {t(left <= 1 ? REQUEST_PANEL_TEXTS.lastDay : REQUEST_PANEL_TEXTS.daysLeft(left))}</p>}
          <button class="wood-button" data-testid="mail-deliver" onClick={deliver}>
            {t(REQUEST_PANEL_TEXTS.deliver)}
          </button>
        </>
      )}
      {request.status === 'completed' && <p class="mail-request-over">✔ {t(REQUEST_PANEL_TEXTS.delivered)}</p>}
      {request.status === 'expired' && <p class="mail-request-over">⌛ {t(REQUEST_PANEL_TEXTS.expired)}</p>}
      {request.status === 'restricted' && <p class="mail-request-over">⚠ {t(restrictionText(request.restricted) ?? REQUEST_PANEL_TEXTS.expired)}</p>}
    </section>
  );
}
