// The farm's save status in the HUD: a small line under the energy bar (connecting, saved, saving, waiting,
// retrying, offline) and, while the server cannot be reached under the server economy or the farm is stuck
// after refused saves, the blocking notice over the game (the stuck one offers a reload).
import './syncIndicator.css';
import { text, t, type Text } from '../../common/text';
import type { ReadableStore } from '../../common/store';
import { useServices, type SaveStatus } from '../context';
import { useStore } from '../useStore';

export const SYNC_INDICATOR_TEXTS = {
  connecting: text('กำลังเชื่อมต่อ…', 'Connecting…'),
  saved: text('บันทึกแล้ว', 'Saved'),
  saving: text('กำลังบันทึก…', 'Saving…'),
  unsaved: text('รอบันทึก', 'Not saved yet'),
  retrying: text('บันทึกไม่สำเร็จ กำลังลองใหม่', 'Save failed, trying again'),
  offline: text('ออฟไลน์', 'Offline'),
};

/** What hovering the status says: the state in a player's words (the developer detail stays in `data-detail`). */
export const SYNC_TOOLTIP_TEXTS: Record<keyof typeof SYNC_INDICATOR_TEXTS, Text> = {
  connecting: text('กำลังเชื่อมต่อเซิร์ฟเวอร์เพื่อโหลดฟาร์มของคุณ', 'Connecting to the server to load your farm.'),
  saved: text('ฟาร์มของคุณบันทึกไว้บนเซิร์ฟเวอร์แล้ว', 'Your farm is saved on the server.'),
  saving: text('กำลังบันทึกฟาร์มของคุณไปยังเซิร์ฟเวอร์', 'Saving your farm to the server.'),
  unsaved: text('การเปลี่ยนแปลงล่าสุดจะบันทึกในอีกสักครู่', 'Your latest changes will be saved in a moment.'),
  retrying: text('บันทึกครั้งล่าสุดไม่สำเร็จ เกมจะลองใหม่ให้เอง', 'The last save did not go through. The game will try again by itself.'),
  offline: text('เล่นแบบออฟไลน์ ฟาร์มของคุณบันทึกไว้ในเครื่องนี้', 'Playing offline. Your farm is saved on this device.'),
};

/** The blocking notices: the server is out of reach, or the farm cannot be synced at all. */
export const OVERLAY_TEXTS = {
  disconnected: {
    title: text('ขาดการเชื่อมต่อกับเซิร์ฟเวอร์', 'Disconnected from server'),
    body: text(
      'กำลังเชื่อมต่อใหม่… เกมจะหยุดรอจนกว่าจะบันทึกข้อมูลกับเซิร์ฟเวอร์ได้ เพื่อไม่ให้ทองและไอเทมของคุณสูญหาย',
      'Reconnecting… The game will pause until it can save to the server so your gold and items are safe.',
    ),
  },
  stuck: {
    title: text('ข้อมูลไม่ตรงกับเซิร์ฟเวอร์', 'Your data differs from the server'),
    body: text(
      'ข้อมูลในเครื่องไม่ตรงกับเซิร์ฟเวอร์ กรุณารีเฟรชหน้าเกม หากยังเป็นอยู่โปรดแจ้งผู้ดูแล',
      'Unable to sync your farm. Reload to fetch the latest data from the server.',
    ),
    reload: text('รีเฟรช', 'Reload'),
  },
};

const SYMBOL: Record<string, string> = { connecting: '…', saved: '✓', saving: '↻', unsaved: '•', retrying: '!', offline: '⌂' };

/** The word for a status: the connection while not online, else the save state. */
export function syncLabel(status: Pick<SaveStatus, 'mode' | 'save'>): keyof typeof SYNC_INDICATOR_TEXTS {
  if (status.mode === 'connecting') return 'connecting';
  if (status.mode === 'offline') return 'offline';
  return status.save === 'local' ? 'offline' : status.save;
}

function Indicator({ store }: { store: ReadableStore<SaveStatus> }) {
  const status = useStore(store);
  const label = syncLabel(status);
  return (
    <>
      <div class={`sync-status ${label}`} data-testid="hud-sync" data-state={label} data-detail={status.detail ?? undefined} title={t(SYNC_TOOLTIP_TEXTS[label])}>
        <span class="sync-symbol">{SYMBOL[label]}</span> {t(SYNC_INDICATOR_TEXTS[label])}
      </div>
      {status.overlay && <SyncOverlay overlay={status.overlay} />}
    </>
  );
}

/** Blocks the game: the server is out of reach (it clears by itself) or the farm is stuck (reload). */
function SyncOverlay({ overlay }: { overlay: NonNullable<SaveStatus['overlay']> }) {
  const texts = OVERLAY_TEXTS[overlay];
  return (
    <div class="sync-overlay" data-testid={`sync-overlay-${overlay}`} role="alertdialog" aria-modal="true">
      <div class="board sync-overlay-card">
        <h2>{t(texts.title)}</h2>
        <p>{t(texts.body)}</p>
        {overlay === 'stuck' && (
          <button class="wood-button" data-testid="sync-reload" onClick={() => location.reload()}>
            {t(OVERLAY_TEXTS.stuck.reload)}
          </button>
        )}
      </div>
    </div>
  );
}

/** Shown only when the game view hands over the farm's save status. */
export function SyncIndicator() {
  const { sync } = useServices();
  return sync ? <Indicator store={sync} /> : null;
}
