-- The growth fund: what each of its days gives, its price, and the button that buys it once the player says yes.
-- The whole file runs again before each call of "updateLayer"; each run draws the window afresh.

local kTitle = "fund/title.png"
local kWindowTag = 7401
local kWindowSize = engine.Size(760, 520)
local brown = engine.Color(100, 26, 0)
-- What the stand-in's fund costs; the fund's messages carry no price.
local kPrice = "1000 sapphires"
-- Set between a tap on Buy and the answer to the question that it asks.
local asking = false

local function label(parent, text, x, y, size)
    local made = engine.Label:create(text, size or 22, brown)
    made:setAnchor(engine.Vec2(0.5, 0.5))
    made:setPosition(engine.Vec2(x, y))
    parent:addChild(made)
    return made
end

local function button(menu, caption, x, y, onTap)
    local item = engine.MenuItemImage:create("commBtn/btn6_n.png", "commBtn/btn6_s.png")
    item:setAnchor(engine.Vec2(0.5, 0.5))
    item:setPosition(engine.Vec2(x, y))
    label(item, caption, item:width() / 2, item:height() / 2, 24)
    item:setTapHandler(onTap)
    menu:addChild(item)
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

    local fund = VXGameFundMgr:getInstance()
    local count = fund:getFundItemCount()
    for index = 0, count - 1 do
        local row = fund:getFundItemByIndex(index)
        local x = 80 + index * 100
        label(window, "Day " .. row:getDayIndex(), x, 360, 20)
        local box = CCArticleWithCount:create(row:getBoxId(), 1, "commFrame/bg_article.png")
        box:setPosition(engine.Vec2(x - box:width() / 2, 290 - box:height() / 2))
        window:addChild(box)
    end

    if fund:isBuyFund() then
        label(window, "You own the fund. Its boxes come day by day.", kWindowSize.width / 2, 130, 24)
        return
    end
    local menu = engine.Menu:create()
    menu:setPosition(engine.Vec2(0, 0))
    menu:setSize(kWindowSize)
    menu:setTouchPriority(dialog:getTouchPriority() - 1)
    window:addChild(menu)
    if asking then
        label(window, "Buy the growth fund for " .. kPrice .. "?", kWindowSize.width / 2, 190, 24)
        button(menu, "Yes", kWindowSize.width / 2 - 110, 120, function()
            asking = false
            VXGameFundMgr:getInstance():reqBuyFund()
        end)
        button(menu, "No", kWindowSize.width / 2 + 110, 120, function()
            asking = false
            init()
        end)
        return
    end
    label(window, "The fund costs " .. kPrice .. ".", kWindowSize.width / 2, 190, 24)
    button(menu, "Buy", kWindowSize.width / 2, 120, function()
        asking = true
        init()
    end)
end

function updateLayer()
    init()
end

init()
