-- Letters from the game's team to one player: words, gold and items, claimed once into the saved farm.
-- Operators write them (service role); a player reads only their own, and the realtime change feed on
-- this table tells the game a new one arrived.

-- Items a letter may carry: at most 8 entries {itemId, quantity 1..999, maxStack 1..99 (default 99)}.
create or replace function internal.valid_mail_items(items jsonb) returns boolean
language sql immutable
set search_path = ''
as $$
  select jsonb_typeof(items) = 'array' and jsonb_array_length(items) <= 8 and not exists (
    select 1 from jsonb_array_elements(items) as e(item)
    where jsonb_typeof(item) <> 'object'
       or jsonb_typeof(item -> 'itemId') is distinct from 'string'
       or char_length(item ->> 'itemId') not between 1 and 64
       or jsonb_typeof(item -> 'quantity') is distinct from 'number'
       or (item ->> 'quantity')::numeric not between 1 and 999
       or (item ->> 'quantity')::numeric <> floor((item ->> 'quantity')::numeric)
       or (item ? 'maxStack' and (jsonb_typeof(item -> 'maxStack') is distinct from 'number'
           or (item ->> 'maxStack')::numeric not in (1, 99))))
$$;

grant execute on function internal.valid_mail_items(jsonb) to authenticated, service_role;

create table public.player_mail (
  id uuid primary key default gen_random_uuid(),
  owner_id uuid not null references auth.users (id) on delete cascade,
  sender_name text check (char_length(sender_name) between 1 and 40),
  subject text not null check (char_length(subject) between 1 and 120),
  body text not null default '' check (char_length(body) <= 2000),
  gold integer not null default 0 check (gold between 0 and 1000000),
  items jsonb not null default '[]' check (internal.valid_mail_items(items)),
  created_at timestamptz not null default now(),
  claimed_at timestamptz,
  claimed_revision integer,
  revoked boolean not null default false
);
create index player_mail_owner on public.player_mail (owner_id, created_at);
alter table public.player_mail enable row level security;
create policy "Players read only their own letters" on public.player_mail
  for select to authenticated using (owner_id = auth.uid());
grant select on public.player_mail to authenticated;
grant all on public.player_mail to service_role;

do $$
begin
  if exists (select 1 from pg_publication where pubname = 'supabase_realtime') then
    alter publication supabase_realtime add table public.player_mail;
  end if;
end
$$;
