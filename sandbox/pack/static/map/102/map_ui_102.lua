-- The fields: the chapter's name over the map.
local layer = VXTaskLua:shareTaskLua():getMainUiLayer()
if layer then
    -- Over a dark shadow, so that it reads on grass and paving alike.
    local title = CCLableWithStroke:create("Chapter 1, in the Misty Fields", "fonts/FZY3JW.TTF", 22, engine.Color(255, 230, 160), 1)
    title:setPosition(engine.Vec2(640, 625))
    layer:addChild(title)
end
