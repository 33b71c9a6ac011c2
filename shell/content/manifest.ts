// The signed content manifest as the launcher reads it: latest.json, the manifest rules and its
// Ed25519 signature file. The same rules as the host's (host/src/content/manifest.cc), which the
// publishing tool checks its output with; the page never uses a byte before these checks pass.
import { Point, verifyAsync } from '@noble/ed25519';
import { AssetError } from './AssetError';
import { compareClientVersions, parseClientVersion, parseContentVersion } from './versions';

export const MAX_OBJECT_BYTES = 64 * 1024 * 1024;

export interface ContentConfig {
  readonly source: string;
  readonly baseUrl: string;
  readonly channel: string;
  readonly platform: string;
  readonly trustedKeys: readonly string[];
  readonly clientVersion: string;
  readonly allowDowngrade?: boolean;
}

export interface LatestPointer {
  readonly contentVersion: string;
  readonly minClientVersion: string;
  readonly manifest: string;
  readonly signature: string;
  readonly sha256: string;
}

export interface Pack {
  readonly id: string;
  readonly version: number;
  readonly required: boolean;
  readonly digest: string;
  readonly files: number;
  readonly size: number;
}

export interface ManifestFile {
  readonly path: string;
  readonly sha256: string;
  readonly object: string;
  readonly size: number;
  readonly type: string;
  readonly pack: string;
}

export interface Manifest {
  readonly contentVersion: string;
  readonly minClientVersion: string;
  readonly baseUrl: string;
  readonly packs: ReadonlyMap<string, Pack>;
  readonly files: readonly ManifestFile[];
}

export interface TrustedKey {
  readonly id: string;
  /** The 32 raw public key bytes, known to decode to a curve point. */
  readonly key: Uint8Array;
}

const TYPES: Readonly<Record<string, string>> = {
  png: 'image/png',
  webp: 'image/webp',
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  gif: 'image/gif',
  svg: 'image/svg+xml',
  json: 'application/json',
  mp3: 'audio/mpeg',
  ogg: 'audio/ogg',
  wav: 'audio/wav',
  m4a: 'audio/mp4',
  ttf: 'font/ttf',
  otf: 'font/otf',
  woff: 'font/woff',
  woff2: 'font/woff2',
  txt: 'text/plain; charset=utf-8',
};

const HEX64 = /^[0-9a-f]{64}$/;
const HEX64_ANY_CASE = /^[0-9a-fA-F]{64}$/;
const PACK_ID = /^[a-z0-9]+(?:-[a-z0-9]+)*$/;
const MANIFEST_NAME = /^\d{4}\.\d{2}\.\d{2}-\d+\.json$/;
const SAFE_PATH = /^\/[A-Za-z0-9._\-/]+$/;

type Json = Record<string, unknown>;

const fail = (message: string): never => {
  throw new AssetError('manifest', message);
};

function parseObject(bytes: Uint8Array, what: string): Json {
  let value: unknown;
  try {
    value = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
  } catch {
    return fail(`${what} is not JSON`);
  }
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return fail(`${what} is not JSON`);
  return value as Json;
}

const isCount = (value: unknown, max: number): value is number =>
  typeof value === 'number' && Number.isInteger(value) && value >= 0 && value <= max;

function checkTarget(json: Json, config: ContentConfig, what: string): void {
  if (json.channel !== config.channel || json.platform !== config.platform) {
    fail(`${what} is for ${String(json.channel)}/${String(json.platform)}, expected ${config.channel}/${config.platform}`);
  }
}

function incompatible(min: string, config: ContentConfig): AssetError {
  return new AssetError('incompatible', `this content needs client ${min} or newer (this client is ${config.clientVersion})`);
}

/** True when `min` is above the running client (or either cannot be read). */
export function needsNewerClient(min: string, config: ContentConfig): boolean {
  const needed = parseClientVersion(min);
  const running = parseClientVersion(config.clientVersion);
  return !needed || !running || compareClientVersions(needed, running) > 0;
}

export function isSafeAssetPath(path: string): boolean {
  if (path.length < 2 || path.length > 256 || !SAFE_PATH.test(path)) return false;
  return path
    .slice(1)
    .split('/')
    .every((segment) => segment !== '' && segment !== '.' && segment !== '..');
}

export function manifestTypeFor(path: string): string | null {
  const name = path.slice(path.lastIndexOf('/') + 1);
  const dot = name.lastIndexOf('.');
  if (dot < 0) return null;
  return TYPES[name.slice(dot + 1).toLowerCase()] ?? null;
}

