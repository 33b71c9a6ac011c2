-- Who may join which private Realtime channel. Reading (receiving broadcasts and presence)
-- is a select on realtime.messages; sending is an insert. The topic is realtime.topic().

-- Channels every signed-in player shares: the town, the chat, the island lobby and party rooms,
-- the announcements.
create function internal.is_shared_topic(topic text) returns boolean
language sql immutable
set search_path = ''
as $$
  select topic in ('town', 'chat-global', 'island-lobby', 'server-announcements')
    or topic ~ '^island-party:[A-Za-z0-9_-]{1,64}(:crew)?$'
    or topic ~ '^daily-event:[A-Za-z0-9_-]{1,64}$'
$$;
grant execute on function internal.is_shared_topic(text) to authenticated;

-- Channels that belong to one player: "player-mail:<id>" and "dm:<id>".
create function internal.topic_owner(topic text) returns uuid
language sql immutable
set search_path = ''
as $$
  select case when topic ~ '^(player-mail|dm):[0-9a-f-]{36}$' then split_part(topic, ':', 2)::uuid end
$$;
grant execute on function internal.topic_owner(text) to authenticated;

create policy "Players receive shared channels and their own" on realtime.messages
  for select to authenticated
  using (internal.is_shared_topic(realtime.topic()) or internal.topic_owner(realtime.topic()) = auth.uid());

-- Anyone signed in may send into a player's direct-message channel; the mail channel is
-- only fed by the database.
create policy "Players send on shared channels and direct messages" on realtime.messages
  for insert to authenticated
  with check (internal.is_shared_topic(realtime.topic()) or realtime.topic() ~ '^dm:[0-9a-f-]{36}$');
