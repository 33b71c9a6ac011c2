// A stand-in for the backend as the pinned client library talks to it, for unit tests where the real
// gateway is not running: the auth endpoints the game uses and the farm procedures, with revisions,
// request-id replay and switchable failures. Written from what the client sends and expects: auth answers
// carry a session object (JWT-shaped access token, refresh token, expiry, user) or `{error_code, msg}` with
// a 4xx status; RPC answers are the procedure's JSON, or a PostgREST error `{code, message}` with a 4xx.

import { createHash } from 'node:crypto';
import { randomUuid } from '../../common/uuid';

export interface FakeUser {
  id: string;
  email: string | null;
  password: string | null;
  isAnonymous: boolean;
  confirmed: boolean;
}

export interface FakeFarm {
  revision: number;
  document: Record<string, unknown> | null;
  /** Answers of accepted syncs by request id (a repeat gets the same answer, marked replayed). */
  requests: Map<string, Record<string, unknown>>;
  /** Every accepted journal record, in order. */
  ops: unknown[];
  authority: boolean;
  protocol: number;
}

type RpcHandler = (args: Record<string, unknown>, userId: string) => { status: number; body: unknown };

export interface RecordedRequest {
  method: string;
  path: string;
  body: unknown;
  headers: Record<string, string>;
  keepalive: boolean;
}

const base64url = (text: string): string => Buffer.from(text).toString('base64url');

/** A token the client can decode (header.payload.signature); the signature is not checked here. */
export function fakeJwt(claims: Record<string, unknown>): string {
  return `${base64url(JSON.stringify({ alg: 'HS256', typ: 'JWT' }))}.${base64url(JSON.stringify(claims))}.${base64url('signature')}`;
}

function json(status: number, body: unknown): Response {
  return new Response(body === undefined ? '' : JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } });
}

export class FakeGateway {
  readonly users = new Map<string, FakeUser>();
  readonly farms = new Map<string, FakeFarm>();
  readonly requests: RecordedRequest[] = [];
  /** The network is down: every request fails like a lost connection. */
  offline = false;
  /** Requests to these procedures never get an answer (until the caller aborts). */
  readonly silent = new Set<string>();
  /** One-shot failures by procedure: the next call answers this error instead. */
  readonly failNext = new Map<string, { status: number; body: unknown }>();
  /** One-shot lost answers by procedure: the server applies the call, then the connection drops. */
  readonly loseAnswer = new Set<string>();
  /** Custom procedures. */
  readonly procedures = new Map<string, RpcHandler>();
  /** Sync refusals: a function that may reject the write with a reason. */
  judge: ((ops: unknown[], farm: FakeFarm) => string | null) | null = null;
  private readonly tokens = new Map<string, string>();
  private readonly codes = new Map<string, { userId: string; challenge: string }>();
  private readonly refreshTokens = new Map<string, string>();
  nowSeconds = () => Math.floor(Date.now() / 1000);

  readonly fetch = async (input: RequestInfo | URL, init: RequestInit = {}): Promise<Response> => {
    const url = new URL(typeof input === 'string' ? input : input instanceof URL ? input.href : input.url);
    const headers: Record<string, string> = {};
    new Headers(init.headers).forEach((value, key) => (headers[key] = value));
    const body = typeof init.body === 'string' && init.body ? (JSON.parse(init.body) as unknown) : null;
    this.requests.push({ method: init.method ?? 'GET', path: url.pathname + url.search, body, headers, keepalive: init.keepalive === true });
    if (this.offline) throw new TypeError('fetch failed');
    const procedure = url.pathname.startsWith('/rest/v1/rpc/') ? url.pathname.slice('/rest/v1/rpc/'.length) : null;
    if (procedure && this.silent.has(procedure)) {
      return new Promise<Response>((_, reject) => {
        init.signal?.addEventListener('abort', () => reject(Object.assign(new Error('The operation was aborted.'), { name: 'AbortError' })));
      });
    }
    if (url.pathname.startsWith('/auth/v1/')) return this.auth(url, init.method ?? 'GET', body as Record<string, unknown> | null, headers);
    if (procedure) {
      const response = this.rpc(procedure, (body ?? {}) as Record<string, unknown>, headers);
      if (this.loseAnswer.delete(procedure)) throw new TypeError('fetch failed');
      return response;
    }
    return json(404, { message: 'not found' });
  };

