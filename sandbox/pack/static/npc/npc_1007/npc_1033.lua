-- Alchemist Moss: her own window of formula exchanges, by level band and for the running event.
local host = VXTaskLua:shareTaskLua()

host:setDialogType(8, -1)
