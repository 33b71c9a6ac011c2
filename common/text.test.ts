import { afterEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from './MemoryStorage';
import { LANGUAGE_CHANGE_EVENT, LANGUAGE_KEY, format, getLanguage, setLanguage, t, text } from './text';

function stubPage(storage: MemoryStorage) {
  const page = new EventTarget();
  const documentElement = { lang: '' };
  vi.stubGlobal('localStorage', storage);
  vi.stubGlobal('window', page);
  vi.stubGlobal('document', { documentElement });
  return { page, documentElement };
}

describe('language setting', () => {
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    [null, 'th'],
    ['en', 'en'],
    ['th', 'th'],
    ['EN', 'th'],
    ['fr', 'th'],
  ])('stored %s reads as %s', (stored, expected) => {
    const storage = new MemoryStorage();
    if (stored !== null) storage.setItem(LANGUAGE_KEY, stored);
    stubPage(storage);
    expect(getLanguage()).toBe(expected);
  });

  it('is Thai without any storage', () => {
    expect(getLanguage()).toBe('th');
  });

  it('saves, sets the document language and raises the change event', () => {
    const storage = new MemoryStorage();
    const { page, documentElement } = stubPage(storage);
    const seen: unknown[] = [];
    page.addEventListener(LANGUAGE_CHANGE_EVENT, (event) => seen.push((event as CustomEvent).detail));
    setLanguage('en');
    expect(storage.getItem(LANGUAGE_KEY)).toBe('en');
    expect(documentElement.lang).toBe('en');
    expect(seen).toEqual(['en']);
    expect(t(text('ข้าว', 'Rice'))).toBe('Rice');
  });

  it('still applies the language when storage refuses the write', () => {
    const storage = new MemoryStorage();
    storage.failWrites = true;
    const { documentElement } = stubPage(storage);
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(() => setLanguage('en')).not.toThrow();
    expect(documentElement.lang).toBe('en');
    expect(warn).toHaveBeenCalled();
  });
});

describe('text pairs', () => {
  it('picks by language and is frozen', () => {
    const pair = text('เช้า', 'Morning');
    expect([t(pair, 'th'), t(pair, 'en')]).toEqual(['เช้า', 'Morning']);
    expect(Object.isFrozen(pair)).toBe(true);
  });

  it('fills only the placeholders it was given', () => {
    expect(format('{n} of {max} ({missing})', { n: 3, max: 20 })).toBe('3 of 20 ({missing})');
    // Inherited names such as "constructor" are not values.
    expect(format('{constructor}', {})).toBe('{constructor}');
  });
});
