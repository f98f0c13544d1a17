-- Dealer Juniper: keeps the dice rooms and opens their lobby.
local host = VXTaskLua:shareTaskLua()
host:setDialogType(14, -1)
