-- Idempotent operations: every procedure that changes a farm takes a request id from the client and answers a
-- repeat of it with the first answer, so a call retried after a lost answer never acts twice. A procedure
-- locks the player's farm row first (a repeat sent while the first call still runs waits for it), then asks
-- `repeated_answer` and returns what it gives, and ends with `return internal.remember_answer(...)`.

-- The stored answer of a repeated operation (marked `repeated`), or null for a new one.
create or replace function internal.repeated_answer(player uuid, operation uuid, operation_kind text) returns jsonb
language plpgsql stable
set search_path = ''
as $$
declare
  stored internal.economy_operations;
begin
  if operation is null then
    perform internal.refuse('invalid_operation');
  end if;
  select * into stored from internal.economy_operations where owner_id = player and operation_id = operation;
  if not found then
    return null;
  end if;
  if stored.kind <> operation_kind then
    perform internal.refuse('operation_reused');
  end if;
  return stored.answer || jsonb_build_object('repeated', true);
end
$$;

-- Keeps the answer of a new operation for its repeats and answers it (marked not `repeated`).
create or replace function internal.remember_answer(player uuid, operation uuid, operation_kind text, answer jsonb)
returns jsonb
language plpgsql
set search_path = ''
as $$
begin
  insert into internal.economy_operations (owner_id, operation_id, kind, answer)
    values (player, operation, operation_kind, answer);
  return answer || jsonb_build_object('repeated', false);
end
$$;

revoke execute on function internal.remember_answer(uuid, uuid, text, jsonb) from public;

-- Drops a player's operation answers older than 7 days whenever a new one is kept (a trigger on the table).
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

