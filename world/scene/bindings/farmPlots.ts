// Draws the farm's plots: tilled soil (darker when watered), the seed or the crop's stage picture, and
// the ready crop. Redraws one plot when the farm reports a change.
import type Phaser from 'phaser';
import { cropById } from '../../../model/farming/crops';
import { plotKey, type Plot } from '../../../model/farming/PlotStore';
import type { Binding } from '../binding';
import { TILE, sortDepth } from '../constants';
import type { SceneContext } from '../context';
import { withTexture } from '../textures';

const SOIL = 'plot_soil';
const SOIL_WET = 'plot_soil_wet';
const SEEDS = 'plot_seeds';

/** Paints the soil and seed pictures once: furrowed earth, a darker wet version and a few seeds. */
function paintSoil(scene: Phaser.Scene): void {
  if (scene.textures.exists(SOIL)) return;
  const paint = (key: string, base: string, furrow: string, light: string) => {
    const c = document.createElement('canvas');
    c.width = 32;
    c.height = 32;
    const g = c.getContext('2d')!;
    g.fillStyle = base;
    g.fillRect(1, 1, 30, 30);
    g.fillStyle = furrow;
    for (let y = 5; y < 30; y += 7) g.fillRect(3, y, 26, 2);
    g.fillStyle = light;
    for (let y = 3; y < 30; y += 7) g.fillRect(4, y, 24, 1);
    g.fillStyle = 'rgba(0,0,0,0.18)';
    g.fillRect(1, 29, 30, 2);
    scene.textures.addCanvas(key, c);
  };
  paint(SOIL, '#8a5a34', '#6e4426', '#a87248');
  paint(SOIL_WET, '#5a3a22', '#432a18', '#6f4a2e');
  const c = document.createElement('canvas');
  c.width = 32;
  c.height = 32;
  const g = c.getContext('2d')!;
  g.fillStyle = '#e9d7a6';
  for (const [x, y] of [[9, 10], [20, 12], [13, 20], [23, 22], [7, 24]] as const) g.fillRect(x, y, 3, 2);
  scene.textures.addCanvas(SEEDS, c);
}

/** The picture of a plot's crop: none when empty, seeds before the first stage, then the stage or ready art. */
export function cropPicture(plot: Plot): { key: string; path: string; scale: number } | null {
  if (!plot.cropId) return null;
  const crop = cropById(plot.cropId);
  if (!crop) return null;
  if (plot.isReady) return { key: `crop:${crop.id}:ready`, path: crop.art.ready, scale: crop.art.scale };
  if (plot.currentStage <= 0 || crop.art.stages.length === 0) return { key: SEEDS, path: '', scale: 1 };
  const i = Math.min(plot.currentStage, crop.art.stages.length) - 1;
  return { key: `crop:${crop.id}:${i + 2}`, path: crop.art.stages[i]!, scale: crop.art.scale };
}

export function bindFarmPlots(ctx: SceneContext): Binding {
  const { scene, services } = ctx;
  const farm = services.farm;
  if (ctx.mapId !== 'world' || !farm) return { destroy() {} };
  paintSoil(scene);
  const soilDepth = ctx.map.layers.length + 0.5;
  const drawn = new Map<string, { soil: Phaser.GameObjects.Image; crop: Phaser.GameObjects.Image | null }>();

  const clear = (key: string) => {
    const d = drawn.get(key);
    d?.soil.destroy();
    d?.crop?.destroy();
    drawn.delete(key);
  };

  const draw = (plot: Plot) => {
    const key = plotKey(plot.gridX, plot.gridY);
    clear(key);
    const cx = (plot.gridX + 0.5) * TILE;
    const cy = (plot.gridY + 0.5) * TILE;
    const soil = scene.add.image(cx, cy, plot.isWatered ? SOIL_WET : SOIL).setDisplaySize(TILE, TILE).setDepth(soilDepth);
    const entry: { soil: Phaser.GameObjects.Image; crop: Phaser.GameObjects.Image | null } = { soil, crop: null };
    drawn.set(key, entry);
    const pic = cropPicture(plot);
    if (!pic) return;
    const place = () => {
      if (drawn.get(key) !== entry || !scene.textures.exists(pic.key)) return;
      const size = TILE * pic.scale;
      entry.crop = scene.add
        .image(cx, (plot.gridY + 1) * TILE - 4, pic.key)
        .setOrigin(0.5, 1)
        .setDisplaySize(size, size)
        .setDepth(pic.key === SEEDS ? soilDepth + 0.1 : sortDepth((plot.gridY + 1) * TILE - 8));
    };
    withTexture(scene, pic.key, pic.path, place);
  };

  try {
    for (const plot of farm.all()) draw(plot);
  } catch {
    // the farm is still loading; its plots arrive as change events
  }
  const off = farm.onPlotChange((key, plot) => {
    if (plot) draw(plot);
    else clear(key);
  });
  return {
    destroy() {
      off();
      for (const key of [...drawn.keys()]) clear(key);
    },
  };
}
