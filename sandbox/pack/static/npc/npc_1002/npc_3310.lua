-- Produce Trader: the farm's window of produce exchanges.
local host = VXTaskLua:shareTaskLua()

host:setDialogType(15, -1)

function clickBtn(kind, text)
    return 0
end

function endDialogue(kind, text)
    return 0
end
