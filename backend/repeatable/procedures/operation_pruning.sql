create or replace function internal.prune_operations() returns trigger
language plpgsql
set search_path = ''
as $$
begin
  delete from internal.economy_operations
  where owner_id = new.owner_id and created_at < now() - interval '7 days';
  return null;
end
$$;

revoke execute on function internal.prune_operations() from public;

