-- Test-only helpers, installed into the throw-away test database by run.sh; never migrated.
create extension if not exists pgtap;
create schema if not exists tests;
grant usage on schema tests to anon, authenticated, service_role;

-- Makes a signed-up player named by a short label and answers its id.
create or replace function tests.create_user(label text, anonymous boolean default false) returns uuid
language sql
as $$
  insert into auth.users (email, is_anonymous) values (label || '@players.test', anonymous)
  on conflict (lower(email)) where email is not null do update set email = excluded.email
  returning id
$$;

create or replace function tests.user_id(label text) returns uuid
language sql stable security definer
as $$ select id from auth.users where email = label || '@players.test' $$;
grant execute on function tests.user_id(text) to anon, authenticated, service_role;

-- Acts as the player for the rest of the transaction, with the claims the gateway sets.
create or replace function tests.act_as(label text) returns void
language plpgsql
as $$
begin
  perform set_config('request.jwt.claims', json_build_object('sub', tests.user_id(label), 'role', 'authenticated',
    'aud', 'authenticated')::text, true);
  execute 'set local role authenticated';
end
$$;

create or replace function tests.act_as_anon() returns void
language plpgsql
as $$
begin
  perform set_config('request.jwt.claims', '{"role": "anon"}', true);
  execute 'set local role anon';
end
$$;

-- Back to the test's own superuser, for set-up and for looking behind the policies.
create or replace function tests.act_as_owner() returns void
language plpgsql
as $$
begin
  perform set_config('request.jwt.claims', '', true);
  execute 'reset role';
end
$$;
grant execute on all functions in schema tests to anon, authenticated, service_role;
