// The backend settings compiled into the build: the project origin and its public client key. The backend
// exists for this build only when both are present; otherwise every account and online feature runs in its
// device-only form.

export interface BackendConfig {
  /** The project's origin, base of every auth, REST, RPC and Realtime request. */
  readonly origin: string;
  /** The publishable key sent as `apikey`: it names the project, it is not a user's credential. */
  readonly publicKey: string;
  /** The game's web origin (e-mail links open the web version of the game there). */
  readonly webOrigin: string;
}

interface BuildSettings {
  readonly backendOrigin?: string;
  readonly publicKey?: string;
  readonly webOrigin?: string;
}

function compiledSettings(): BuildSettings {
  return typeof __QUILLOWMEADE_BUILD__ === 'undefined' ? {} : __QUILLOWMEADE_BUILD__;
}

/** An http(s) origin without path, query or fragment; anything else counts as absent. */
export function normaliseOrigin(value: string | undefined): string | null {
  if (!value || !value.trim()) return null;
  try {
    const url = new URL(value.trim());
    if (url.protocol !== 'https:' && url.protocol !== 'http:') return null;
    return url.origin;
  } catch {
    return null;
  }
}

/** The build's backend, or null when the build carries no project origin or no public key. */
export function backendConfig(settings: BuildSettings = compiledSettings()): BackendConfig | null {
  const origin = normaliseOrigin(settings.backendOrigin);
  const publicKey = (settings.publicKey ?? '').trim();
  if (!origin || !publicKey) return null;
  return { origin, publicKey, webOrigin: normaliseOrigin(settings.webOrigin) ?? origin };
}
