/// <reference types="vite/client" />

/** Build settings compiled into the web bundle from config/*.json (see vite.config.ts). */
declare const __QUILLOWMEADE_BUILD__: {
  readonly version: string;
  readonly flavor: string;
  readonly backendOrigin: string;
  readonly webOrigin: string;
  readonly contentOrigin: string;
  readonly publicKey: string;
  readonly contentChannel: string;
  readonly contentTrustedKeys: readonly string[];
};

/** Every built-in asset path ("/assets/…") with the first 8 hex digits of its SHA-256 (vite.config.ts). */
declare module 'virtual:quillowmeade/builtin-versions' {
  const versions: Readonly<Record<string, string>>;
  export default versions;
}
