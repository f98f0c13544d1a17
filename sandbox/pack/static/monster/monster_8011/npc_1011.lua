-- The herb patch: gathering there is the healer's task.
local host = VXTaskLua:shareTaskLua()

if host:checkTask(201, 1) then
    host:setDialogType(2, 201)
else
    host:setDialogType(1, -1)
end
