-- New farms are made under the server-kept economy (protocol 2): the game now asks the server for every
-- world action it pays (litter, forest, pickups) and journals every other change, so the server can
-- refuse forged gold and items from the first write. Farms made before keep their protocol.
update internal.server_settings set value = '2' where key = 'new_farm_protocol';