  /** The procedures called so far, in order. */
  calls(procedure: string): RecordedRequest[] {
    return this.requests.filter((request) => request.path === `/rest/v1/rpc/${procedure}`);
  }

  farmOf(userId: string): FakeFarm {
    let farm = this.farms.get(userId);
    if (!farm) {
      farm = { revision: 0, document: null, requests: new Map(), ops: [], authority: false, protocol: 1 };
      this.farms.set(userId, farm);
    }
    return farm;
  }

  addUser(email: string | null, password: string | null, options: Partial<FakeUser> = {}): FakeUser {
    const user: FakeUser = { id: randomUuid(), email, password, isAnonymous: email === null, confirmed: true, ...options };
    this.users.set(user.id, user);
    return user;
  }

  /**
   * The browser side of a provider sign-in: the player signs in as `userId` on the authorize page the
   * client opened; answers the code the redirect would carry.
   */
  authorize(authorizeUrl: string, userId: string): string {
    const url = new URL(authorizeUrl);
    if (url.pathname !== '/auth/v1/authorize' || url.searchParams.get('code_challenge_method')?.toLowerCase() !== 's256') throw new Error('not a PKCE authorize address');
    const code = randomUuid();
    this.codes.set(code, { userId, challenge: url.searchParams.get('code_challenge') ?? '' });
    return code;
  }

  /** Ends every session of the user (as an expired or revoked refresh token would). */
  revokeSessions(userId: string): void {
    for (const [token, owner] of [...this.tokens]) if (owner === userId) this.tokens.delete(token);
    for (const [token, owner] of [...this.refreshTokens]) if (owner === userId) this.refreshTokens.delete(token);
  }

  sessionFor(user: FakeUser): Record<string, unknown> {
    const expiresIn = 3600;
    const expiresAt = this.nowSeconds() + expiresIn;
    const access = fakeJwt({ sub: user.id, exp: expiresAt, role: 'authenticated', is_anonymous: user.isAnonymous, session_id: randomUuid() });
    const refresh = randomUuid();
    this.tokens.set(access, user.id);
    this.refreshTokens.set(refresh, user.id);
    return { access_token: access, token_type: 'bearer', expires_in: expiresIn, expires_at: expiresAt, refresh_token: refresh, user: this.userBody(user) };
  }

  private userBody(user: FakeUser): Record<string, unknown> {
    return {
      id: user.id,
      aud: 'authenticated',
      role: 'authenticated',
      email: user.email ?? '',
      is_anonymous: user.isAnonymous,
      app_metadata: {},
      user_metadata: {},
      identities: user.isAnonymous ? [] : [{ id: user.id, provider: 'email' }],
      created_at: new Date(0).toISOString(),
    };
  }

  private authError(status: number, code: string, msg: string): Response {
    return json(status, { error_code: code, msg, code: status });
  }

  private userFromHeaders(headers: Record<string, string>): string | null {
    const token = (headers.authorization ?? '').replace(/^Bearer /, '');
    return this.tokens.get(token) ?? null;
  }

