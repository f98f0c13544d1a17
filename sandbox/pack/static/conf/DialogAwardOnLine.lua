-- The reward for time on line: the items of the award that the role waits for, and either the time left until it can
-- be taken or the button that takes it. With every award taken it says so.
-- The whole file runs again before each call of "reinit"; each run draws the window afresh.

local kTitle = "online/title.png"
local kWindowTag = 7201
local kWindowSize = engine.Size(620, 380)
local kCounting = 0
local kAllTaken = 2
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
    local window = dialog:createTitleWithSecondBg(kTitle, kWindowSize)
    window:setPosition(engine.Vec2((size.width - kWindowSize.width) / 2, (size.height - kWindowSize.height) / 2))
    window:setTag(kWindowTag)
    dialog:addChild(window)

    local online = VXGameOnLineMgr:getInstance()
    if online:getStatus() == kAllTaken then
        label(window, "You have taken every award for today.", kWindowSize.width / 2, 200, 24)
        return
    end

    local count = online:getAwardCount()
    local step = 90
    local left = (kWindowSize.width - (count - 1) * step) / 2
    for index = 0, count - 1 do
        local item = online:getAwardItem(index)
        local icon = CCArticleWithCount:create(item.x, item.y, "commFrame/bg_article.png", "shop/goldn.png", true)
        icon:setPosition(engine.Vec2(left + index * step - icon:width() / 2, 230 - icon:height() / 2))
        window:addChild(icon)
    end

    if online:getStatus() == kCounting and online:getRemainTime() > 0 then
        label(window, "Ready in", kWindowSize.width / 2 - 60, 120, 24)
        local countDown = dialog:initTimeDowm()
        if countDown ~= nil then
            countDown:setPosition(engine.Vec2(kWindowSize.width / 2 + 10, 108))
            window:addChild(countDown)
        end
        return
    end

    local menu = engine.Menu:create()
    menu:setPosition(engine.Vec2(0, 0))
    menu:setSize(kWindowSize)
    menu:setTouchPriority(dialog:getTouchPriority() - 1)
    local take = engine.MenuItemImage:create("commBtn/btn6_n.png", "commBtn/btn6_s.png")
    take:setAnchor(engine.Vec2(0.5, 0.5))
    take:setPosition(engine.Vec2(kWindowSize.width / 2, 110))
    label(take, "Take", take:width() / 2, take:height() / 2, 24)
    take:setTapHandler(function()
        VXGameOnLineMgr:getInstance():reqTakeAward(online:getOnLineIndex())
    end)
    menu:addChild(take)
    window:addChild(menu)
end

function reinit()
    init()
end

init()
