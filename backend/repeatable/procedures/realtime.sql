-- Who may join which private Realtime channel. Reading (receiving broadcasts and presence)
-- is a select on realtime.messages; sending is an insert. The topic is realtime.topic().

-- Channels every signed-in player shares: the town, the chat, the island lobby and party rooms,
-- the announcements.
create or replace function internal.is_shared_topic(topic text) returns boolean
language sql immutable
set search_path = ''
as $$
  select topic in ('town', 'chat-global', 'island-lobby', 'server-announcements')
    or topic ~ '^island-party:[A-Za-z0-9_-]{1,64}(:crew)?$'
    or topic ~ '^daily-event:[A-Za-z0-9_-]{1,64}$'
$$;

grant execute on function internal.is_shared_topic(text) to authenticated;

-- Channels that belong to one player: "player-mail:<id>" and "dm:<id>".
create or replace function internal.topic_owner(topic text) returns uuid
language sql immutable
set search_path = ''
as $$
  select case when topic ~ '^(player-mail|dm):[0-9a-f-]{36}$' then split_part(topic, ':', 2)::uuid end
$$;

grant execute on function internal.topic_owner(text) to authenticated;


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

