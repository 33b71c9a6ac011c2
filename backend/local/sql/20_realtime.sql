-- A minimal local stand-in for the realtime schema: the messages table whose row-level
-- policies (written by the migrations) authorize private channels, the topic helper those
-- policies read, and the change-feed triggers the gateway listens to.
create schema if not exists realtime;

create table if not exists realtime.messages (
  id bigserial primary key,
  topic text not null,
  extension text not null,
  event text,
  payload jsonb,
  private boolean not null default true,
  inserted_at timestamptz not null default now(),
  updated_at timestamptz not null default now()
);
alter table realtime.messages enable row level security;
grant usage on schema realtime to anon, authenticated, service_role, authenticator;
grant select, insert on realtime.messages to anon, authenticated, service_role;
grant all on realtime.messages to authenticator;
grant usage on sequence realtime.messages_id_seq to anon, authenticated, service_role, authenticator;

create or replace function realtime.topic() returns text
language sql stable
as $$
  select nullif(current_setting('realtime.topic', true), '')
$$;
grant execute on function realtime.topic() to anon, authenticated, service_role;

-- Broadcast from SQL: the gateway relays the notification to the topic's subscribers.
create or replace function realtime.send(payload jsonb, event text, topic text, private boolean default true)
returns void
language sql
as $$
  select pg_notify('realtime_broadcast',
    jsonb_build_object('topic', topic, 'event', event, 'payload', payload, 'private', private)::text)
$$;
grant execute on function realtime.send(jsonb, text, text, boolean) to authenticated, service_role;

do $$
begin
  if not exists (select 1 from pg_publication where pubname = 'supabase_realtime') then
    create publication supabase_realtime;
  end if;
end
$$;

-- Row changes go to the gateway as NOTIFY. A notification is limited to 8000 bytes, so a
-- large row is sent as its primary key and the gateway reads it back per subscriber.
create or replace function realtime.notify_change() returns trigger
language plpgsql
as $$
declare
  message jsonb;
  row_now jsonb := case when tg_op = 'DELETE' then null else to_jsonb(new) end;
  row_before jsonb := case when tg_op = 'INSERT' then null else to_jsonb(old) end;
  keys text[] := tg_argv;
  key_only jsonb;
begin
  message := jsonb_build_object('schema', tg_table_schema, 'table', tg_table_name, 'type', tg_op,
    'commit_timestamp', to_char(clock_timestamp() at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'),
    'keys', to_jsonb(keys), 'record', row_now, 'old_record', row_before);
  if octet_length(message::text) > 7800 then
    select coalesce(jsonb_object_agg(k, coalesce(row_now, row_before) -> k), '{}') into key_only
      from unnest(keys) as k;
    message := message || jsonb_build_object('record', case when row_now is null then null else key_only end,
      'old_record', case when row_before is null then null else key_only end, 'truncated', true);
  end if;
  perform pg_notify('realtime_changes', message::text);
  return null;
end
$$;

create or replace function realtime.attach_change_triggers() returns void
language plpgsql
as $$
declare
  t record;
  keys text;
begin
  for t in select schemaname, tablename from pg_publication_tables where pubname = 'supabase_realtime' loop
    select string_agg(quote_literal(a.attname), ', ' order by a.attnum) into keys
      from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = any (i.indkey)
      where i.indrelid = format('%I.%I', t.schemaname, t.tablename)::regclass and i.indisprimary;
    execute format('drop trigger if exists realtime_change_feed on %I.%I', t.schemaname, t.tablename);
    execute format('create trigger realtime_change_feed after insert or update or delete on %I.%I '
      'for each row execute function realtime.notify_change(%s)', t.schemaname, t.tablename, coalesce(keys, ''));
  end loop;
end
$$;

-- The gateway checks a private channel by asking the policies about a probe row of the
-- topic inside a transaction it always rolls back. Only the gateway's role may make probes.
create or replace function realtime.probe(probe_topic text) returns bigint
language sql
security definer
set search_path = ''
as $$
  insert into realtime.messages (topic, extension, private) values (probe_topic, 'presence', true) returning id
$$;
revoke execute on function realtime.probe(text) from public;
grant execute on function realtime.probe(text) to authenticator;
