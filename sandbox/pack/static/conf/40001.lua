-- The Lucky Wheel: the wheel, the role's score, and an award for each score that it has reached.
-- The whole file runs again before each call of "reInit"; each run draws the window afresh.

local kTitle = "activeNew/turnTable/title.png"
local kWindowTag = 7301
local kWindowSize = engine.Size(890, 615)
local brown = engine.Color(100, 26, 0)

local function label(parent, text, x, y, size)
    local made = engine.Label:create(text, size or 22, brown)
    made:setAnchor(engine.Vec2(0.5, 0.5))
    made:setPosition(engine.Vec2(x, y))
    parent:addChild(made)
    return made
end

function init()
    local dialog = DialogByLua:shareDialogLua()
    if dialog == nil then
        return
    end
    local old = dialog:childByTag(kWindowTag)
    if old ~= nil then
        old:removeFromParent()
    end
    local size = dialog:size()
    local window = dialog:createTitleWithBg(kTitle, kWindowSize)
    window:setPosition(engine.Vec2((size.width - kWindowSize.width) / 2, (size.height - kWindowSize.height) / 2))
    window:setTag(kWindowTag)
    dialog:addChild(window)

    local wheel = CCTurnTable:create(dialog:getDialogLV())
    wheel:setPosition(engine.Vec2(40, 70))
    window:addChild(wheel)

    local state = VXGameTurnTableMgr:getInstance()
    label(window, "Score " .. state:getScore(), 680, 520, 26)

    local menu = engine.Menu:create()
    menu:setPosition(engine.Vec2(0, 0))
    menu:setSize(kWindowSize)
    menu:setTouchPriority(dialog:getTouchPriority() - 1)
    window:addChild(menu)
    for index = 0, state:getTurntableAwardListCount() - 1 do
        local award = state:getTurntableAwardByIndex(index)
        local y = 430 - index * 110
        local box = CCArticleWithCount:create(award:getBoxId(), 1, "commFrame/bg_article.png")
        box:setPosition(engine.Vec2(560, y - box:height() / 2))
        window:addChild(box)
        label(window, award:getScore() .. " points", 700, y, 20)
        local take = engine.MenuItemImage:create("commBtn/btn3_n.png", "commBtn/btn3_s.png")
        take:setAnchor(engine.Vec2(0.5, 0.5))
        take:setPosition(engine.Vec2(780, y))
        label(take, "Draw", take:width() / 2, take:height() / 2, 22)
        take:setEnabled(state:getScore() >= award:getScore())
        take:setTapHandler(function()
            dialog:reqTakeAward(index)
        end)
        menu:addChild(take)
    end
end

function reInit()
    init()
end

init()
