-- The announcements channel is written only by the server (the service role, which passes row
-- policies, or the database itself); players may still receive it. Every other shared channel and
-- direct messages stay open for players to send on; the gateway stamps who sent each message.
create or replace function internal.players_may_send(topic text) returns boolean
language sql immutable
set search_path = ''
as $$
  select (internal.is_shared_topic(topic) and topic <> 'server-announcements')
    or topic ~ '^dm:[0-9a-f-]{36}$'
$$;

grant execute on function internal.players_may_send(text) to authenticated;

