-- Times a full colouring (Lex and Fold of the whole document) of every file
-- that SciTE opens, with os.clock around editor:Colourise(0, -1) after the
-- styles have been cleared. Each file is coloured several times and the
-- fastest run counts. Results go to the file named by the property
-- kintrellis.timing.out, one line per file: its name, its length in bytes,
-- the lexer and the seconds. SciTE quits once every file has been timed.
local output = props["kintrellis.timing.out"]
local repetitions = tonumber(props["kintrellis.timing.repetitions"]) or 3
local results = {}
local quitting = false

local function TimeColourise()
	local fastest = nil
	for _ = 1, repetitions do
		editor:ClearDocumentStyle()
		local started = os.clock()
		editor:Colourise(0, -1)
		local seconds = os.clock() - started
		if fastest == nil or seconds < fastest then
			fastest = seconds
		end
	end
	return fastest
end

function OnOpen(path)
	if path == nil or path == "" then
		return false
	end
	local seconds = TimeColourise()
	-- A check that the whole document was styled: the style of its last byte.
	local lastStyle = editor.StyleAt[editor.Length - 1]
	results[#results + 1] = string.format("%s %d %s %.6f %d", path:match("[^/]+$"), editor.Length,
		editor.LexerLanguage, seconds, lastStyle)
	return false
end

function OnUpdateUI()
	if quitting then
		return false
	end
	quitting = true
	local file = io.open(output, "w")
	if file then
		for _, line in ipairs(results) do
			file:write(line, "\n")
		end
		file:close()
	end
	editor:SetSavePoint()
	scite.MenuCommand(IDM_QUIT)
	return false
end
