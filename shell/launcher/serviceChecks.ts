// The server status panel's checks: the game server's beta status and the accounts service's health,
// each with an 8 s limit and no caching; any non-2xx answer or malformed body counts as offline.

export type CheckState = { kind: 'checking' } | { kind: 'offline' } | { kind: 'online'; latencyMs: number } | { kind: 'not_open'; latencyMs: number };

export const CHECK_LIMIT_MS = 8000;
export const CHECK_EVERY_MS = 60_000;

export interface CheckDeps {
  fetch: typeof fetch;
  now(): number;
}

async function timed(deps: CheckDeps, url: string, headers: Record<string, string>): Promise<{ body: unknown; latencyMs: number } | null> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), CHECK_LIMIT_MS);
  const started = deps.now();
  try {
    const response = await deps.fetch(url, { cache: 'no-store', headers, signal: controller.signal });
    if (!response.ok) return null;
    const body: unknown = await response.json();
    return { body, latencyMs: Math.round(deps.now() - started) };
  } catch {
    return null;
  } finally {
    clearTimeout(timer);
  }
}

/** GET <api>/api/beta-status: online when the player may enter, else not open. */
export async function checkGameServer(deps: CheckDeps, apiBase: string): Promise<CheckState> {
  const answer = await timed(deps, `${apiBase}/api/beta-status`, {});
  const b = answer?.body as Record<string, unknown> | null | undefined;
  if (!answer || !b || typeof b !== 'object' || typeof b.serverNow !== 'string' || typeof b.opensAt !== 'string' || typeof b.isOpen !== 'boolean' || typeof b.canEnter !== 'boolean') {
    return { kind: 'offline' };
  }
  return b.canEnter ? { kind: 'online', latencyMs: answer.latencyMs } : { kind: 'not_open', latencyMs: answer.latencyMs };
}

/** GET <project>/auth/v1/health with the public key. */
export async function checkAccounts(deps: CheckDeps, projectUrl: string, publicKey: string): Promise<CheckState> {
  const answer = await timed(deps, `${projectUrl}/auth/v1/health`, { apikey: publicKey });
  return answer ? { kind: 'online', latencyMs: answer.latencyMs } : { kind: 'offline' };
}
