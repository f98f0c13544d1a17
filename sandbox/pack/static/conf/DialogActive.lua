-- The activity list: the day's activities with whether each is on, a button to go, and the ranking of one.
-- The whole file runs again before each call of "init" or "initRankLayer"; each run draws the list afresh.

local kTitle = "NewTask/title_mrwf.png"
local brown = engine.Color(100, 26, 0)
local ACTIVITIES = {
    { id = 1, name = "Town Quiz" },
    { id = 2, name = "Tower of Trials" },
    { id = 4, name = "Treasure Hunt" },
    { id = 3, name = "World Boss" },
}
local kWindowTag = 7001
local kRankTag = 7002

local function label(parent, text, x, y, size, color)
    local made = engine.Label:create(text, size or 22, color or brown)
    made:setAnchor(engine.Vec2(0, 0.5))
    made:setPosition(engine.Vec2(x, y))
    parent:addChild(made)
    return made
end

local function button(menu, caption, x, y, onTap)
    local item = engine.MenuItemImage:create("commBtn/btn6_n.png", "commBtn/btn6_s.png")
    item:setAnchor(engine.Vec2(0.5, 0.5))
    item:setPosition(engine.Vec2(x, y))
    local text = engine.Label:create(caption, 22, brown)
    text:setAnchor(engine.Vec2(0.5, 0.5))
    text:setPosition(item:center())
    item:addChild(text)
    item:setTapHandler(onTap)
    menu:addChild(item)
    return item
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
    local window = dialog:createTitleWithBg(kTitle, engine.Size(760, 520))
    window:setPosition(engine.Vec2((size.width - 760) / 2, (size.height - 520) / 2))
    window:setTag(kWindowTag)
    dialog:addChild(window)

    local menu = engine.Menu:create()
    menu:setPosition(engine.Vec2(0, 0))
    menu:setSize(engine.Size(760, 520))
    menu:setTouchPriority(dialog:getTouchPriority() - 1)
    window:addChild(menu)
    for index, activity in ipairs(ACTIVITIES) do
        local y = 420 - (index - 1) * 80
        label(window, activity.name, 60, y)
        local state = dialog:isActiveOpenNow(activity.id) and "Under way" or "Not now"
        label(window, state, 300, y, 20)
        local go = button(menu, "Go", 520, y, function()
            dialog:setCurActiveId(activity.id)
            dialog:gotoLimmitActAddr(activity.id, "That activity is not on now.")
        end)
        if index == 1 then
            dialog:setFirstJoinMenuItem(go)
        end
        button(menu, "Ranking", 660, y, function()
            dialog:setNameSpace("pdactivity")
            dialog:setName("klw")
            GameCommMgr:getInstance():onReqCommRank("pdactivity", "klw")
        end)
    end
    dialog:setGuideClickPosition()
end

function initRankLayer()
    local dialog = DialogByLua:shareDialogLua()
    if dialog == nil then
        return
    end
    local window = dialog:childByTag(kWindowTag)
    if window == nil then
        return
    end
    local old = window:childByTag(kRankTag)
    if old ~= nil then
        old:removeFromParent()
    end
    local ranks = GameCommMgr:getInstance()
    local panel = engine.Node:create()
    panel:setTag(kRankTag)
    panel:setPosition(engine.Vec2(60, 40))
    window:addChild(panel)
    for index = 0, math.min(ranks:getCommRankRowCount(), 3) - 1 do
        local row = ranks:getCommRankRowByIndex(index)
        label(panel, row:getStringByIndex(0) .. ". " .. row:getStringByIndex(1), index * 210, 0, 20)
    end
end

init()
