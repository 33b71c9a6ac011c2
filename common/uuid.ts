// Client-made ids for operations that may be retried: the server answers a repeat without applying it twice.

/** The parts of the platform's crypto the helper can use. */
export interface UuidSource {
  randomUUID?: () => string;
  getRandomValues?: (bytes: Uint8Array) => Uint8Array;
}

function platformCrypto(): UuidSource | undefined {
  return typeof globalThis.crypto === 'undefined' ? undefined : (globalThis.crypto as UuidSource);
}

const hex = (bytes: Uint8Array): string => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');

/**
 * A random version-4 UUID: the platform's `randomUUID` when it exists (secure contexts only), else built from
 * `getRandomValues`, else from `Math.random` as the last resort of a very old web view.
 */
export function randomUuid(source: UuidSource | undefined = platformCrypto()): string {
  if (source?.randomUUID) return source.randomUUID.call(source);
  const bytes = new Uint8Array(16);
  if (source?.getRandomValues) source.getRandomValues.call(source, bytes);
  else for (let i = 0; i < 16; i++) bytes[i] = Math.floor(Math.random() * 256);
  bytes[6] = (bytes[6]! & 0x0f) | 0x40; // version 4
  bytes[8] = (bytes[8]! & 0x3f) | 0x80; // RFC 4122 variant
  const h = hex(bytes);
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
}

export const UUID_PATTERN = /^[0-9a-f]{8}-[0-9a-f]{4}-[1-8][0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/i;

export const isUuid = (value: unknown): value is string => typeof value === 'string' && UUID_PATTERN.test(value);
