// Reads the build settings (origins, public key, channels) shared by the web bundle and the host.
import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';

export interface BuildConfig {
  contentOrigin: string;
  webOrigin: string;
  backendOrigin: string;
  publicKey: string;
  contentChannel: string;
  updateEndpoint: string;
  updatePublicKey: string;
  /** Ed25519 content keys (32 raw bytes, Base64); "@local" stands for the key `make keys` made in build/keys. */
  contentTrustedKeys: string[];
  trustedLinkHosts: string[];
  devOrigin: string;
}

export function loadBuildConfig(root: string): BuildConfig {
  const file = process.env.QUILLOWMEADE_CONFIG ?? 'config/local.json';
  const config = JSON.parse(readFileSync(resolve(root, file), 'utf8')) as BuildConfig;
  return { ...config, contentTrustedKeys: resolveLocalKeys(root, config.contentTrustedKeys ?? []) };
}

/**
 * "@local" becomes the machine's own content key (build/keys/public.json). Without that file (a fresh
 * checkout running only the unit tests) the build trusts no key, and the launcher says so.
 */
function resolveLocalKeys(root: string, keys: string[]): string[] {
  const file = resolve(root, 'build/keys/public.json');
  return keys.flatMap((key) => {
    if (key !== '@local') return [key];
    if (!existsSync(file)) return [];
    return [(JSON.parse(readFileSync(file, 'utf8')) as { contentTrustedKey: string }).contentTrustedKey];
  });
}
