// The boot page: confirms it runs inside the desktop host and shows the build it talks to, then opens the
// launcher, which hands over to the game view. In a plain browser (how the browser tests play) the game
// view, title screen first, opens at once.
import '@fontsource/sarabun/400.css';
import '@fontsource/sarabun/700.css';
import '@fontsource/pixelify-sans/600.css';
import './boot.css';
import { getLanguage, t, text } from '../../common/text';
import { startContentDelivery } from '../content/program';
import { desktopInfo, isDesktop } from '../desktop/bridge';
import { installDesktopWindow } from '../desktop/install';

const texts = {
  tagline: text('ฟาร์มเล็ก ๆ ในเมืองอบอุ่น', 'A little farm in a warm-hearted town'),
  version: text('เวอร์ชัน', 'Version'),
  browser: text('กำลังทำงานในเบราว์เซอร์ (ไม่มีโปรแกรมเดสก์ท็อป)', 'Running in a browser (no desktop host)'),
  mismatch: text('ไฟล์เกมไม่ตรงกับโปรแกรม กรุณาติดตั้งใหม่', 'The game files do not match the program. Please reinstall.'),
};

async function boot(root: HTMLElement): Promise<void> {
  document.documentElement.lang = getLanguage();
  root.innerHTML = `
    <main class="boot">
      <h1 class="boot-title">Quillowmeade</h1>
      <p class="boot-tagline"></p>
      <p class="boot-version" data-testid="boot-version"></p>
    </main>`;
  root.querySelector('.boot-tagline')!.textContent = t(texts.tagline);
  const versionLine = root.querySelector<HTMLElement>('.boot-version')!;
  if (!isDesktop()) {
    versionLine.textContent = `${t(texts.browser)} · ${__QUILLOWMEADE_BUILD__.version}`;
    await enterGame(root);
    return;
  }
  const win = installDesktopWindow();
  const info = await desktopInfo();
  const matches = info.version === __QUILLOWMEADE_BUILD__.version && info.flavor === __QUILLOWMEADE_BUILD__.flavor;
  versionLine.textContent = matches ? `${t(texts.version)} ${info.version}` : t(texts.mismatch);
  versionLine.dataset.state = matches ? 'ready' : 'mismatch';
  if (!matches) return;
  // The content check runs beside the launcher; the game takes verified content if it is ready.
  void startContentDelivery().catch((error: unknown) => console.warn('[content] not started:', error));
  const { startLauncher } = await import('../launcher/startLauncher');
  startLauncher(root, win, async (gameRoot, toLauncher) => {
    const { startTitleOrGame } = await import('../title/startTitle');
    await startTitleOrGame(gameRoot, { toLauncher });
  });
}

/** The game view (title screen first) is loaded on demand so the boot page paints at once. */
async function enterGame(root: HTMLElement): Promise<void> {
  const { startTitleOrGame } = await import('../title/startTitle');
  await startTitleOrGame(root);
}

void boot(document.getElementById('app')!);
