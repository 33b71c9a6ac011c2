// Signed content fixtures for the content tests: a key pair, a small manifest and its files, made
// the way the publishing tool makes them (tools/release/publish.cc).
import { objectKey, sha256Hex, type ContentConfig } from './manifest';

export const ORIGIN = 'http://127.0.0.1:54321';

const encoder = new TextEncoder();
export const bytesOf = (text: string): Uint8Array => encoder.encode(text);
const base64 = (bytes: ArrayBuffer | Uint8Array): string =>
  btoa(String.fromCharCode(...new Uint8Array(bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes))));

export interface SigningKey {
  readonly publicBase64: string;
  readonly keyId: string;
  sign(bytes: Uint8Array): Promise<Uint8Array>;
}

export async function makeKey(): Promise<SigningKey> {
  const pair = (await crypto.subtle.generateKey({ name: 'Ed25519' }, true, ['sign', 'verify'])) as CryptoKeyPair;
  const raw = new Uint8Array(await crypto.subtle.exportKey('raw', pair.publicKey));
  return {
    publicBase64: base64(raw),
    keyId: (await sha256Hex(raw)).slice(0, 16),
    sign: async (bytes) => new Uint8Array(await crypto.subtle.sign({ name: 'Ed25519' }, pair.privateKey, bytes as Uint8Array<ArrayBuffer>)),
  };
}

export const config = (key: SigningKey, overrides: Partial<ContentConfig> = {}): ContentConfig => ({
  source: 'r2',
  baseUrl: ORIGIN,
  channel: 'stable',
  platform: 'web',
  trustedKeys: [key.publicBase64],
  clientVersion: '1.0.9',
  ...overrides,
});

export type ManifestJson = Record<string, unknown> & {
  packs: Record<string, Record<string, unknown>>;
  files: Record<string, Record<string, unknown>>;
};

/** Files by path: [bytes, pack]. */
export const FILES: Record<string, [string, string]> = {
  '/assets/farm.png': ['png bytes', 'core'],
  '/assets/maps/farm.json': ['{"map":1}', 'core'],
  '/assets/music/theme.ogg': ['ogg bytes', 'music'],
};

const TYPES: Record<string, string> = { png: 'image/png', json: 'application/json', ogg: 'audio/ogg' };

export async function sealPacks(manifest: ManifestJson): Promise<void> {
  for (const [id, pack] of Object.entries(manifest.packs)) {
    const own = Object.entries(manifest.files).filter(([, file]) => file.pack === id);
    pack.files = own.length;
    pack.size = own.reduce((total, [, file]) => total + (file.size as number), 0);
    pack.digest = await sha256Hex(bytesOf(own.map(([path, file]) => `${path}\t${file.sha256 as string}\n`).join('')));
  }
}

export async function manifestJson(version = '2026.12.16-2', files = FILES): Promise<ManifestJson> {
  const manifest: ManifestJson = {
    schema: 1,
    channel: 'stable',
    platform: 'web',
    contentVersion: version,
    minClientVersion: '1.0.0',
    baseUrl: `${ORIGIN}/`,
    packs: { core: { version: 1, required: true }, music: { version: 1, required: false } },
    files: {},
  };
  for (const [path, [text, pack]] of Object.entries(files)) {
    const sha256 = await sha256Hex(bytesOf(text));
    manifest.files[path] = { sha256, object: objectKey(sha256), size: bytesOf(text).length, type: TYPES[path.split('.').pop()!], pack };
  }
  await sealPacks(manifest);
  return manifest;
}

export async function signatureFile(key: SigningKey, manifest: Uint8Array): Promise<Uint8Array> {
  return bytesOf(
    JSON.stringify({ alg: 'Ed25519', keyId: key.keyId, sha256: await sha256Hex(manifest), signature: base64(await key.sign(manifest)) }),
  );
}

export async function latestFor(manifest: Uint8Array, version = '2026.12.16-2'): Promise<Record<string, unknown>> {
  return {
    schema: 1,
    channel: 'stable',
    platform: 'web',
    contentVersion: version,
    minClientVersion: '1.0.0',
    manifest: `${version}.json`,
    signature: `${version}.json.sig`,
    sha256: await sha256Hex(manifest),
  };
}
