-- Chess Master: keeps the posts of the Chess Garden. While one of them is open or taken, his talk is the post's
-- window; once they are all done, or before the first, he only talks.
local host = VXTaskLua:shareTaskLua()
local kPosts = 3

local open = false
for index = 0, kPosts - 1 do
    if host:checkQhmjNpc(index) == -1 then
        open = true
    end
end

if open then
    host:setDialogType(4, -1)
else
    host:createDialogueExt(2101, 0)
    host:createMenuItem(2, 0, "")
    host:setDialogType(0, -1)
end