export const objectKey = (sha256: string): string => `objects/sha256/${sha256.slice(0, 2)}/${sha256}`;

export function parseLatest(bytes: Uint8Array, config: ContentConfig): LatestPointer {
  const json = parseObject(bytes, 'latest.json');
  if (json.schema !== 1) fail('latest.json: unsupported schema');
  checkTarget(json, config, 'latest.json');
  const { contentVersion, minClientVersion, manifest, signature, sha256 } = json;
  if (typeof contentVersion !== 'string' || !parseContentVersion(contentVersion)) fail('latest.json: bad contentVersion');
  if (typeof minClientVersion !== 'string' || !parseClientVersion(minClientVersion)) {
    fail('latest.json: bad minClientVersion');
  }
  if (manifest !== `${contentVersion as string}.json` || !MANIFEST_NAME.test(manifest)) {
    fail('latest.json: unexpected manifest name');
  }
  if (signature !== `${manifest as string}.sig`) fail('latest.json: unexpected signature name');
  if (typeof sha256 !== 'string' || !HEX64.test(sha256)) fail('latest.json: bad sha256');
  return {
    contentVersion: contentVersion as string,
    minClientVersion: minClientVersion as string,
    manifest: manifest as string,
    signature: signature as string,
    sha256: sha256 as string,
  };
}

function isOriginRoot(baseUrl: string, origin: string): boolean {
  try {
    const url = new URL(baseUrl, origin);
    return url.origin === new URL(origin).origin && url.pathname === '/' && url.search === '' && url.hash === '' &&
      !baseUrl.includes('#') && !baseUrl.includes('?');
  } catch {
    return false;
  }
}

/** Every manifest rule in order; with `latest`, also that this is the manifest it announced. */
export async function checkManifest(bytes: Uint8Array, config: ContentConfig, latest?: LatestPointer): Promise<Manifest> {
  const json = parseObject(bytes, 'manifest');
  if (json.schema !== 1) fail('manifest: unsupported schema');
  checkTarget(json, config, 'manifest');
  const { contentVersion, minClientVersion, baseUrl, packs, files } = json;
  if (typeof contentVersion !== 'string' || !parseContentVersion(contentVersion)) fail('manifest: bad contentVersion');
  if (latest && (contentVersion !== latest.contentVersion || minClientVersion !== latest.minClientVersion)) {
    fail('manifest does not match latest.json');
  }
  if (typeof minClientVersion !== 'string' || !parseClientVersion(minClientVersion)) fail('manifest: bad minClientVersion');
  if (needsNewerClient(minClientVersion as string, config)) throw incompatible(minClientVersion as string, config);
  if (typeof baseUrl !== 'string' || !baseUrl.endsWith('/')) fail('manifest: bad baseUrl');
  if (!isOriginRoot(baseUrl as string, config.baseUrl)) {
    fail(`manifest: baseUrl ${baseUrl as string} is not the configured asset origin`);
  }
  const isObject = (value: unknown): value is Json => typeof value === 'object' && value !== null && !Array.isArray(value);
  if (!isObject(packs) || !isObject(files)) return fail('manifest: missing packs or files');

  const packMap = new Map<string, Pack>();
  for (const [id, pack] of Object.entries(packs)) {
    if (!PACK_ID.test(id)) fail(`manifest: bad pack id ${id}`);
    if (
      !isObject(pack) ||
      typeof pack.version !== 'number' ||
      !Number.isInteger(pack.version) ||
      pack.version < 1 ||
      typeof pack.required !== 'boolean' ||
      typeof pack.digest !== 'string' ||
      !HEX64_ANY_CASE.test(pack.digest) ||
      !isCount(pack.files, 2 ** 32 - 1) ||
      !isCount(pack.size, Number.MAX_SAFE_INTEGER)
    ) {
      return fail(`manifest: bad pack ${id}`);
    }
    packMap.set(id, {
      id,
      version: pack.version,
      required: pack.required,
      digest: pack.digest.toLowerCase(),
      files: pack.files,
      size: pack.size,
    });
  }

  const list: ManifestFile[] = [];
  for (const [path, file] of Object.entries(files)) {
    if (!isSafeAssetPath(path)) fail('manifest: unsafe asset path');
    if (!isObject(file) || typeof file.sha256 !== 'string' || !HEX64.test(file.sha256)) return fail('manifest: bad sha256');
    if (file.object !== objectKey(file.sha256)) fail('manifest: object key does not match its hash');
    if (!isCount(file.size, MAX_OBJECT_BYTES)) return fail('manifest: bad size');
    const type = manifestTypeFor(path);
    if (type === null || file.type !== type) fail('manifest: type does not match the file extension');
    if (typeof file.pack !== 'string' || !packMap.has(file.pack)) return fail('manifest: file in an unknown pack');
    list.push({ path, sha256: file.sha256, object: objectKey(file.sha256), size: file.size, type: type!, pack: file.pack });
  }

  for (const pack of packMap.values()) {
    const own = list.filter((file) => file.pack === pack.id);
    const size = own.reduce((total, file) => total + file.size, 0);
    if (own.length !== pack.files || size !== pack.size) fail(`manifest: pack ${pack.id} totals do not match its files`);
    const lines = own.map((file) => `${file.path}\t${file.sha256}\n`).join('');
    if ((await sha256Hex(new TextEncoder().encode(lines))) !== pack.digest) {
      fail(`manifest: pack ${pack.id} digest does not match its files`);
    }
  }
  return {
    contentVersion: contentVersion as string,
    minClientVersion: minClientVersion as string,
    baseUrl: baseUrl as string,
    packs: packMap,
    files: list,
  };
}

