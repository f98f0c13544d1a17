-- Guard Flint: hears about the east road and sends the player out to the fields.
local host = VXTaskLua:shareTaskLua()

host:createDialogueExt(1003, 0)
if host:checkTask(102, 2) then
    host:createMenuItem(1, 1, "taskid=102")
end
if host:checkTask(103, 0) then
    host:createMenuItem(0, 1, "taskid=103&transfer=1&mapid=102&x=1500&y=1300")
end
host:createMenuItem(2, 0, "")
host:setDialogType(0, -1)
