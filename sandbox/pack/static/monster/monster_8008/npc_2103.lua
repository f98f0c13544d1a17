-- The Vault Warden: guards the Old Vault, and offers to sweep the runs of its trial that are left. The sweep sits on
-- the map's own layer, where the map's overlay finds it when new runs come.
local host = VXTaskLua:shareTaskLua()
local kTrial = 2
local kSweep = 4
local kBye = 5

if host:getLuaType() == 0 then
    host:setDialogType(6, -1)
else
    host:setNpcHead(2103)
    host:setNpcName(2103)
    host:setRichText("The vault keeps its treasure from all but the bold. Pay, and the runs that are left are done at once.")
    host:createBtn("Sweep the vault", kSweep)
    host:createBtn("Not now.", kBye)
end

function clickBtn(tag)
    host:clearDialog(-1)
    if tag == kSweep then
        local layer = host:getMainUiLayer()
        local sweep = layer and DialogMopUp:create(1, kTrial)
        if sweep then
            layer:addChild(sweep)
        end
    end
    return 0
end
