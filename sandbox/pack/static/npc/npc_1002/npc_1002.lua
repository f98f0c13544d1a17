-- Merchant Tansy: wants roses for the treasure hunt, and pays for them. Her talk is a window of its own.
-- A button runs the whole file again before "clickBtn", so the opening lays out its answers afresh each time.
local host = VXTaskLua:shareTaskLua()
local kHunt = 4
local kAsk = 4
local kBye = 5
local kPay = 6
-- What she pays, in the table of award texts.
local kPayText = 1
local kAwardTexts = 9
local kPaySize = engine.Size(290, 140)

if host:getLuaType() == 0 then
    host:setDialogType(6, -1)
else
    host:setDialogType(1, kHunt)
    host:setNpcHead(1002)
    host:setNpcName(1002)
    host:setRichText("Roses are in fashion this season. Will you help me find some?")
    host:clearDialog(4)
    host:createBtn("What do you need?", kAsk)
    host:createBtn("What will you pay?", kPay)
    host:createBtn("Not now.", kBye)
end

-- Beside her answers, below her face; a touch beside it closes it.
local function showPay()
    local info = DialogAwardInfo:create("comm/infobg.png", kPaySize, kPayText, kAwardTexts, 22)
    if info == nil then
        return
    end
    info:setPosition(engine.Vec2(240, 175))
    GameComm:addDialogSceneToMainLayer(info)
end

function clickBtn(tag)
    if tag == kAsk then
        host:clearDialog(4)
        host:sendMsg(2, "actId=" .. kHunt)
    elseif tag == kPay then
        showPay()
    else
        host:clearDialog(-1)
    end
    return 0
end
