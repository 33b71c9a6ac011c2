-- Whose rows a player may read: the one owner predicate every per-player table and the player's own
-- Realtime topic use. Tables are made by migrations; their read policies take this predicate here.

-- Whether the signed-in caller is `owner` (false without a session).
create or replace function internal.is_owner(owner uuid) returns boolean
language sql stable
set search_path = ''
as $$
  select owner = auth.uid()
$$;

grant execute on function internal.is_owner(uuid) to authenticated, service_role;

alter policy "Players read only their own farm" on internal.farms using (internal.is_owner(owner_id));
alter policy "Players read only their own profile" on internal.profiles using (internal.is_owner(owner_id));
alter policy "Players read only their own wallet" on internal.gem_wallets using (internal.is_owner(owner_id));
alter policy "Players read only their own operations" on internal.economy_operations using (internal.is_owner(owner_id));
alter policy "Players read only their own grants" on internal.grants using (internal.is_owner(owner_id));
alter policy "Players read only their own paid rewards" on internal.paid_rewards using (internal.is_owner(owner_id));
alter policy "Players read only their own world nodes" on internal.world_nodes using (internal.is_owner(owner_id));
alter policy "Players read only their own litter" on internal.farm_litter using (internal.is_owner(owner_id));
alter policy "Players receive shared channels and their own" on realtime.messages
  using (internal.is_shared_topic(realtime.topic()) or internal.is_owner(internal.topic_owner(realtime.topic())));
