-- The growth fund: what each of its days gives, and the button that buys it.
-- The whole file runs again before each call of "updateLayer"; each run draws the window afresh.

local kTitle = "fund/title.png"
local kWindowTag = 7401
local kWindowSize = engine.Size(760, 520)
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
    local buy = engine.MenuItemImage:create("commBtn/btn6_n.png", "commBtn/btn6_s.png")
    buy:setAnchor(engine.Vec2(0.5, 0.5))
    buy:setPosition(engine.Vec2(kWindowSize.width / 2, 130))
    label(buy, "Buy", buy:width() / 2, buy:height() / 2, 24)
    buy:setTapHandler(function()
        VXGameFundMgr:getInstance():reqBuyFund()
    end)
    menu:addChild(buy)
    window:addChild(menu)
end

function updateLayer()
    init()
end

init()
