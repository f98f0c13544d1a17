-- Smith Coal: takes the elder's message and asks the player to look at the east road.
local host = VXTaskLua:shareTaskLua()

host:createDialogueExt(1005, 0)
if host:checkTask(101, 2) then
    host:createMenuItem(1, 1, "taskid=101")
end
if host:checkTask(102, 0) then
    host:createMenuItem(0, 1, "taskid=102")
end
host:createMenuItem(2, 0, "")
host:setDialogType(0, -1)

function clickBtn(kind, text)
    if kind == 1 and host:getParamValue(text, "taskid") == 101 then
        host:createDialogue("5,101,0,1,1005,2")
        return 1
    end
    return 0
end
