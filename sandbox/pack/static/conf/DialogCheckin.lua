-- The check-in calendar: a cell for each day of the cycle, ticked once checked, with a button for today and for each
-- earlier day that can still be made up, and the score that the runs of checked days have earned.
-- The whole file runs again before each call of "reInitLayer"; each run draws the calendar afresh.

local kTitle = "checkin/title.png"
local kWindowTag = 7101
local kWindowSize = engine.Size(760, 520)
local kPerRow = 7
local kCellWidth = 100
local kCellHeight = 90
local kViewSize = engine.Size(700, 360)
local brown = engine.Color(100, 26, 0)
local green = engine.Color(27, 157, 0)

local function label(parent, text, x, y, size, color)
    local made = engine.Label:create(text, size or 22, color or brown)
    made:setAnchor(engine.Vec2(0.5, 0.5))
    made:setPosition(engine.Vec2(x, y))
    parent:addChild(made)
    return made
end

local function button(menu, caption, x, y, onTap)
    local item = engine.MenuItemImage:create("commBtn/btn3_n.png", "commBtn/btn3_s.png")
    item:setAnchor(engine.Vec2(0.5, 0.5))
    item:setPosition(engine.Vec2(x, y))
    item:setScale(0.7)
    label(item, caption, item:width() / 2, item:height() / 2, 24)
    item:setTapHandler(onTap)
    menu:addChild(item)
    return item
end

local function cell(dialog, grid, menu, day, origin)
    local today = dialog:getTodayId()
    local column = day % kPerRow
    local row = math.floor(day / kPerRow)
    local rows = math.ceil(dialog:getCheckInCycle() / kPerRow)
    local x = column * kCellWidth + kCellWidth / 2
    local y = (rows - 1 - row) * kCellHeight + kCellHeight / 2

    local back = engine.Sprite:create("checkin/day_bg.png")
    back:setPosition(engine.Vec2(x, y))
    grid:addChild(back)
    label(back, "Day " .. (day + 1), 48, 66, 18, day == today and green or brown)

    if dialog:getStatusByDayId(day) == 1 then
        local done = engine.Sprite:create("checkin/day_done.png")
        done:setPosition(engine.Vec2(48, 30))
        back:addChild(done)
    elseif day <= today then
        button(menu, day == today and "Check in" or "Make up", x, y - 18, function()
            local offset = grid:position()
            dialog:sendCheckInMessage(day, offset, engine.Vec2(origin.x + offset.x + x, origin.y + offset.y + y))
        end)
    end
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

    label(window, "Score", 300, 450, 22)
    local score = dialog:createScoreNode(dialog:getCurScore())
    score:setPosition(engine.Vec2(350, 439))
    window:addChild(score)

    local rows = math.ceil(dialog:getCheckInCycle() / kPerRow)
    local grid = engine.Node:create()
    grid:setSize(engine.Size(kPerRow * kCellWidth, rows * kCellHeight))
    local menu = engine.Menu:create()
    menu:setPosition(engine.Vec2(0, 0))
    menu:setSize(grid:size())
    menu:setTouchPriority(dialog:getTouchPriority() - 2)
    grid:addChild(menu, 5)

    local origin = engine.Vec2(window:x() + 30, window:y() + 40)
    for day = 0, dialog:getCheckInCycle() - 1 do
        cell(dialog, grid, menu, day, origin)
    end

    local view = engine.ScrollView:create(kViewSize, grid)
    view:setTouchPriority(dialog:getTouchPriority() - 1)
    view:setPosition(engine.Vec2(30, 40))
    window:addChild(view)
    -- After a check-in the calendar opens where it was; (1, 1) means there was none yet.
    local last = dialog:getLastOffset()
    if last.x == 1 and last.y == 1 then
        view:scrollToTop()
    else
        view:setContentOffset(last)
    end
end

function reInitLayer()
    init()
end

init()
