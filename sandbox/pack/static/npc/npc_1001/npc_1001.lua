-- Elder Rowan: the first word of the story, and where its first fights are reported.
local host = VXTaskLua:shareTaskLua()

host:createDialogueExt(1001, 0)
if host:checkTask(101, 0) then
    host:createMenuItem(0, 1, "taskid=101")
end
if host:checkTask(103, 2) then
    host:createMenuItem(1, 1, "taskid=103")
end
host:createMenuItem(2, 0, "")
host:setDialogType(0, -1)

-- The elder tells what the task is about before he offers it.
function clickBtn(kind, text)
    if kind == 0 and host:getParamValue(text, "taskid") == 101 then
        host:createDialogue("5,101,1001,1,0,2")
        return 1
    end
    return 0
end
