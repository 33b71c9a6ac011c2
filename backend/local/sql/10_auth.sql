-- A minimal local stand-in for the auth schema a hosted project owns: the users and the
-- session records the gateway keeps, and the claim helpers the migrations call.
create extension if not exists pgcrypto;
create schema if not exists auth;

create table if not exists auth.users (
  id uuid primary key default gen_random_uuid(),
  aud text not null default 'authenticated',
  role text not null default 'authenticated',
  email text,
  encrypted_password text,
  email_confirmed_at timestamptz,
  is_anonymous boolean not null default false,
  raw_app_meta_data jsonb not null default '{}',
  raw_user_meta_data jsonb not null default '{}',
  last_sign_in_at timestamptz,
  created_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
create unique index if not exists users_email_key on auth.users (lower(email)) where email is not null;

create table if not exists auth.sessions (
  id uuid primary key default gen_random_uuid(),
  user_id uuid not null references auth.users (id) on delete cascade,
  created_at timestamptz not null default now(),
  refreshed_at timestamptz
);

-- Only a hash of each refresh token is stored.
create table if not exists auth.refresh_tokens (
  token_hash text primary key,
  session_id uuid not null references auth.sessions (id) on delete cascade,
  user_id uuid not null references auth.users (id) on delete cascade,
  revoked boolean not null default false,
  created_at timestamptz not null default now()
);

-- PKCE authorizations and e-mail links waiting to be exchanged; hashed like refresh tokens.
create table if not exists auth.flow_state (
  code_hash text primary key,
  user_id uuid not null references auth.users (id) on delete cascade,
  code_challenge text not null,
  code_challenge_method text not null,
  created_at timestamptz not null default now()
);
create table if not exists auth.one_time_tokens (
  token_hash text primary key,
  user_id uuid not null references auth.users (id) on delete cascade,
  kind text not null,
  created_at timestamptz not null default now()
);

create or replace function auth.jwt() returns jsonb
language sql stable
as $$
  select coalesce(nullif(current_setting('request.jwt.claims', true), ''), '{}')::jsonb
$$;

create or replace function auth.uid() returns uuid
language sql stable
as $$
  select nullif(coalesce(nullif(current_setting('request.jwt.claim.sub', true), ''), auth.jwt() ->> 'sub'), '')::uuid
$$;

create or replace function auth.role() returns text
language sql stable
as $$
  select coalesce(nullif(current_setting('request.jwt.claim.role', true), ''), auth.jwt() ->> 'role')
$$;

create or replace function auth.email() returns text
language sql stable
as $$
  select auth.jwt() ->> 'email'
$$;

grant usage on schema auth to anon, authenticated, service_role;
grant execute on all functions in schema auth to anon, authenticated, service_role;
grant usage on schema auth to authenticator;
grant select, insert, update, delete on all tables in schema auth to authenticator;

-- Added after the first release of the local schema; kept idempotent for existing data folders.
alter table auth.one_time_tokens add column if not exists email text;
alter table auth.one_time_tokens add column if not exists code_challenge text;
alter table auth.one_time_tokens add column if not exists code_challenge_method text;
alter table auth.flow_state add column if not exists provider text;

-- Mails wait for their answer before an account is made: a pending mail may have no user yet and then
-- carries the account to make (`pending_user`: id, and the password hash and metadata of a sign-up).
-- A mailed code dies after a few wrong guesses (`attempts`); one live mail of each kind per address.
alter table auth.one_time_tokens alter column user_id drop not null;
alter table auth.one_time_tokens add column if not exists attempts integer not null default 0;
alter table auth.one_time_tokens add column if not exists pending_user jsonb;
do $$
begin
  if to_regclass('auth.one_time_tokens_email_kind') is null then
    -- Short-lived mails from before one live mail per address; they are sent again on request.
    delete from auth.one_time_tokens;
    create unique index one_time_tokens_email_kind on auth.one_time_tokens (email, kind);
  end if;
end
$$;

-- An e-mail change waits for the link mailed to the new address: the address asked for is kept here
-- until then (the sign-in address stays as it was), and the link itself lives in one_time_tokens.
alter table auth.users add column if not exists new_email text;
alter table auth.users add column if not exists email_change_sent_at timestamptz;
