-- King Oak: the master of the city, who takes challenges for his seat.
local host = VXTaskLua:shareTaskLua()

if host:getLuaType() == 0 then
    host:setDialogType(6, -1)
else
    host:setNpcHead(1009)
    host:setNpcName(1009)
    host:setRichText("Whoever beats me rules Willow Town until the next challenge.")
    host:createBtn("I challenge you!", 3)
    host:createBtn("Farewell.", 5)
end

function clickBtn(tag)
    host:clearDialog(-1)
    return 0
end
