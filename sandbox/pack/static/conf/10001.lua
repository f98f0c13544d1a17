-- The Harvest Fair, an event of the top row: what it offers, and the way to the treasure hunt that it runs.
-- Like every activity list it runs whole before each call of "init", so it draws afresh each time.

local kWindowTag = 7101
local brown = engine.Color(100, 26, 0)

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
    local window = dialog:createTitleWithSecondBg("NewTask/title_mrwf.png", engine.Size(560, 320))
    window:setPosition(engine.Vec2((size.width - 560) / 2, (size.height - 320) / 2))
    window:setTag(kWindowTag)
    dialog:addChild(window)

    local says = engine.Label:create("The Harvest Fair is on: hunt for the hidden chest.", 22, brown)
    says:setAnchor(engine.Vec2(0.5, 0.5))
    says:setPosition(engine.Vec2(280, 190))
    window:addChild(says)
    local state = dialog:isActiveOpenNow(4) and "The hunt is on now." or "The hunt has not begun."
    local status = engine.Label:create(state, 20, brown)
    status:setAnchor(engine.Vec2(0.5, 0.5))
    status:setPosition(engine.Vec2(280, 150))
    window:addChild(status)

    local menu = engine.Menu:create()
    menu:setPosition(engine.Vec2(0, 0))
    menu:setSize(engine.Size(560, 320))
    menu:setTouchPriority(dialog:getTouchPriority() - 1)
    window:addChild(menu)
    local go = engine.MenuItemImage:create("commBtn/btn6_n.png", "commBtn/btn6_s.png")
    go:setAnchor(engine.Vec2(0.5, 0.5))
    go:setPosition(engine.Vec2(280, 80))
    local caption = engine.Label:create("Go", 22, brown)
    caption:setAnchor(engine.Vec2(0.5, 0.5))
    caption:setPosition(go:center())
    go:addChild(caption)
    go:setTapHandler(function()
        dialog:gotoLimmitActAddr(4, "The hunt has not begun.")
    end)
    menu:addChild(go)
end

function initRankLayer()
end

init()
