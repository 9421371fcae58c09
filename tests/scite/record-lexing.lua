-- SciTE start-up script: records what the loaded lexer made of every opened
-- file and then quits. The record goes to the file named by the property
-- kintrellis.record, and SciTE quits once kintrellis.files files are
-- recorded; run-scite-test.py reads the record.
--
-- For each file, two passes over the real editor document:
--   LINES  styles after lexing one line at a time, each call starting at a
--          line start, as an editor does while the user types;
--   WHOLE  styles and fold levels after one pass over the whole document.
-- Before each pass every position gets style 31, which the lexer never gives,
-- so a byte that the lexer skips shows up as a difference.

local recordPath = props["kintrellis.record"]
local filesExpected = tonumber(props["kintrellis.files"]) or 0
local unstyled = 31
local filesRecorded = 0
local quitting = false

local function Append(chunks)
	local file = assert(io.open(recordPath, "ab"))
	file:write(table.concat(chunks))
	file:close()
end

local function Prefill(length)
	editor:ClearDocumentStyle()
	editor:StartStyling(0, 0)
	editor:SetStyling(length, unstyled)
end

-- Joins one byte per position in blocks, so that large files do not need a
-- table entry per byte at once.
local function Bytes(length, byteAt)
	local blocks = {}
	local block = {}
	for position = 0, length - 1 do
		block[#block + 1] = string.char(byteAt(position))
		if #block == 4096 then
			blocks[#blocks + 1] = table.concat(block)
			block = {}
		end
	end
	blocks[#blocks + 1] = table.concat(block)
	return table.concat(blocks)
end

local function Styles(length)
	return Bytes(length, function(position) return editor.StyleAt[position] end)
end

local function Levels(lineCount)
	local levels = {}
	for line = 0, lineCount - 1 do
		levels[#levels + 1] = string.format("%X", editor.FoldLevel[line])
	end
	return table.concat(levels, " ")
end

local function Text(length)
	local text = editor:GetText() or ""
	if #text ~= length then
		-- Some builds cut the text at a NUL byte; read it byte by byte then.
		text = Bytes(length, function(position) return editor.CharAt[position] % 256 end)
	end
	return text
end

local function Record(path)
	local length = editor.Length
	local lineCount = editor.LineCount

	Prefill(length)
	for line = 0, lineCount - 1 do
		local lineStart = editor:PositionFromLine(line)
		local lineEnd = editor:PositionFromLine(line + 1)
		if lineEnd > lineStart then
			editor:Colourise(lineStart, lineEnd)
		end
	end
	local lineStyles = Styles(length)

	Prefill(length)
	editor:Colourise(0, -1)
	local wholeStyles = Styles(length)
	local text = Text(length)

	Append({
		"FILE ", path, "\n",
		"LEXER ", tostring(editor.LexerLanguage), "\n",
		"CODEPAGE ", tostring(editor.CodePage), "\n",
		"TEXT ", #text, "\n", text, "\n",
		"LINES ", #lineStyles, "\n", lineStyles, "\n",
		"WHOLE ", #wholeStyles, "\n", wholeStyles, "\n",
		"LEVELS ", lineCount, "\n", Levels(lineCount), "\n",
		"END\n",
	})
	filesRecorded = filesRecorded + 1
end

function OnOpen(path)
	if path == "" then
		return
	end
	local ok, message = pcall(Record, path)
	if not ok then
		filesRecorded = filesRecorded + 1
		Append({"ERROR ", path, " ", (tostring(message):gsub("\n", " ")), "\n"})
	end
end

-- Quitting from inside OnOpen hangs SciTE; the first update after the last
-- file has been recorded is the safe moment.
function OnUpdateUI()
	if quitting or filesRecorded < filesExpected then
		return
	end
	quitting = true
	Append({"DONE ", filesRecorded, "\n"})
	editor:SetSavePoint()
	scite.MenuCommand(IDM_QUIT)
end
