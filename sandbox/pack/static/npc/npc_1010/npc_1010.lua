-- Matchmaker Rose: her own panel for weddings, the couple's task, the ring and divorce.
local host = VXTaskLua:shareTaskLua()

host:setDialogType(5, -1)
