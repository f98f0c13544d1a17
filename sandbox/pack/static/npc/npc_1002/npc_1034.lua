-- Steward Penny: the window of the daily top-up gifts.
local host = VXTaskLua:shareTaskLua()

host:setDialogType(9, -1)

function clickBtn(kind, text)
    return 0
end

function endDialogue(kind, text)
    return 0
end
