-- wrk script of the login load on trainer-server: POST /qb_auth/auth_user with the body the game
-- sends, for a pool of devices per wrk thread, so that the run holds first logins (new users)
-- and, mostly, returning ones.
local devices = 500
local thread_count = 0

function setup(thread)
  thread:set("prefix", "load-" .. thread_count .. "-")
  thread_count = thread_count + 1
end

local counter = 0
local headers = { ["Content-Type"] = "application/json" }

function request()
  counter = counter + 1
  local device = prefix .. (counter % devices)
  local body = '{"app_pkg":"com.example.idletrainer","app_id":"it_948a8fc50fa0c628","app_version":"1.0.0",'
    .. '"idfa":null,"idfv":"' .. device .. '","country":"US","platform":"Android","language":"en",'
    .. '"timezone":0,"mcc_mnc":"","carrier":"","os_version":"Android OS 13","device_model":"Trainer Phone",'
    .. '"device_name":"phone","resolution":"1080x1920","uid":"","gaid":"","android_id":"' .. device .. '"}'
  return wrk.format("POST", "/qb_auth/auth_user", headers, body)
end
