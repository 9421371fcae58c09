-- Tells the screenshot script that the file is open and on screen: SciTE
-- fires OnUpdateUI once the document has been shown for the first time.
local announced = false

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
