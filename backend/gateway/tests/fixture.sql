-- Test-only: a small table in the realtime publication whose rows belong to one player each,
-- so the change feed's per-subscriber row check can be seen working.
create table if not exists public.test_feed (
  id bigserial primary key,
  owner_id uuid not null,
  note text not null
);
alter table public.test_feed enable row level security;
drop policy if exists "Owners read their rows" on public.test_feed;
create policy "Owners read their rows" on public.test_feed for select to authenticated using (owner_id = auth.uid());
grant select on public.test_feed to authenticated;
alter publication supabase_realtime add table public.test_feed;
select realtime.attach_change_triggers();

create or replace function public.test_feed_add(p_note text) returns bigint
language sql
security definer
set search_path = ''
as $$
  insert into public.test_feed (owner_id, note) values (auth.uid(), p_note) returning id
$$;
grant execute on function public.test_feed_add(text) to authenticated;

-- Test-only: sets the save protocol of the caller's farm (2: the server-kept economy, 1: plain saves).
create or replace function public.test_farm_protocol(p_protocol integer) returns void
language sql
security definer
set search_path = ''
as $$
  update internal.farms set protocol = p_protocol where owner_id = auth.uid()
$$;
grant execute on function public.test_farm_protocol(integer) to authenticated;

-- Test-only: holds a data worker for a while (to fill the pool), and reads the statement
-- timeout a caller's call runs under.
create or replace function public.test_sleep(p_seconds double precision) returns void
language sql
as $$ select pg_sleep(least(p_seconds, 5)) $$;
grant execute on function public.test_sleep(double precision) to authenticated;

create or replace function public.test_statement_timeout() returns text
language sql stable
as $$ select current_setting('statement_timeout') $$;
grant execute on function public.test_statement_timeout() to authenticated;
