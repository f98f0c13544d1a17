-- The fields: the chapter's name over the map.
local layer = VXTaskLua:shareTaskLua():getMainUiLayer()
if layer then
    local title = engine.Label:create("Chapter 1, in the Misty Fields", 22, engine.Color(255, 230, 160))
    title:setPosition(engine.Vec2(640, 555))
    layer:addChild(title)
end
