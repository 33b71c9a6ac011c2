-- Stored answers of repeated operations are needed only while a client may still send the same id
-- again (a write resent until answered, a page-unload request checked on return): seven days. Journal
-- writes and world actions store one answer each, so without pruning the table grows with play time.
create index economy_operations_owner_age on internal.economy_operations (owner_id, created_at);

create function internal.prune_operations() returns trigger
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

create trigger "Old operation answers are dropped" after insert on internal.economy_operations
  for each row execute function internal.prune_operations();
