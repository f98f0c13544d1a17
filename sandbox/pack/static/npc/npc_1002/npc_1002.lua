-- Merchant Tansy: wants roses for the treasure hunt, and pays for them. Her talk is a window of its own.
local host = VXTaskLua:shareTaskLua()
local kHunt = 4
local kAsk = 4
local kBye = 5

if host:getLuaType() == 0 then
    host:setDialogType(6, -1)
else
    host:setDialogType(1, kHunt)
    host:setNpcHead(1002)
    host:setNpcName(1002)
    host:setRichText("Roses are in fashion this season. Will you help me find some?")
    host:createBtn("What do you need?", kAsk)
    host:createBtn("Not now.", kBye)
end

function clickBtn(tag)
    if tag == kAsk then
        host:clearDialog(4)
        host:sendMsg(2, "actId=" .. kHunt)
    else
        host:clearDialog(-1)
    end
    return 0
end
