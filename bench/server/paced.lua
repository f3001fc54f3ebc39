-- wrk script of the paced rows: the requests of rotate.lua (the second argument, a number of
-- milliseconds, is the pause), and each connection waits that long after a reply before it sends
-- its next request, as a player does between two screens. wrk times a request from its sending,
-- so the pause is not in the latency. A script of its own: wrk schedules a timer for every
-- request of a script that has delay() at all, which would slow the unpaced rows.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
dofile(here .. "rotate.lua")

local think_ms = 0
local rotate_init = init

function init(args)
  rotate_init(args)
  think_ms = tonumber(args[2] or "0") or 0
end

function delay()
  return think_ms
end
