-- Master Willow: her own panel for masters and apprentices.
local host = VXTaskLua:shareTaskLua()

host:setDialogType(10, -1)
