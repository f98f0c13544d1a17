-- The month card: what it gives each day while it runs, what it costs and how to get one.
-- The whole file may run again at any time; each run draws the window afresh.

local kTitle = "monthCard/title.png"
local kWindowTag = 7501
local kWindowSize = engine.Size(620, 380)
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

    label(window, "A month card gives 100 rubies at once", kWindowSize.width / 2, 250, 24)
    label(window, "and 30 rubies on each of its 30 days.", kWindowSize.width / 2, 215, 24)
    label(window, "A top-up of 25 in your own money buys it in the app store.", kWindowSize.width / 2, 172, 20)
    local days = dialog:getMonthLeaveDay()
    label(window, days > 0 and ("Days left: " .. days) or "You have no month card.", kWindowSize.width / 2, 130, 22)
end

init()
