-- The starter litter generator, the same as the game's: from the farm grid (0009) and a seed it lays
-- exactly the pieces every client lays, draw for draw. world_debris_layout registers the server's own
-- layout for the farm's seed, so a client cannot add pieces or move them. Kinds are numbered
-- 1 weed, 2 branch, 3 stone (cleared by hand), 4 sapling, 5 thicket, 6 boulder, 7 stump; every kind
-- but the weed blocks the way. Tiles are numbered y × width + x; arrays are indexed from 1.

-- The mulberry32 generator ----------------------------------------------------------------------

-- The low 32 bits of a × b for unsigned 32-bit a and b (b is split so no product leaves 64 bits).
create or replace function internal.imul32(a bigint, b bigint) returns bigint
language sql immutable strict
set search_path = ''
as $$ select (a * (b & 65535) + (((a * (b >> 16)) & 65535) << 16)) & 4294967295 $$;

-- One step: the next state from a state, and the draw in [0, 1) that state gives.
create or replace function internal.mulberry_state(state bigint) returns bigint
language sql immutable strict
set search_path = ''
as $$ select (state + 1831565813) & 4294967295 $$;

create or replace function internal.mulberry_draw(state bigint) returns float8
language plpgsql immutable strict
set search_path = ''
as $$
declare
  t bigint := internal.imul32(state # (state >> 15), state | 1);
begin
  t := t # ((t + internal.imul32(t # (t >> 7), t | 61)) & 4294967295);
  return (t # (t >> 14))::float8 / 4294967296;
end
$$;

create or replace function internal.lw_next(w internal.litter_work) returns internal.litter_work
language plpgsql immutable
set search_path = ''
as $$
begin
  w.rng := internal.mulberry_state(w.rng);
  w.r := internal.mulberry_draw(w.rng);
  return w;
end
$$;

-- int(a, b) = a + floor(r × (b − a + 1)), into w.n.
create or replace function internal.lw_int(w internal.litter_work, a integer, b integer) returns internal.litter_work
language plpgsql immutable
set search_path = ''
as $$
begin
  w := internal.lw_next(w);
  w.n := a + floor(w.r * (b - a + 1))::integer;
  return w;
end
$$;

-- Fisher–Yates from the last element down, into w.list.
create or replace function internal.lw_shuffle(w internal.litter_work, list integer[]) returns internal.litter_work
language plpgsql immutable
set search_path = ''
as $$
declare
  i integer;
  j integer;
  swap integer;
begin
  for i in reverse coalesce(array_length(list, 1), 0) - 1 .. 1 loop
    w := internal.lw_next(w);
    j := floor(w.r * (i + 1))::integer;
    swap := list[i + 1];
    list[i + 1] := list[j + 1];
    list[j + 1] := swap;
  end loop;
  w.list := list;
  return w;
end
$$;

-- Grid rules -----------------------------------------------------------------------------------

create or replace function internal.litter_free(g internal.farm_grid, w internal.litter_work, x integer, y integer) returns boolean
language sql immutable
set search_path = ''
as $$
  select x >= 0 and y >= 0 and x < g.width and y < g.height
    and not g.blocked[y * g.width + x + 1] and not g.kept[y * g.width + x + 1] and g.reachable[y * g.width + x + 1]
    and w.kinds[y * g.width + x + 1] = 0
$$;

-- Chebyshev distance from a tile to the starter area (x 19–24, y 10–13).
create or replace function internal.starter_distance(x integer, y integer) returns integer
language sql immutable
set search_path = ''
as $$ select greatest(greatest(19 - x, 0, x - 24), greatest(10 - y, 0, y - 13)) $$;

create or replace function internal.litter_allowed(g internal.farm_grid, w internal.litter_work, kind integer, x integer, y integer)
returns boolean
language sql immutable
set search_path = ''
as $$
  select case
    when internal.starter_distance(x, y) = 0 then false
    when kind <= 3 then true
    when w.rejected[y * g.width + x + 1] then false
    when internal.starter_distance(x, y) <= 1 then false
    when kind = 4 and y between 14 and 16 and x between 18 and 25 then false
    when kind = 4 and (
      exists (select 1 from unnest(g.trunk_x, g.trunk_y) as t(tx, ty) where greatest(abs(tx - x), abs(ty - y)) <= 2)
      or exists (select 1 from unnest(w.sap_x, w.sap_y) as s(sx, sy) where greatest(abs(sx - x), abs(sy - y)) <= 2)) then false
    else true
  end
$$;

-- Tiles reachable from the spawn over walkable ground, litter of the kinds from `blocking_from` up
-- blocking the way (4: the pieces cleared with tools; 2: every solid piece).
create or replace function internal.litter_flood(g internal.farm_grid, w internal.litter_work, blocking_from integer) returns boolean[]
language plpgsql immutable
set search_path = ''
as $$
declare
  width integer := g.width;
  height integer := g.height;
  solid boolean[] := g.solid;
  kinds smallint[] := w.kinds;
  seen boolean[] := array_fill(false, array[g.width * g.height]);
  stack integer[] := array_fill(0, array[g.width * g.height]);
  top integer := 1;
  i integer;
  j integer;
  x integer;
  y integer;
  d integer;
begin
  stack[1] := g.spawn_y * width + g.spawn_x;
  seen[stack[1] + 1] := true;
  while top > 0 loop
    i := stack[top];
    top := top - 1;
    x := i % width;
    y := i / width;
    for d in 1 .. 4 loop
      if d = 1 then
        continue when x + 1 >= width;
        j := i + 1;
      elsif d = 2 then
        continue when x = 0;
        j := i - 1;
      elsif d = 3 then
        continue when y + 1 >= height;
        j := i + width;
      else
        continue when y = 0;
        j := i - width;
      end if;
      continue when seen[j + 1] or solid[j + 1] or kinds[j + 1] >= blocking_from;
      seen[j + 1] := true;
      top := top + 1;
      stack[top] := j;
    end loop;
  end loop;
  return seen;
end
$$;

create or replace function internal.count_true(flags boolean[]) returns integer
language sql immutable
set search_path = ''
as $$ select count(*)::integer from unnest(flags) as f where f $$;

-- Laying pieces --------------------------------------------------------------------------------

-- Lays one piece (its variant drawn) on a tile.
create or replace function internal.litter_put(g internal.farm_grid, w internal.litter_work, kind integer, tile integer)
returns internal.litter_work
language plpgsql immutable
set search_path = ''
as $$
begin
  w := internal.lw_int(w, 1, (array[2, 2, 2, 3, 5, 3, 1])[kind]);
  w.kinds[tile + 1] := kind;
  w.variants[tile + 1] := w.n;
  w.left_count[kind] := w.left_count[kind] - 1;
  if kind = 4 then
    w.sap_x := w.sap_x || (tile % g.width);
    w.sap_y := w.sap_y || (tile / g.width);
  end if;
  return w;
end
$$;

-- The starter kind among weed 4, branch 3, stone 3 with pieces left (a weed when none), into w.n.
create or replace function internal.litter_starter_kind(w internal.litter_work) returns internal.litter_work
language plpgsql immutable
set search_path = ''
as $$
declare
  weights float8[] := array[case when w.left_count[1] > 0 then 4 end, case when w.left_count[2] > 0 then 3 end,
    case when w.left_count[3] > 0 then 3 end];
  total float8 := 0;
  x float8;
  k integer;
  last_kind integer;
begin
  for k in 1 .. 3 loop
    if weights[k] is not null then
      total := total + weights[k];
      last_kind := k;
    end if;
  end loop;
  if last_kind is null then
    w.n := 1;
    return w;
  end if;
  w := internal.lw_next(w);
  x := w.r * total;
  for k in 1 .. 3 loop
    continue when weights[k] is null;
    x := x - weights[k];
    if x <= 0 then
      w.n := k;
      return w;
    end if;
  end loop;
  w.n := last_kind;
  return w;
end
$$;

-- The best open window in the starter area: the shapes in shuffled order, every position, the most
-- space (tiles neither blocked nor littered) with a free tile; an equal space wins with chance 0.3.
-- Answers w.space and w.open_tiles, or a null space when no window has a free tile.
create or replace function internal.litter_window(g internal.farm_grid, w internal.litter_work) returns internal.litter_work
language plpgsql immutable
set search_path = ''
as $$
declare
  shapes integer[];
  shape integer;
  sw integer;
  sh integer;
  x integer;
  y integer;
  xx integer;
  yy integer;
  space integer;
  open_tiles integer[];
  best_space integer;
  best_open integer[];
  width integer := g.width;
  blocked boolean[] := g.blocked;
  kept boolean[] := g.kept;
  reachable boolean[] := g.reachable;
  kinds smallint[] := w.kinds;
begin
  -- The shapes 5×2, 2×5, 4×3, 3×4, 6×2, 2×6 as width × 10 + height.
  w := internal.lw_shuffle(w, array[52, 25, 43, 34, 62, 26]);
  shapes := w.list;
  foreach shape in array shapes loop
    sw := shape / 10;
    sh := shape % 10;
    for y in 10 .. 14 - sh loop
      for x in 19 .. 25 - sw loop
        space := 0;
        open_tiles := '{}';
        for yy in y .. y + sh - 1 loop
          for xx in x .. x + sw - 1 loop
            continue when blocked[yy * width + xx + 1] or kinds[yy * width + xx + 1] <> 0;
            space := space + 1;
            if not kept[yy * width + xx + 1] and reachable[yy * width + xx + 1] then
              open_tiles := open_tiles || (yy * g.width + xx);
            end if;
          end loop;
        end loop;
        continue when cardinality(open_tiles) = 0;
        if best_space is null or space > best_space then
          best_space := space;
          best_open := open_tiles;
        elsif space = best_space then
          w := internal.lw_next(w);
          if w.r < 0.3 then
            best_space := space;
            best_open := open_tiles;
          end if;
        end if;
      end loop;
    end loop;
  end loop;
  w.space := best_space;
  w.open_tiles := best_open;
  return w;
end
$$;

-- pick: the element floor(r × length) of a list (no draw for an empty one), into w.tile (-1 when empty).
create or replace function internal.litter_pick(w internal.litter_work, list integer[]) returns internal.litter_work
language plpgsql immutable
set search_path = ''
as $$
begin
  if coalesce(cardinality(list), 0) = 0 then
    w.tile := -1;
    return w;
  end if;
  w := internal.lw_next(w);
  w.tile := list[least(cardinality(list) - 1, floor(w.r * cardinality(list))::integer) + 1];
  return w;
end
$$;

-- Lays one piece of a kind by a weighted draw over the free, allowed tiles; a solid piece that cuts
-- more than one tile off the spawn's walkable ground is taken back and its tile refused (12 tries).
-- Answers the tile in w.tile, or -1 (then no piece of the kind is left to lay).
create or replace function internal.litter_place_one(g internal.farm_grid, w internal.litter_work, kind integer)
returns internal.litter_work
language plpgsql immutable
set search_path = ''
as $$
declare
  attempt integer;
  x integer;
  y integer;
  weight float8;
  tiles integer[];
  weights float8[];
  total float8;
  pick float8;
  k integer;
  tile integer;
  before integer;
  width integer := g.width;
  height integer := g.height;
  blocked boolean[] := g.blocked;
  kept boolean[] := g.kept;
  reachable boolean[] := g.reachable;
  kinds smallint[];
  rejected boolean[];
  dirt boolean[] := g.dirt;
  near_trunk boolean[] := array_fill(false, array[g.width * g.height]);
  i integer;
  t integer;
  s integer;
  near boolean;
begin
  w.tile := -1;
  if w.left_count[kind] <= 0 then
    return w;
  end if;
  -- Tiles within two of a tree trunk, where no sapling grows.
  if kind = 4 then
    for t in 1 .. cardinality(g.trunk_x) loop
      for y in greatest(0, g.trunk_y[t] - 2) .. least(height - 1, g.trunk_y[t] + 2) loop
        for x in greatest(0, g.trunk_x[t] - 2) .. least(width - 1, g.trunk_x[t] + 2) loop
          near_trunk[y * width + x + 1] := true;
        end loop;
      end loop;
    end loop;
  end if;
  for attempt in 1 .. 12 loop
    tiles := '{}';
    weights := '{}';
    total := 0;
    kinds := w.kinds;
    rejected := w.rejected;
    for y in 0 .. height - 1 loop
      for x in 0 .. width - 1 loop
        i := y * width + x + 1;
        -- Free: walkable ground that is neither kept nor littered. Allowed: outside the starter area;
        -- large pieces also off refused tiles and the ring around it; saplings not below it and apart.
        continue when blocked[i] or kept[i] or not reachable[i] or kinds[i] <> 0;
        continue when x between 19 and 24 and y between 10 and 13;
        if kind > 3 then
          continue when rejected[i] or (x between 18 and 25 and y between 9 and 14);
          if kind = 4 then
            continue when near_trunk[i] or (y between 14 and 16 and x between 18 and 25);
            near := false;
            for s in 1 .. coalesce(cardinality(w.sap_x), 0) loop
              if greatest(abs(w.sap_x[s] - x), abs(w.sap_y[s] - y)) <= 2 then
                near := true;
              end if;
            end loop;
            continue when near;
          end if;
        end if;
        -- Zone density × kind multiplier: near the house (within 5 of the spawn), the edge band, the dirt field, the grass.
        if greatest(abs(x - g.spawn_x), abs(y - g.spawn_y)) <= 5 then
          weight := case when kind in (4, 5, 6, 7) then 0::float8 else 0.12::float8 end;
        elsif x < 3 or y < 3 or x >= width - 3 or y >= height - 3 then
          weight := 1.4::float8 * case kind when 4 then 1.3::float8 when 5 then 2::float8 else 1::float8 end;
        elsif dirt[i] then
          weight := 6::float8 * case kind when 4 then 0.06::float8 when 5 then 0.02::float8 when 6 then 0.15::float8
            when 7 then 0.15::float8 else 1::float8 end;
        else
          weight := 1::float8;
        end if;
        if weight > 0 then
          tiles := tiles || (y * g.width + x);
          weights := weights || weight;
          total := total + weight;
        end if;
      end loop;
    end loop;
    exit when cardinality(tiles) = 0;
    w := internal.lw_next(w);
    pick := w.r * total;
    tile := tiles[cardinality(tiles)];
    for k in 1 .. cardinality(tiles) loop
      pick := pick - weights[k];
      if pick <= 0 then
        tile := tiles[k];
        exit;
      end if;
    end loop;
    if kind = 1 then
      w := internal.litter_put(g, w, kind, tile);
      w.tile := tile;
      return w;
    end if;
    before := internal.count_true(internal.litter_flood(g, w, 4));
    w := internal.litter_put(g, w, kind, tile);
    if before - internal.count_true(internal.litter_flood(g, w, 4)) <= 1 then
      w.tile := tile;
      return w;
    end if;
    w.kinds[tile + 1] := 0;
    w.variants[tile + 1] := 0;
    w.left_count[kind] := w.left_count[kind] + 1;
    if kind = 4 then
      w.sap_x := w.sap_x[1 : cardinality(w.sap_x) - 1];
      w.sap_y := w.sap_y[1 : cardinality(w.sap_y) - 1];
    end if;
    w.rejected[tile + 1] := true;
  end loop;
  w.left_count[kind] := 0;
  w.tile := -1;
  return w;
end
$$;

-- Scatters up to `count` pieces of a kind on free, allowed tiles within `radius` of a piece, in a
-- shuffled order of the square around it.
create or replace function internal.litter_scatter(g internal.farm_grid, w internal.litter_work, around integer, kind integer,
  count integer, radius integer) returns internal.litter_work
language plpgsql immutable
set search_path = ''
as $$
declare
  ax integer := around % g.width;
  ay integer := around / g.width;
  square integer[] := '{}';
  x integer;
  y integer;
  code integer;
  placed integer := 0;
begin
  for y in ay - radius .. ay + radius loop
    for x in ax - radius .. ax + radius loop
      square := square || ((x + 10) * 1000 + y + 10);
    end loop;
  end loop;
  w := internal.lw_shuffle(w, square);
  foreach code in array w.list loop
    exit when placed >= count or w.left_count[kind] <= 0;
    x := code / 1000 - 10;
    y := code % 1000 - 10;
    continue when not internal.litter_free(g, w, x, y) or not internal.litter_allowed(g, w, kind, x, y);
    w := internal.litter_put(g, w, kind, y * g.width + x);
    placed := placed + 1;
  end loop;
  return w;
end
$$;

-- The generator ---------------------------------------------------------------------------------

-- The litter of a seed on the farm, sorted by y then x: [[kind, variant, x, y], ...].
create or replace function internal.lay_out_litter(seed bigint) returns jsonb
language plpgsql stable
set search_path = ''
as $$
declare
  g internal.farm_grid;
  w internal.litter_work;
  cells integer;
  large_count integer;
  starter_count integer;
  k integer;
  x integer;
  y integer;
  candidates integer[];
  kind integer;
  tile integer;
  walk boolean[];
  large_kinds integer[] := '{}';
  names text[] := array['weed', 'branch', 'stone', 'sapling', 'thicket', 'boulder', 'stump'];
  items jsonb := '[]';
begin
  select * into g from internal.farm_grid limit 1;
  cells := g.width * g.height;
  w := row(seed & 4294967295, 0, array_fill(0::smallint, array[cells]), array_fill(0::smallint, array[cells]),
    array_fill(false, array[cells]), array[0, 0, 0, 0, 0, 0, 0], '{}', '{}', 0, -1, null, null, null)::internal.litter_work;

  -- Counts: weed, branch, stone, sapling, thicket, then the large pieces split into boulders and stumps.
  w := internal.lw_int(w, 24, 30); w.left_count[1] := w.n;
  w := internal.lw_int(w, 16, 20); w.left_count[2] := w.n;
  w := internal.lw_int(w, 14, 18); w.left_count[3] := w.n;
  w := internal.lw_int(w, 8, 10); w.left_count[4] := w.n;
  w := internal.lw_int(w, 5, 7); w.left_count[5] := w.n;
  w := internal.lw_int(w, 3, 5); large_count := w.n;
  w := internal.lw_int(w, 1, greatest(1, large_count - 1)); w.left_count[6] := w.n;
  w.left_count[7] := large_count - w.left_count[6];

  -- Starter obstacles: half the time the best open window's free tiles, else every free starter tile.
  w := internal.lw_int(w, 12, 15);
  starter_count := w.n;
  for k in 1 .. starter_count loop
    w := internal.lw_next(w);
    if w.r < 0.5 then
      w := internal.litter_window(g, w);
      candidates := coalesce(w.open_tiles, '{}');
    else
      candidates := '{}';
      for y in 10 .. 13 loop
        for x in 19 .. 24 loop
          if internal.litter_free(g, w, x, y) then
            candidates := candidates || (y * g.width + x);
          end if;
        end loop;
      end loop;
    end if;
    w := internal.litter_pick(w, candidates);
    exit when w.tile < 0;
    tile := w.tile;
    w := internal.litter_starter_kind(w);
    w := internal.litter_put(g, w, w.n, tile);
  end loop;
  -- More starter litter while a window keeps 10 open tiles (24 rounds at most).
  for k in 1 .. 24 loop
    w := internal.litter_window(g, w);
    exit when w.space is null or w.space < 10;
    candidates := w.open_tiles;
    w := internal.litter_starter_kind(w);
    kind := w.n;
    w := internal.litter_pick(w, candidates);
    w := internal.litter_put(g, w, kind, w.tile);
  end loop;

  -- Large pieces in shuffled order, each with its neighbours.
  foreach kind in array array[4, 5, 6, 7] loop
    for k in 1 .. w.left_count[kind] loop
      large_kinds := large_kinds || kind;
    end loop;
  end loop;
  w := internal.lw_shuffle(w, large_kinds);
  foreach kind in array w.list loop
    w := internal.litter_place_one(g, w, kind);
    continue when w.tile < 0;
    tile := w.tile;
    if kind = 4 then
      w := internal.lw_int(w, 0, 1);
      w := internal.litter_scatter(g, w, tile, 2, w.n, 2);
      w := internal.lw_next(w);
      if w.r < 0.3 then
        w := internal.litter_scatter(g, w, tile, 1, 1, 1);
      end if;
    elsif kind = 5 then
      w := internal.lw_int(w, 0, 2);
      w := internal.litter_scatter(g, w, tile, 1, w.n, 1);
    elsif kind = 6 then
      w := internal.lw_int(w, 1, 2);
      w := internal.litter_scatter(g, w, tile, 3, w.n, 1);
      w := internal.lw_int(w, 0, 1);
      w := internal.litter_scatter(g, w, tile, 1, w.n, 1);
    else
      w := internal.lw_int(w, 0, 1);
      w := internal.litter_scatter(g, w, tile, 2, w.n, 1);
      w := internal.lw_int(w, 0, 1);
      w := internal.litter_scatter(g, w, tile, 1, w.n, 2);
    end if;
  end loop;

  while w.left_count[3] > 0 loop
    w := internal.litter_place_one(g, w, 3);
    exit when w.tile < 0;
    tile := w.tile;
    w := internal.lw_int(w, 1, 2);
    w := internal.litter_scatter(g, w, tile, 3, w.n, 1);
    w := internal.lw_int(w, 0, 2);
    w := internal.litter_scatter(g, w, tile, 1, w.n, 1);
  end loop;
  while w.left_count[2] > 0 loop
    w := internal.litter_place_one(g, w, 2);
    exit when w.tile < 0;
    tile := w.tile;
    w := internal.lw_int(w, 0, 1);
    w := internal.litter_scatter(g, w, tile, 2, w.n, 1);
    w := internal.lw_int(w, 0, 1);
    w := internal.litter_scatter(g, w, tile, 1, w.n, 1);
  end loop;
  while w.left_count[1] > 0 loop
    w := internal.litter_place_one(g, w, 1);
    exit when w.tile < 0;
    tile := w.tile;
    w := internal.lw_int(w, 1, 4);
    k := w.n;
    w := internal.lw_int(w, 1, 2);
    w := internal.litter_scatter(g, w, tile, 1, k, w.n);
  end loop;

  -- Every piece keeps a walkable tile on it or beside it (only tool-cleared litter blocks the way).
  walk := internal.litter_flood(g, w, 4);
  for tile in 0 .. cells - 1 loop
    continue when w.kinds[tile + 1] = 0;
    x := tile % g.width;
    y := tile / g.width;
    continue when not (walk[tile + 1]
      or (x + 1 < g.width and walk[tile + 2]) or (x > 0 and walk[tile])
      or (y + 1 < g.height and walk[tile + g.width + 1]) or (y > 0 and walk[tile - g.width + 1]));
    items := items || jsonb_build_array(jsonb_build_array(names[w.kinds[tile + 1]], w.variants[tile + 1], x, y));
  end loop;
  return items;
end
$$;

revoke execute on function internal.lay_out_litter(bigint) from public;

-- Registering --------------------------------------------------------------------------------------

