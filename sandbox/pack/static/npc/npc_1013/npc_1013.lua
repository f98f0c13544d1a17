-- Keeper Wren: gives a first pet, one of two.
local host = VXTaskLua:shareTaskLua()

host:createDialogueExt(1013, 0)
if host:checkTask(4, 0) then
    host:createMenuItem(0, 1, "taskid=4")
end
if host:checkTask(4, 2) then
    host:createMenuItem(6, 1, "taskid=4")
end
host:createMenuItem(2, 0, "")
host:setDialogType(0, -1)
