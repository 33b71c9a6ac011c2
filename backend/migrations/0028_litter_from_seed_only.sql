-- The server lays the starter litter from the farm's seed only (world_debris_layout); a list of pieces sent
-- without a seed is no longer checked, so its check and the tiles it checked against go.
drop function internal.litter_list_problem(jsonb);
drop table internal.litter_tiles;
