-- Master Willow: her own panel for masters and apprentices.
local host = VXTaskLua:shareTaskLua()

host:setDialogType(10, -1)

function clickBtn(kind, text)
    return 0
end

function endDialogue(kind, text)
    return 0
end
