-- Produce Trader: the farm's window of produce exchanges.
local host = VXTaskLua:shareTaskLua()

host:setDialogType(15, -1)
