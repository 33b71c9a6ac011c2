// Reads the build settings (origins, public key, channels) shared by the web bundle and the host.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

export interface BuildConfig {
  contentOrigin: string;
  webOrigin: string;
  backendOrigin: string;
  publicKey: string;
  contentChannel: string;
  updateEndpoint: string;
  updatePublicKey: string;
  trustedLinkHosts: string[];
  devOrigin: string;
}

export function loadBuildConfig(root: string): BuildConfig {
  const file = process.env.QUILLOWMEADE_CONFIG ?? 'config/local.json';
  return JSON.parse(readFileSync(resolve(root, file), 'utf8')) as BuildConfig;
}
