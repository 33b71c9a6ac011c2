// The particles' little pictures, one pixel per character ('.' is clear), made once per game as textures.
import Phaser from 'phaser';

interface Picture {
  palette: Readonly<Record<string, string>>;
  rows: readonly string[];
}

const LEAF_ROWS = ['...oo', '..ooo', '.odoo', 'oodo.', '.d...'];

export const PARTICLE_PICTURES: Readonly<Record<string, Picture>> = {
  'season-petal': { palette: { p: '#f7b6cf', h: '#fde3ec', d: '#e58fb0' }, rows: ['.hp...', 'hppp..', '.pppd.', '..pd..'] },
  'season-leaf-orange': { palette: { o: '#e07b2a', d: '#a8521c' }, rows: LEAF_ROWS },
  'season-leaf-brown': { palette: { o: '#9a6232', d: '#6b3f1d' }, rows: LEAF_ROWS },
  'season-leaf-red': { palette: { o: '#c9452c', d: '#8a2a1a' }, rows: LEAF_ROWS },
  'weather-rain': { palette: { w: '#f2f8ff', s: '#cfe2f5', c: '#9dbfe0' }, rows: ['c', 'c', 's', 's', 's', 'w', 'w', 'w'] },
  'weather-splash': { palette: { w: '#dcebfa' }, rows: ['.w.w.', 'w...w', '.www.'] },
  'weather-snow': { palette: { w: '#ffffff', s: '#dfeaf5' }, rows: ['.s.', 'sws', '.s.'] },
  'weather-snow-small': { palette: { w: '#ffffff' }, rows: ['ww', 'ww'] },
};

/** Makes every particle texture the game does not have yet (nearest-neighbour, so they stay crisp). */
export function ensureParticleTextures(scene: Phaser.Scene): void {
  for (const [key, { palette, rows }] of Object.entries(PARTICLE_PICTURES)) {
    if (scene.textures.exists(key)) continue;
    const texture = scene.textures.createCanvas(key, rows[0]!.length, rows.length)!;
    const g = texture.getContext();
    rows.forEach((row, y) => {
      [...row].forEach((ch, x) => {
        const colour = palette[ch];
        if (!colour) return;
        g.fillStyle = colour;
        g.fillRect(x, y, 1, 1);
      });
    });
    texture.refresh();
    texture.setFilter(Phaser.Textures.FilterMode.NEAREST);
  }
}
