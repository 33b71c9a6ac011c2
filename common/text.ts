// Bilingual text: every player-facing text is a Thai and English pair, picked at render time.

export type Language = 'th' | 'en';

/** A player-facing text in both languages. */
export interface Text {
  readonly th: string;
  readonly en: string;
}

export const LANGUAGE_KEY = 'quillowmeade-language';
export const LANGUAGE_CHANGE_EVENT = 'quillowmeade:language-change';

export const text = (th: string, en: string): Text => Object.freeze({ th, en });

function storage(): Storage | undefined {
  try {
    return typeof localStorage === 'undefined' ? undefined : localStorage;
  } catch {
    return undefined; // storage can be switched off; Thai stays the default
  }
}

/** "en" means English; anything else, or nothing stored, means Thai. */
export function getLanguage(): Language {
  try {
    return storage()?.getItem(LANGUAGE_KEY) === 'en' ? 'en' : 'th';
  } catch {
    return 'th';
  }
}

/** Saves the setting, sets the document language and tells the interface (screens reload on it). */
export function setLanguage(language: Language): void {
  try {
    storage()?.setItem(LANGUAGE_KEY, language);
  } catch (error) {
    console.warn('[language] could not save the language setting', error); // the change still applies now
  }
  applyDocumentLanguage(language);
  if (typeof window !== 'undefined') {
    window.dispatchEvent(new CustomEvent(LANGUAGE_CHANGE_EVENT, { detail: language }));
  }
}

/** Sets the document language to the given (or the saved) setting; boot calls it once at start. */
export function applyDocumentLanguage(language: Language = getLanguage()): void {
  if (typeof document !== 'undefined') document.documentElement.lang = language;
}

/** Picks the text of the current language. */
export function t(pair: Text, language: Language = getLanguage()): string {
  return pair[language];
}

/** Fills "{name}" placeholders. */
export function format(template: string, values: Record<string, string | number>): string {
  return template.replace(/\{(\w+)\}/g, (whole, key: string) => (Object.hasOwn(values, key) ? String(values[key]) : whole));
}
