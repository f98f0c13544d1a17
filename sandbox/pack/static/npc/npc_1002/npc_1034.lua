-- Steward Penny: the window of the daily top-up gifts.
local host = VXTaskLua:shareTaskLua()

host:setDialogType(9, -1)
