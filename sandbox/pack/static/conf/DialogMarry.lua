-- The marriage window of the main menu: what it takes to marry, and whether the player can now.

local kHowTo = 901
local kMarried = 902
local kNotYet = 904
local kCanMarry = 905
local kOk = 109

local brown = engine.Color(93, 61, 9)

local function text(id, table)
    return CCCommStr:getCommStr():getStr(id, table or 1)
end

local function build()
    local dialog = DialogByLua:shareDialogLua()
    if dialog == nil then
        return
    end
    local host = VXTaskLua:shareTaskLua()
    local size = dialog:size()
    local window = dialog:createTitleWithSecondBg("marry/title.png", engine.Size(620, 380))
    window:setPosition(engine.Vec2((size.width - 620) / 2, (size.height - 380) / 2))
    dialog:addChild(window)

    local howTo = CCRichText:create(text(kHowTo), engine.Size(540, 120), 4, CCMyPlayer:getMyPlayer():getFontName(), 22, brown)
    howTo:setPosition(engine.Vec2(40, 200))
    window:addChild(howTo)

    local state = host:checkPlayerMarried()
    local says = kNotYet
    if state == 2 then
        says = kMarried
    elseif state == 1 then
        says = kCanMarry
    end
    local status = CCRichText:create(text(says), engine.Size(540, 60), 4, CCMyPlayer:getMyPlayer():getFontName(), 20, brown)
    status:setPosition(engine.Vec2(40, 120))
    window:addChild(status)

    local menu = engine.Menu:create()
    menu:setPosition(engine.Vec2(0, 0))
    menu:setSize(engine.Size(620, 100))
    menu:setTouchPriority(dialog:getTouchPriority() - 1)
    local ok = engine.MenuItemImage:create("commBtn/btn6_n.png", "commBtn/btn6_s.png")
    ok:setAnchor(engine.Vec2(0.5, 0.5))
    ok:setPosition(engine.Vec2(310, 50))
    local caption = engine.Label:create(text(kOk, 0), 24, brown)
    caption:setAnchor(engine.Vec2(0.5, 0.5))
    caption:setPosition(ok:center())
    ok:addChild(caption)
    ok:setTapHandler(function()
        DialogByLua:removeSelf()
    end)
    menu:addChild(ok)
    window:addChild(menu)
end

build()
