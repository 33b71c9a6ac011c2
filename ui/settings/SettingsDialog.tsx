// Settings: a list of sections on the left and the chosen section on the right. A language change and
// the return to the main menu first flush the farm's pending save, then reload the page.
import { useState } from 'preact/hooks';
import { getLanguage, setLanguage, text, t, type Language, type Text } from '../../common/text';
import type { Settings } from '../../model/gameState';
import { useServices, type SaveStatus } from '../context';
import { DialogFrame } from '../dialog/DialogFrame';
import { openLocalStorage } from '../../common/container';
import { changeLanguageAndReload, returnToMainMenu, type LeaveDeps } from '../state/leaveGame';
import { useStore } from '../useStore';
import { AccountCard } from '../account/AccountCard';
import { AccountPanel } from '../account/AccountPanel';
import { ReportDialog } from '../report/ReportDialog';
import type { ReportKind } from '../report/report';

export { IN_GAME_KEY } from '../state/leaveGame';

export const SETTINGS_TEXTS = {
  title: text('ตั้งค่า', 'Settings'),
  sections: {
    general: text('ทั่วไป', 'General'),
    gameplay: text('การเล่น', 'Gameplay'),
    sound: text('เสียง', 'Sound'),
    graphics: text('กราฟิก', 'Graphics'),
    language: text('ภาษา', 'Language'),
    account: text('บัญชี', 'Account'),
    report: text('แจ้งปัญหา', 'Report'),
    about: text('เกี่ยวกับ', 'About'),
  },
  reportBug: text('แจ้งปัญหา (บั๊ก)', 'Report a bug'),
  suggestion: text('ข้อเสนอแนะ', 'Suggestion'),
  platform: text('แพลตฟอร์ม', 'Platform'),
  thailand: text('ประเทศไทย - 01', 'Thailand - 01'),
  questArrow: text('ลูกศรนำทางภารกิจ', 'Quest navigation arrow'),
  touchControls: text('ปุ่มบนจอ', 'On-screen controls'),
  touchMove: text('การเดินด้วยการแตะ', 'Touch movement'),
  touchMoveHint: text('จอยบังคับเดินด้วยปุ่มบนจอ แตะเพื่อเดินให้ตัวละครเดินไปยังจุดที่แตะ', 'The joystick steers with an on-screen stick; tap to move walks to where you tap.'),
  auto: text('อัตโนมัติ', 'Auto'),
  on: text('เปิด', 'On'),
  off: text('ปิด', 'Off'),
  stick: text('จอยบังคับ', 'Joystick'),
  tap: text('แตะเพื่อเดิน', 'Tap to move'),
  both: text('ทั้งสองแบบ', 'Both'),
  keys: text('ปุ่มลัด', 'Keyboard'),
  sfx: text('เสียงเอฟเฟกต์', 'Sound effects'),
  music: text('เพลงประกอบเล่นที่หน้าเมนูหลัก เปิดหรือปิดได้ที่นั่น', 'Music plays on the title screen; turn it on or off there.'),
  quality: text('คุณภาพกราฟิก', 'Graphics quality'),
  qualityNames: { auto: text('อัตโนมัติ', 'Auto'), high: text('สูง', 'High'), balanced: text('สมดุล', 'Balanced'), low: text('ต่ำ', 'Low') },
  qualityAuto: text('ปรับตามความลื่นของเครื่อง', 'Adjusts to your device'),
  qualityFixed: text('ระดับต่ำลงช่วยให้เครื่องที่ช้าเล่นลื่นขึ้น', 'Lower quality can help slower devices run smoothly.'),
  nightNote: text(' · แสงกลางคืนจะเปลี่ยนเมื่อเข้าพื้นที่ถัดไป', ' · Night lighting updates when you enter another area.'),
  effects: text('เอฟเฟกต์ภาพ', 'Visual effects'),
  weather: text('ฝน หิมะ หมอก', 'Rain, snow & fog'),
  seasonal: text('ใบไม้/กลีบดอกปลิว', 'Falling leaves & petals'),
  lightning: text('ฟ้าแลบ จอสั่น', 'Lightning flash & shake'),
  ambient: text('ต้นไม้ไหว น้ำกระเพื่อม', 'Swaying trees & water'),
  ambientNote: text('ต้นไม้ไหว/น้ำกระเพื่อมเปลี่ยนเมื่อเข้าแมพถัดไป', 'Swaying trees and water update when you enter another area.'),
  hitboxes: text('แสดงกรอบชน (Hitbox)', 'Show collision boxes (hitboxes)'),
  mainMenu: text('กลับไปหน้าเมนูหลัก', 'Main menu'),
  mainMenuAsk: text('กลับไปหน้าเมนูหลักไหม? ความคืบหน้าถูกบันทึกไว้แล้ว กดเข้าเกมเพื่อเล่นต่อได้ทันที', 'Return to the main menu? Your progress is saved; press Enter to Game to continue.'),
  cancel: text('ยกเลิก', 'Cancel'),
  game: text('เกม', 'Game'),
  version: text('เวอร์ชัน', 'Version'),
  server: text('เซิร์ฟเวอร์', 'Server'),
  offline: text('ออฟไลน์ (เล่นในเบราว์เซอร์นี้)', 'Offline (this browser)'),
};

