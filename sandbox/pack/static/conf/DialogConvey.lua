-- The teleport from the world map: a charm takes the player to the map's entrance.
local CHARM = 10070001

function main(mapId, minLevel, charms, level)
    local host = VXTaskLua:shareTaskLua()
    if host:getPlayerLv() < minLevel then
        host:addTip("You must reach level " .. minLevel .. " to go there.")
        return
    end
    if charms < 1 then
        host:addTip("You need a teleport charm.")
        return
    end
    host:sendMsgCreateDeputyCreate(mapId)
end
