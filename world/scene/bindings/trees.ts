// The trees as the time of year and the settings dress them: a broadleaf tree turns to its autumn picture
// when the map's season changes (the town's on shared maps, the farm's elsewhere), and where the quality level and the "Swaying trees & water"
// switch allow it (read when a map opens) every tree sways through its sheet, each at its own beat.
import { swayFrame, TREE_ROWS, treeArt, type TreeRow } from '../../maps/artTables';
import type { QualityPreset } from '../../quality/quality';
import type { Binding } from '../binding';
import type { PlacedEntity, SceneContext } from '../context';
import { mapSeason } from './weather';

const SWAY_FRAME_MS = 170;
const SWAY_SUFFIX = '_sway';
const rowByKey = new Map<string, TreeRow>(TREE_ROWS.map((r) => [r.key, r]));

/** The still picture a tree sprite shows (its sway sheet counts as the picture it sways). */
const stillKey = (key: string): string => (key.endsWith(SWAY_SUFFIX) ? key.slice(0, -SWAY_SUFFIX.length) : key);

export function bindTrees(ctx: SceneContext, preset: QualityPreset): Binding {
  const { scene, services } = ctx;
  const trees = [...ctx.entities.values()].filter((p) => p.entity.type === 'tree');
  if (trees.length === 0) return { destroy() {} };
  const swaying = preset.ambient && services.game.getState().settings.effects.ambient;
  const phase = new Map(trees.map((p) => [p.entity.id, Math.floor(Math.random() * 16)]));
  let alive = true;
  let season = mapSeason(services.clocks, ctx.mapId);

  // textures wanted and not loaded yet: loaded once, together
  const loading = new Set<string>();
  const want = (kind: 'image' | 'spritesheet', key: string, load: () => void) => {
    if (scene.textures.exists(key) || loading.has(key)) return;
    loading.add(key);
    load();
    scene.load.once(`filecomplete-${kind}-${key}`, () => loading.delete(key));
    scene.load.start();
  };
  const wantSway = (row: TreeRow) => {
    const sway = row.sway;
    if (sway) want('spritesheet', sway.key, () => scene.load.spritesheet(sway.key, sway.path, { frameWidth: sway.frameWidth, frameHeight: sway.frameHeight }));
  };
  const wantStill = (row: TreeRow) => want('image', row.key, () => scene.load.image(row.key, row.path));

  /** Shows a picture in the sprite's place, keeping the size it is drawn at. */
  const show = (placed: PlacedEntity, key: string, frame?: number) => {
    const sprite = placed.sprite;
    if (!sprite?.active || !scene.textures.exists(key)) return;
    const w = sprite.displayWidth;
    const h = sprite.displayHeight;
    sprite.setTexture(key, frame).setDisplaySize(w, h);
  };

  /** The picture a tree should wear this season, when it is a standing tree of the tables (not a stump). */
  const dressOf = (placed: PlacedEntity): TreeRow | null => {
    const current = placed.sprite ? rowByKey.get(stillKey(placed.sprite.texture.key)) : undefined;
    if (!current?.sway) return null;
    return treeArt(placed.entity.properties ?? {}, season);
  };

  if (swaying) for (const p of trees) {
    const row = dressOf(p);
    if (row) wantSway(row);
  }
  const offCalendar = services.clocks.gameCalendar.on('change', () => {
    const now = mapSeason(services.clocks, ctx.mapId);
    if (!alive || now === season) return;
    season = now;
    for (const p of trees) {
      const row = dressOf(p);
      if (!row) continue;
      wantStill(row);
      if (swaying) wantSway(row);
    }
  });

  let lastStep = -1;
  return {
    update(time) {
      const step = Math.floor(time / SWAY_FRAME_MS);
      if (step === lastStep) return;
      lastStep = step;
      for (const p of trees) {
        const row = dressOf(p);
        if (!row) continue;
        const sway = swaying ? row.sway : undefined;
        if (sway && scene.textures.exists(sway.key)) {
          const frame = swayFrame(step + phase.get(p.entity.id)!, sway.frames);
          if (p.sprite!.texture.key !== sway.key || String(p.sprite!.frame.name) !== String(frame)) show(p, sway.key, frame);
        } else if (p.sprite!.texture.key !== row.key) show(p, row.key);
      }
    },
    destroy() {
      alive = false;
      offCalendar();
    },
  };
}
