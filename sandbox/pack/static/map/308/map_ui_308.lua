-- The Old Vault: its name over the map. The warden's sweep opens on this layer.
local layer = VXTaskLua:shareTaskLua():getMainUiLayer()
if layer then
    local title = engine.Label:create("The Old Vault", 22, engine.Color(255, 230, 160))
    title:setPosition(engine.Vec2(640, 555))
    layer:addChild(title)
end
