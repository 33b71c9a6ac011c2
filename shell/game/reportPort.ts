// Problem reports from the game view: `submit_bug_report` on the page's backend client, the game
// renderer's picture scaled to at most 960 px and fitted under the size limit, and the game's context.
import type Phaser from 'phaser';
import type { SupabaseClient } from '@supabase/supabase-js';
import type { GameStore } from '../../model/GameStore';
import { fitScreenshot, SCREENSHOT_MAX_WIDTH, SCREENSHOT_WAIT_MS, type ReportPort } from '../../ui/report/report';

export function reportPort(client: SupabaseClient | null, game: () => Phaser.Game | null, store: GameStore, platform: string): ReportPort {
  return {
    platform,
    canSend: () => client !== null && (typeof navigator === 'undefined' || navigator.onLine),
    async submit({ category, description, context, screenshot }) {
      if (!client) return { error: 'offline' };
      const { error } = await client.rpc('submit_bug_report', { p_category: category, p_description: description, p_context: context, p_screenshot: screenshot });
      return { error };
    },
    screenshot: () => snapshot(game()),
    gameContext() {
      const state = store.getState();
      return { location: state.lastLocation?.mapId ?? null, indoors: state.indoors, onIsland: state.lastLocation?.mapId.startsWith('island') ?? false, gold: state.gold };
    },
  };
}

/** The renderer's next frame as a JPEG data URL, or null when none arrives within 3 s. */
function snapshot(game: Phaser.Game | null): Promise<string | null> {
  if (!game) return Promise.resolve(null);
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(null), SCREENSHOT_WAIT_MS);
    game.renderer.snapshot((picture) => {
      clearTimeout(timer);
      if (!(picture instanceof HTMLImageElement)) return resolve(null);
      const scale = Math.min(1, SCREENSHOT_MAX_WIDTH / Math.max(1, picture.naturalWidth));
      const canvas = document.createElement('canvas');
      canvas.width = Math.round(picture.naturalWidth * scale);
      canvas.height = Math.round(picture.naturalHeight * scale);
      const context = canvas.getContext('2d');
      if (!context) return resolve(null);
      context.drawImage(picture, 0, 0, canvas.width, canvas.height);
      resolve(fitScreenshot((quality) => canvas.toDataURL('image/jpeg', quality)));
    });
  });
}