const KEY_ROWS: Array<[string, Text]> = [
  ['WASD / ←↑↓→', text('เดิน', 'Walk')],
  ['E / Space', text('ใช้ / คุย', 'Use / talk')],
  ['1–9, 0', text('เลือกช่องแถบด่วน', 'Pick a hotbar slot')],
  ['I / B', text('กระเป๋า', 'Bag')],
  ['Q', text('ทิ้งของ 1 ชิ้น (Shift+Q ทั้งกอง)', 'Drop one (Shift+Q the stack)')],
  ['Esc', text('ปิดหน้าต่าง / ตั้งค่า', 'Close a window / settings')],
];

type Section = keyof typeof SETTINGS_TEXTS.sections;

const OFFLINE: SaveStatus = { mode: 'offline', save: 'local', detail: null, overlay: null };
const OFFLINE_STATUS = { getSnapshot: () => OFFLINE, subscribe: () => () => {} };

function Switch({ label, on, onChange, testId }: { label: Text; on: boolean; onChange(v: boolean): void; testId: string }) {
  return (
    <label class="switch-row">
      <span>{t(label)}</span>
      <input type="checkbox" data-testid={testId} checked={on} onChange={(e) => onChange((e.target as HTMLInputElement).checked)} />
    </label>
  );
}

function Choice<T extends string>({ value, options, onChange, testId }: { value: T; options: Array<[T, Text]>; onChange(v: T): void; testId: string }) {
  return (
    <div class="choice-row" role="radiogroup">
      {options.map(([v, label]) => (
        <button key={v} class={`tab ${value === v ? 'on' : ''}`} data-testid={`${testId}-${v}`} onClick={() => onChange(v)}>
          {t(label)}
        </button>
      ))}
    </div>
  );
}

