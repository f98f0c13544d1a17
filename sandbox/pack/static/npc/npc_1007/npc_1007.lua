-- Scholar Quill: keeps watch on the world boss and opens its window.
local host = VXTaskLua:shareTaskLua()
host:setDialogType(7, -1)
