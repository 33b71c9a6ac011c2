import { describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../../common/MemoryStorage';
import { DEFAULT_THEME, THEME_CACHE_KEY, loadTitleTheme, validTheme, type TitleTheme } from './theme';

const spring: TitleTheme = { slug: 'spring', backgroundUrl: 'https://cdn.example/spring.webp', logoUrl: 'https://cdn.example/spring-logo.webp' };

describe('the title theme', () => {
  it.each([
    ['an empty slug', { ...spring, slug: ' ' }],
    ['an http background', { ...spring, backgroundUrl: 'http://cdn.example/a.webp' }],
    ['an http logo', { ...spring, logoUrl: 'http://cdn.example/logo.webp' }],
    ['a relative background', { ...spring, backgroundUrl: '/assets/x.webp' }],
  ])('a theme with %s is not valid', (_name, value) => {
    expect(validTheme(value)).toBeNull();
  });

  it('a theme without a logo is valid', () => {
    expect(validTheme({ ...spring, logoUrl: null })).toEqual({ ...spring, logoUrl: null });
  });

  function run(served: () => Promise<unknown>, storage = new MemoryStorage(), loads = (_url: string) => Promise.resolve(true)) {
    const shown: TitleTheme[] = [];
    const preload = vi.fn(loads);
    return loadTitleTheme({ storage, fetchTheme: served, preload, apply: (theme) => shown.push(theme) }).then(() => ({ shown, storage, preload }));
  }

  it('a served theme is shown and cached once both pictures loaded', async () => {
    const { shown, storage, preload } = await run(() => Promise.resolve(spring));
    expect(shown).toEqual([DEFAULT_THEME, spring]);
    expect(preload.mock.calls.map(([url]) => url)).toEqual([spring.backgroundUrl, spring.logoUrl]);
    expect(JSON.parse(storage.getItem(THEME_CACHE_KEY)!)).toEqual(spring);
  });

  it('a picture that does not load keeps what is shown', async () => {
    const { shown, storage } = await run(() => Promise.resolve(spring), new MemoryStorage(), (url) => Promise.resolve(url !== spring.logoUrl));
    expect(shown).toEqual([DEFAULT_THEME]);
    expect(storage.getItem(THEME_CACHE_KEY)).toBeNull();
  });

  it('the cached theme shows first; a failure or an invalid answer keeps it; null returns to the built-in pictures', async () => {
    const storage = new MemoryStorage();
    storage.setItem(THEME_CACHE_KEY, JSON.stringify(spring));
    expect((await run(() => Promise.reject(new Error('PGRST202')), storage)).shown).toEqual([spring]);
    expect((await run(() => Promise.resolve({ ...spring, slug: 'summer', logoUrl: 'http://x' }), storage)).shown).toEqual([spring]);
    expect(JSON.parse(storage.getItem(THEME_CACHE_KEY)!)).toEqual(spring);
    expect((await run(() => Promise.resolve(null), storage)).shown).toEqual([spring, DEFAULT_THEME]);
    expect(storage.getItem(THEME_CACHE_KEY)).toBeNull();
  });

  it('the theme already shown is cached again without loading its pictures', async () => {
    const storage = new MemoryStorage();
    storage.setItem(THEME_CACHE_KEY, JSON.stringify(spring));
    const renamedLogo = { ...spring, logoUrl: 'https://cdn.example/spring-logo-2.webp' };
    const { shown, preload } = await run(() => Promise.resolve(renamedLogo), storage);
    expect(preload).not.toHaveBeenCalled();
    expect(shown).toEqual([spring, renamedLogo]);
    expect(JSON.parse(storage.getItem(THEME_CACHE_KEY)!)).toEqual(renamedLogo);
  });
});
