-- What an activity link in the chat tells: whether the activity is on.
local STATES = { [0] = "has not begun yet", [1] = "is on now" }

function createActiveLayer(activityId)
    local host = VXTaskLua:shareTaskLua()
    local state = STATES[host:getActiveStatus(activityId)] or "is over"
    host:addTip("That activity " .. state .. ".")
end
