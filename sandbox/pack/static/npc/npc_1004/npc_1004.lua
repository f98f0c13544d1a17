-- Healer Sage: heals, and wants herbs from the patch behind her house.
local host = VXTaskLua:shareTaskLua()

host:createDialogueExt(1004, 0)
if host:checkTask(201, 0) then
    host:createMenuItem(0, 1, "taskid=201")
end
if host:checkTask(201, 2) then
    host:createMenuItem(1, 1, "taskid=201")
end
host:createMenuItem(16, 0, "")
host:createMenuItem(2, 0, "")
host:setDialogType(0, -1)
