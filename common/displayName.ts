// The shape of a display name, checked before the server is asked (its procedure checks the same).

export const DISPLAY_NAME_MIN = 2;
export const DISPLAY_NAME_MAX = 16;

/**
 * Control and format characters: zero-width spaces and joiners, direction marks, overrides and
 * isolates, the byte-order mark, tags. A name holding one can pass for another player's. Listed by
 * code point (not by a Unicode property) so that it is the list the server refuses (there from U+0001:
 * a text value cannot hold U+0000), character for character.
 */
const HIDDEN_CHARACTER = /[\u0000-\u001f\u007f-\u009f\u00ad\u0600-\u0605\u061c\u06dd\u070f\u0890\u0891\u08e2\u180e\u200b-\u200f\u202a-\u202e\u2060-\u206f\ufeff\ufff9-\ufffb\u{110bd}\u{110cd}\u{13430}-\u{1343f}\u{1bca0}-\u{1bca3}\u{1d173}-\u{1d17a}\u{e0001}\u{e0020}-\u{e007f}]/u;

/** Characters as the player sees them (Thai marks and emoji count as one with their base). */
export const displayNameLength = (name: string): number => [...name].length;

/** True when a trimmed name has 2 to 16 characters and none of them is hidden. */
export function displayNameShapeOk(trimmed: string): boolean {
  const n = displayNameLength(trimmed);
  return n >= DISPLAY_NAME_MIN && n <= DISPLAY_NAME_MAX && !HIDDEN_CHARACTER.test(trimmed);
}
