// The title screen's picture set: the built-in one, or a seasonal theme the server names. A theme is kept
// on the device so the next start shows it at once; a served theme replaces the shown one only when both of
// its pictures loaded.

import type { KeyValueStorage } from '../../common/container';

export interface TitleTheme {
  slug: string;
  backgroundUrl: string;
  logoUrl: string | null;
}

export const THEME_CACHE_KEY = 'quillowmeade-login-theme';
export const PRELOAD_LIMIT_MS = 10_000;

export const DEFAULT_THEME: TitleTheme = Object.freeze({
  slug: 'default',
  backgroundUrl: '/assets/login/bg-login.webp',
  logoUrl: '/assets/login/logo.webp',
});

/** A non-empty slug, an https background, and a logo that is null or https. */
export function validTheme(value: unknown): TitleTheme | null {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  const v = value as Record<string, unknown>;
  if (typeof v.slug !== 'string' || v.slug.trim() === '') return null;
  if (typeof v.backgroundUrl !== 'string' || !v.backgroundUrl.startsWith('https://')) return null;
  if (v.logoUrl !== null && v.logoUrl !== undefined && (typeof v.logoUrl !== 'string' || !v.logoUrl.startsWith('https://'))) return null;
  return { slug: v.slug, backgroundUrl: v.backgroundUrl, logoUrl: typeof v.logoUrl === 'string' ? v.logoUrl : null };
}

export function readCachedTheme(storage: KeyValueStorage | null): TitleTheme | null {
  try {
    const raw = storage?.getItem(THEME_CACHE_KEY);
    return raw ? validTheme(JSON.parse(raw)) : null;
  } catch {
    return null;
  }
}

function writeCache(storage: KeyValueStorage | null, theme: TitleTheme | null): void {
  try {
    if (theme) storage?.setItem(THEME_CACHE_KEY, JSON.stringify(theme));
    else storage?.removeItem(THEME_CACHE_KEY);
  } catch {
    // a switched-off storage only loses the cache
  }
}

export interface ThemeLoad {
  storage: KeyValueStorage | null;
  /** Asks the server; answers its value, or throws on any failure. */
  fetchTheme(): Promise<unknown>;
  /** Loads one picture; answers whether it loaded within the limit. */
  preload(url: string): Promise<boolean>;
  /** Shows a theme. */
  apply(theme: TitleTheme): void;
}

/**
 * Applies the cached theme, then asks the server: a failure or an invalid answer keeps what is shown, null
 * returns to the built-in pictures, the theme already shown is only cached, another theme is shown once both
 * pictures loaded.
 */
export async function loadTitleTheme({ storage, fetchTheme, preload, apply }: ThemeLoad): Promise<void> {
  const shown = readCachedTheme(storage) ?? DEFAULT_THEME;
  apply(shown);
  let served: unknown;
  try {
    served = await fetchTheme();
  } catch {
    return;
  }
  if (served === null || served === undefined) {
    writeCache(storage, null);
    if (shown !== DEFAULT_THEME) apply(DEFAULT_THEME);
    return;
  }
  const theme = validTheme(served);
  if (!theme) return;
  if (theme.slug === shown.slug && theme.backgroundUrl === shown.backgroundUrl) {
    writeCache(storage, theme);
    apply(theme);
    return;
  }
  const loaded = await Promise.all([preload(theme.backgroundUrl), theme.logoUrl ? preload(theme.logoUrl) : Promise.resolve(true)]);
  if (!loaded.every(Boolean)) return;
  writeCache(storage, theme);
  apply(theme);
}

/** Loads a picture in the page, giving up after the limit. */
export function preloadPicture(url: string, limitMs = PRELOAD_LIMIT_MS): Promise<boolean> {
  return new Promise((resolve) => {
    const image = new Image();
    const timer = setTimeout(() => finish(false), limitMs);
    function finish(ok: boolean) {
      clearTimeout(timer);
      image.onload = image.onerror = null;
      resolve(ok);
    }
    image.onload = () => finish(true);
    image.onerror = () => finish(false);
    image.src = url;
  });
}