function subtle(): SubtleCrypto {
  const crypto = globalThis.crypto;
  if (!crypto?.subtle) {
    throw new AssetError(
      'config',
      'WebCrypto is not available: verified asset loading needs a secure context (https or localhost)',
    );
  }
  return crypto.subtle;
}

const toHex = (bytes: ArrayBuffer): string =>
  Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, '0')).join('');

export async function sha256Hex(bytes: Uint8Array): Promise<string> {
  return toHex(await subtle().digest('SHA-256', bytes as Uint8Array<ArrayBuffer>));
}

function fromBase64(text: string): Uint8Array | null {
  if (!/^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$/.test(text)) return null;
  const binary = atob(text);
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

/** Imports the configured keys once per update run; `config` errors when one is unusable. */
export async function importTrustedKeys(keys: readonly string[]): Promise<TrustedKey[]> {
  if (keys.length === 0) throw new AssetError('config', 'no trusted asset key is configured');
  const imported: TrustedKey[] = [];
  for (const text of keys) {
    const raw = fromBase64(text);
    if (!raw) throw new AssetError('config', 'a trusted asset key is not base64');
    if (raw.length !== 32) throw new AssetError('config', 'a trusted asset key is not a raw 32-byte Ed25519 key');
    try {
      Point.fromBytes(raw);
    } catch {
      throw new AssetError('config', 'this browser cannot verify Ed25519 signatures');
    }
    imported.push({ id: (await sha256Hex(raw)).slice(0, 16), key: raw });
  }
  return imported;
}

/** The signature file over the exact manifest bytes; every failure is a `signature` error. */
export async function verifyManifestSignature(
  signatureFile: Uint8Array,
  manifestBytes: Uint8Array,
  keys: readonly TrustedKey[],
): Promise<void> {
  const refuse = (message: string): never => {
    throw new AssetError('signature', message);
  };
  let json: Json;
  try {
    json = parseObject(signatureFile, 'the signature file');
  } catch {
    return refuse('the signature file is not JSON');
  }
  if (json.alg !== 'Ed25519' || typeof json.signature !== 'string' || typeof json.keyId !== 'string') {
    return refuse('the signature file is not an Ed25519 signature');
  }
  const keyId = json.keyId;
  const trusted = keys.find((key) => key.id === keyId);
  if (!trusted) return refuse(`the manifest is signed by key ${keyId.slice(0, 64)}, which this client does not trust`);
  if (json.sha256 !== (await sha256Hex(manifestBytes))) refuse('the manifest bytes do not match the signed digest');
  const signature = fromBase64(json.signature);
  if (!signature) return refuse('the signature is not base64');
  if (signature.length !== 64) refuse('the signature is not 64 bytes');
  // Verified in script rather than by the platform's Ed25519: the desktop web view's own check aborts the
  // page on messages past a few tens of kilobytes, and the whole game's manifest is several hundred.
  let valid = false;
  try {
    valid = await verifyAsync(signature, manifestBytes, trusted.key, { zip215: false });
  } catch {
    valid = false;
  }
  if (!valid) refuse('invalid manifest signature');
}
