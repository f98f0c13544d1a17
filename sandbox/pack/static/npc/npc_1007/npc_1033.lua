-- Alchemist Moss: her own window of formula exchanges, by level band and for the running event.
local host = VXTaskLua:shareTaskLua()

host:setDialogType(8, -1)

function clickBtn(kind, text)
    return 0
end

function endDialogue(kind, text)
    return 0
end