export function SettingsDialog() {
  const { game, ui, sound, farm, account = null, report, sync } = useServices();
  const { settings } = useStore(game);
  const serverOnline = useStore(sync ?? OFFLINE_STATUS).mode === 'online';
  const [reporting, setReporting] = useState<{ kind: ReportKind | null } | null>(null);
  const volume = useStore({ getSnapshot: sound.getVolume, subscribe: sound.subscribe });
  const [section, setSection] = useState<Section>('general');
  const [askMenu, setAskMenu] = useState(false);
  const update = (partial: Partial<Settings>) => game.updateSettings(partial);
  const effects = (key: keyof Settings['effects'], on: boolean) => game.updateSettings({ effects: { [key]: on } });

  /** Whatever is pending is saved before the page goes away, so nothing done just now is lost. */
  const leave: LeaveDeps = {
    farm,
    reload: () => location.reload(),
    session: (() => {
      try {
        return sessionStorage;
      } catch {
        return null;
      }
    })(),
    local: openLocalStorage(),
    setLanguage,
  };
  const changeLanguage = (language: Language) => {
    if (language === getLanguage()) return;
    void changeLanguageAndReload(language, leave);
  };
  const mainMenu = () => void returnToMainMenu(leave);

  const quality = (
    <>
      <h3>{t(SETTINGS_TEXTS.quality)}</h3>
      <Choice
        testId="quality"
        value={settings.quality}
        options={(['auto', 'high', 'balanced', 'low'] as const).map((q) => [q, SETTINGS_TEXTS.qualityNames[q]])}
        onChange={(q) => update({ quality: q })}
      />
      <p class="muted">
        {settings.quality === 'auto' ? t(SETTINGS_TEXTS.qualityAuto) : t(SETTINGS_TEXTS.qualityFixed)}
        {t(SETTINGS_TEXTS.nightNote)}
      </p>
      <h3>{t(SETTINGS_TEXTS.effects)}</h3>
      {(['weather', 'seasonal', 'lightning', 'ambient'] as const).map((k) => (
        <Switch key={k} testId={`effect-${k}`} label={SETTINGS_TEXTS[k]} on={settings.effects[k]} onChange={(v) => effects(k, v)} />
      ))}
      <p class="muted">{t(SETTINGS_TEXTS.ambientNote)}</p>
    </>
  );

  const reportButtons = report ? (
    <div class="button-row">
      <button class="wood-button" data-testid="report-bug" onClick={() => setReporting({ kind: null })}>
        {t(SETTINGS_TEXTS.reportBug)}
      </button>
      <button class="wood-button" data-testid="report-suggestion" onClick={() => setReporting({ kind: 'other' })}>
        {t(SETTINGS_TEXTS.suggestion)}
      </button>
    </div>
  ) : null;

  const bodies: Record<Section, preact.JSX.Element> = {
    general: (
      <>
        <AccountCard account={account} onManage={() => setSection('account')} />
        {reportButtons}
        {quality}
        <div class="settings-foot">
          {askMenu ? (
            <div class="confirm">
              <p>{t(SETTINGS_TEXTS.mainMenuAsk)}</p>
              <button class="wood-button primary" onClick={mainMenu}>
                {t(SETTINGS_TEXTS.mainMenu)}
              </button>
              <button class="wood-button" onClick={() => setAskMenu(false)}>
                {t(SETTINGS_TEXTS.cancel)}
              </button>
            </div>
          ) : (
            <button class="wood-button" data-testid="main-menu" onClick={() => setAskMenu(true)}>
              {t(SETTINGS_TEXTS.mainMenu)}
            </button>
          )}
        </div>
      </>
    ),
    gameplay: (
      <>
        <Switch testId="quest-arrow" label={SETTINGS_TEXTS.questArrow} on={settings.showQuestArrow} onChange={(v) => update({ showQuestArrow: v })} />
        <h3>{t(SETTINGS_TEXTS.touchControls)}</h3>
        <Choice
          testId="touch-controls"
          value={settings.touchControls}
          options={[['auto', SETTINGS_TEXTS.auto], ['always', SETTINGS_TEXTS.on], ['hidden', SETTINGS_TEXTS.off]]}
          onChange={(v) => update({ touchControls: v })}
        />
        <h3>{t(SETTINGS_TEXTS.touchMove)}</h3>
        <Choice
          testId="touch-move"
          value={settings.touchMove}
          options={[['stick', SETTINGS_TEXTS.stick], ['tap', SETTINGS_TEXTS.tap], ['both', SETTINGS_TEXTS.both]]}
          onChange={(v) => update({ touchMove: v })}
        />
        <p class="muted">{t(SETTINGS_TEXTS.touchMoveHint)}</p>
        <h3>{t(SETTINGS_TEXTS.keys)}</h3>
        <table class="key-table">
          <tbody>
            {KEY_ROWS.map(([k, label]) => (
              <tr key={k}>
                <td>
                  <kbd>{k}</kbd>
                </td>
                <td>{t(label)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </>
    ),
    sound: (
      <>
        <label class="slider-row">
          <span>{t(SETTINGS_TEXTS.sfx)}</span>
          <input
            type="range"
            min={0}
            max={100}
            step={5}
            data-testid="sfx-volume"
            value={Math.round(volume * 100)}
            onInput={(e) => sound.setVolume(Number((e.target as HTMLInputElement).value) / 100)}
            onChange={() => sound.play('item')}
          />
          <b>{Math.round(volume * 100)}%</b>
        </label>
        <p class="muted">{t(SETTINGS_TEXTS.music)}</p>
      </>
    ),
    graphics: (
      <>
        {quality}
        <Switch testId="hitboxes" label={SETTINGS_TEXTS.hitboxes} on={settings.showHitboxes} onChange={(v) => update({ showHitboxes: v })} />
      </>
    ),
    language: (
      <Choice<Language>
        testId="language"
        value={getLanguage()}
        options={[['th', text('ภาษาไทย', 'ภาษาไทย')], ['en', text('English', 'English')]]}
        onChange={changeLanguage}
      />
    ),
    account: (
      <>
        <AccountCard account={account} />
        <AccountPanel account={account} />
      </>
    ),
    report: reportButtons ?? <p class="muted">{t(SETTINGS_TEXTS.offline)}</p>,
    about: (
      <table class="key-table">
        <tbody>
          <tr>
            <td>{t(SETTINGS_TEXTS.game)}</td>
            <td>Quillowmeade</td>
          </tr>
          <tr>
            <td>{t(SETTINGS_TEXTS.version)}</td>
            <td>{__QUILLOWMEADE_BUILD__.version}</td>
          </tr>
          <tr>
            <td>{t(SETTINGS_TEXTS.platform)}</td>
            <td>{report?.platform ?? 'web'}</td>
          </tr>
          <tr>
            <td>{t(SETTINGS_TEXTS.server)}</td>
            <td data-testid="about-server">{t(serverOnline ? SETTINGS_TEXTS.thailand : SETTINGS_TEXTS.offline)}</td>
          </tr>
        </tbody>
      </table>
    ),
  };

  if (reporting && report) {
    return <ReportDialog port={report} initialKind={reporting.kind} onBack={() => setReporting(null)} onClose={() => ui.setSettingsOpen(false)} />;
  }
  return (
    <DialogFrame title={t(SETTINGS_TEXTS.title)} onClose={() => ui.setSettingsOpen(false)} width={48} testId="settings-dialog">
      <div class="settings">
        <nav class="settings-nav">
          {(Object.keys(SETTINGS_TEXTS.sections) as Section[]).map((s) => (
            <button key={s} class={`tab ${section === s ? 'on' : ''}`} data-testid={`settings-${s}`} onClick={() => setSection(s)}>
              {t(SETTINGS_TEXTS.sections[s])}
            </button>
          ))}
        </nav>
        <div class="settings-body">{bodies[section]}</div>
      </div>
    </DialogFrame>
  );
}
