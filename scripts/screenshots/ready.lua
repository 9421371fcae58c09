-- Prepares the window for the screenshot and tells the script when it is on
-- screen. The property screenshot.fold.line (1-based, 0 for none) names a
-- line whose fold is shown closed; SciTE fires OnUpdateUI once the document
-- has been shown, and the marker file screenshot.ready.file is written then.
local announced = false

function OnOpen()
	local line = tonumber(props["screenshot.fold.line"]) or 0
	if line > 0 then
		editor:Colourise(0, -1)
		editor:ToggleFold(line - 1)
	end
end

function OnUpdateUI()
	if announced then
		return
	end
	announced = true
	local marker = io.open(props["screenshot.ready.file"], "w")
	if marker then
		marker:write("ready\n")
		marker:close()
	end
end