  private auth(url: URL, method: string, body: Record<string, unknown> | null, headers: Record<string, string>): Response {
    const path = url.pathname.slice('/auth/v1'.length);
    const grant = url.searchParams.get('grant_type');
    if (path === '/signup') {
      const email = typeof body?.email === 'string' ? body.email : null;
      if (!email) return json(200, this.sessionFor(this.addUser(null, null)));
      const existing = [...this.users.values()].find((user) => user.email === email);
      if (existing) return json(200, { ...this.userBody(existing), identities: [] });
      const user = this.addUser(email, String(body?.password ?? ''), { confirmed: false });
      return json(200, this.userBody(user));
    }
    if (path === '/token' && grant === 'password') {
      const user = [...this.users.values()].find((candidate) => candidate.email === body?.email);
      if (!user || user.password !== body?.password) return this.authError(400, 'invalid_credentials', 'Invalid login credentials');
      if (!user.confirmed) return this.authError(400, 'email_not_confirmed', 'Email not confirmed');
      return json(200, this.sessionFor(user));
    }
    if (path === '/token' && grant === 'refresh_token') {
      const owner = this.refreshTokens.get(String(body?.refresh_token));
      if (!owner) return this.authError(400, 'refresh_token_not_found', 'Invalid Refresh Token: Refresh Token Not Found');
      this.refreshTokens.delete(String(body?.refresh_token));
      return json(200, this.sessionFor(this.users.get(owner)!));
    }
    if (path === '/token' && grant === 'pkce') {
      const entry = this.codes.get(String(body?.auth_code));
      this.codes.delete(String(body?.auth_code));
      const verifier = String(body?.code_verifier ?? '');
      const challenge = createHash('sha256').update(verifier).digest('base64url');
      if (!entry || entry.challenge !== challenge) return this.authError(400, 'flow_state_not_found', 'invalid flow state, no valid flow state found');
      return json(200, this.sessionFor(this.users.get(entry.userId)!));
    }
    if (path === '/otp') {
      const user = [...this.users.values()].find((candidate) => candidate.email === body?.email);
      if (!user) return this.authError(422, 'otp_disabled', 'Signups not allowed for otp');
      return json(200, {});
    }
    if (path === '/logout') {
      const owner = this.userFromHeaders(headers);
      if (owner && url.searchParams.get('scope') !== 'local') this.revokeSessions(owner);
      return new Response(null, { status: 204 });
    }
    if (path === '/user' && method === 'GET') {
      const owner = this.userFromHeaders(headers);
      if (!owner) return this.authError(401, 'bad_jwt', 'invalid JWT');
      return json(200, this.userBody(this.users.get(owner)!));
    }
    return json(404, { msg: 'not found' });
  }

  private rpc(procedure: string, args: Record<string, unknown>, headers: Record<string, string>): Response {
    const failure = this.failNext.get(procedure);
    if (failure) {
      this.failNext.delete(procedure);
      return json(failure.status, failure.body);
    }
    const userId = this.userFromHeaders(headers);
    if (!userId) return json(401, { code: 'PGRST301', message: 'JWT expired' });
    const custom = this.procedures.get(procedure);
    if (custom) {
      const answer = custom(args, userId);
      return json(answer.status, answer.body);
    }
    const farm = this.farmOf(userId);
    switch (procedure) {
      case 'player_farm_load':
        return json(200, {
          ...(farm.document ?? {}),
          revision: farm.revision,
          created: farm.revision === 0,
          serverNowMs: Date.now(),
          displayName: '',
          economy: { authority: farm.authority, protocol: farm.protocol, questsPaid: [], world: { seed: 7, nodes: {} }, requests: [], openGrants: [] },
        });
      case 'player_farm_save': {
        if (args.p_expected_revision !== farm.revision) return json(409, { code: 'P0001', message: 'revision_conflict' });
        farm.revision += 1;
        farm.document = {
          plots: args.p_plots,
          inventory: args.p_inventory,
          gold: args.p_gold,
          lastProcessedDay: args.p_last_processed_day,
          timeState: args.p_time_state,
          house: args.p_house,
          forest: args.p_forest,
          mine: args.p_mine,
          skills: args.p_skills,
          stamina: args.p_stamina,
        };
        return json(200, farm.revision);
      }
      case 'player_farm_sync': {
        const requestId = String(args.p_request_id);
        const earlier = farm.requests.get(requestId);
        if (earlier) return json(200, { ...earlier, replayed: true });
        if (args.p_expected_revision !== farm.revision) return json(409, { code: 'P0001', message: 'revision_conflict' });
        const ops = Array.isArray(args.p_ops) ? args.p_ops : [];
        const refusal = this.judge?.(ops, farm) ?? null;
        if (refusal) return json(200, { result: 'rejected', reason: refusal, revision: farm.revision });
        farm.revision += 1;
        farm.document = args.p_farm as Record<string, unknown>;
        farm.ops.push(...ops);
        const answer = { result: 'saved', revision: farm.revision, gold: (args.p_farm as { gold?: number }).gold ?? 0 };
        farm.requests.set(requestId, answer);
        return json(200, answer);
      }
      default:
        return json(404, { code: 'PGRST202', message: `Could not find the function public.${procedure} without parameters in the schema cache` });
    }
  }
}
