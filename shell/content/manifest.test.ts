import { describe, expect, it } from 'vitest';
import { AssetError } from './AssetError';
import {
  checkManifest,
  importTrustedKeys,
  isSafeAssetPath,
  parseLatest,
  verifyManifestSignature,
} from './manifest';
import { bytesOf, config, latestFor, makeKey, manifestJson, sealPacks, signatureFile, type ManifestJson } from './testContent';

const kindAndMessage = async (work: Promise<unknown> | (() => unknown)) => {
  try {
    await (typeof work === 'function' ? work() : work);
  } catch (error) {
    if (error instanceof AssetError) return `${error.kind}: ${error.message}`;
    throw error;
  }
  return 'accepted';
};

describe('content manifests', async () => {
  const key = await makeKey();
  const stranger = await makeKey();
  const cfg = config(key);
  const encode = (value: unknown) => bytesOf(JSON.stringify(value));

  it('accepts a signed manifest and keeps its order', async () => {
    const bytes = encode(await manifestJson());
    const latest = parseLatest(encode(await latestFor(bytes)), cfg);
    await verifyManifestSignature(await signatureFile(key, bytes), bytes, await importTrustedKeys(cfg.trustedKeys));
    const manifest = await checkManifest(bytes, cfg, latest);
    expect(manifest.files.map((f) => f.path)).toEqual(['/assets/farm.png', '/assets/maps/farm.json', '/assets/music/theme.ogg']);
    expect(manifest.packs.get('music')?.required).toBe(false);
  });

  it('refuses every broken rule with its kind and message', async () => {
    const set = (key: string, value: unknown) => (m: ManifestJson) => void (m[key] = value);
    const file = (field: string, value: unknown) => (m: ManifestJson) => void (m.files['/assets/farm.png']![field] = value);
    const rename = (to: string) => async (m: ManifestJson) => {
      m.files = Object.fromEntries(Object.entries(m.files).map(([path, entry]) => [path === '/assets/farm.png' ? to : path, entry]));
      await sealPacks(m);
    };
    const cases: [string, (m: ManifestJson) => unknown, string][] = [
      ['schema', set('schema', 2), 'manifest: manifest: unsupported schema'],
      ['channel', set('channel', 'beta'), 'manifest: manifest is for beta/web, expected stable/web'],
      ['version', set('contentVersion', '2026.13.01-1'), 'manifest: manifest: bad contentVersion'],
      ['newer client', set('minClientVersion', '1.1.0'), 'incompatible: this content needs client 1.1.0 or newer (this client is 1.0.9)'],
      ['base url', set('baseUrl', 'http://cdn.example/'), 'manifest: manifest: baseUrl http://cdn.example/ is not the configured asset origin'],
      ['pack id', (m) => void (m.packs.Core = m.packs.core!), 'manifest: manifest: bad pack id Core'],
      ['path escape', rename('/assets/../secret.png'), 'manifest: manifest: unsafe asset path'],
      ['upper-case hash', file('sha256', 'A'.repeat(64)), 'manifest: manifest: bad sha256'],
      ['object elsewhere', file('object', `objects/sha256/00/${'0'.repeat(64)}`), 'manifest: manifest: object key does not match its hash'],
      ['oversized', file('size', 64 * 1024 * 1024 + 1), 'manifest: manifest: bad size'],
      ['type', file('type', 'text/html'), 'manifest: manifest: type does not match the file extension'],
      ['unknown pack', file('pack', 'dlc'), 'manifest: manifest: file in an unknown pack'],
      ['wrong size', file('size', 10), 'manifest: manifest: pack core totals do not match its files'],
      ['digest', (m) => void (m.packs.core!.digest = 'b'.repeat(64)), 'manifest: manifest: pack core digest does not match its files'],
    ];
    for (const [name, change, error] of cases) {
      const m = await manifestJson();
      await change(m);
      expect(await kindAndMessage(checkManifest(encode(m), cfg)), name).toBe(error);
    }
    expect(await kindAndMessage(checkManifest(bytesOf('{"schema":'), cfg))).toBe('manifest: manifest is not JSON');
  });

  it('refuses signatures that do not prove the bytes', async () => {
    const bytes = encode(await manifestJson());
    const keys = await importTrustedKeys(cfg.trustedKeys);
    const good = JSON.parse(new TextDecoder().decode(await signatureFile(key, bytes))) as Record<string, unknown>;
    const forged = JSON.parse(new TextDecoder().decode(await signatureFile(stranger, bytes))) as Record<string, unknown>;
    const cases: [Uint8Array, Uint8Array, string][] = [
      [bytesOf('Ed25519'), bytes, 'signature: the signature file is not JSON'],
      [encode({ ...good, alg: 'RSA' }), bytes, 'signature: the signature file is not an Ed25519 signature'],
      [await signatureFile(stranger, bytes), bytes, `signature: the manifest is signed by key ${stranger.keyId}, which this client does not trust`],
      [encode(good), bytesOf(new TextDecoder().decode(bytes) + ' '), 'signature: the manifest bytes do not match the signed digest'],
      [encode({ ...good, signature: 'not base64!' }), bytes, 'signature: the signature is not base64'],
      [encode({ ...good, signature: btoa('x'.repeat(63)) }), bytes, 'signature: the signature is not 64 bytes'],
      [encode({ ...good, signature: forged.signature }), bytes, 'signature: invalid manifest signature'],
    ];
    for (const [file, manifest, error] of cases) {
      expect(await kindAndMessage(verifyManifestSignature(file, manifest, keys))).toBe(error);
    }
  });

  it('refuses broken latest pointers and unusable keys', async () => {
    const bytes = encode(await manifestJson());
    const cases: [Record<string, unknown>, string][] = [
      [{ schema: '1' }, 'manifest: latest.json: unsupported schema'],
      [{ platform: 'windows' }, 'manifest: latest.json is for stable/windows, expected stable/web'],
      [{ manifest: '../2026.12.16-2.json' }, 'manifest: latest.json: unexpected manifest name'],
      [{ sha256: 'ABC' }, 'manifest: latest.json: bad sha256'],
    ];
    const latest = await latestFor(bytes);
    for (const [change, error] of cases) {
      expect(await kindAndMessage(() => parseLatest(encode({ ...latest, ...change }), cfg))).toBe(error);
    }
    expect(await kindAndMessage(importTrustedKeys([]))).toBe('config: no trusted asset key is configured');
    expect(await kindAndMessage(importTrustedKeys(['abc']))).toBe('config: a trusted asset key is not base64');
    expect(await kindAndMessage(importTrustedKeys([btoa('k'.repeat(31))]))).toBe(
      'config: a trusted asset key is not a raw 32-byte Ed25519 key',
    );
  });

  it('keeps every asset path inside its folder', () => {
    for (const ok of ['/a', '/assets/farm.png', '/assets/maps/v1.2/farm-day_1.json']) expect(isSafeAssetPath(ok), ok).toBe(true);
    for (const bad of ['', '/', 'a/b', '/a/', '//a', '/a/./b', '/a/../b', '/a b', '/a%2fb', '/' + 'a'.repeat(256)]) {
      expect(isSafeAssetPath(bad), bad).toBe(false);
    }
  });
});
