/*
 * Puts the repair warning together from fixed text pieces and two paths, through the typed bounded
 * formatter.
 */
#include "RepairMessage.h"

#include "FormatBounded.h"

const TextUnit repairSourceRelativePath[] = KINTRELLIS_TEXT("Kintrellis\\Config\\Kintrellis.xml");
const TextUnit repairMessageCaption[] = KINTRELLIS_TEXT("Kintrellis Plugin");

namespace {

// The five %s pair in order with the five arguments passed below: missing line, copy line, source
// path, target path, restart lines. A count that differs makes the formatting answer -1.
constexpr TextUnit repairFormat[] = KINTRELLIS_TEXT("%s%s\"%s\"\r\n\r\nto:\r\n\r\n\"%s\"\r\n\r\n%s");
constexpr TextUnit missingLine[] = KINTRELLIS_TEXT("Kintrellis.xml is missing.\r\n\r\n");
constexpr TextUnit copyLine[] = KINTRELLIS_TEXT("Repair installation by copying backup file from:\r\n\r\n");
constexpr TextUnit restartLines[] = KINTRELLIS_TEXT(
	"then close and restart Notepad++.\r\n\r\nIf Notepad++ asks if you want to remove Kintrellis.dll, answer No.");

}

int FormatRepairMessage(TextUnit *buffer, std::size_t capacity, const TextUnit *repairSourcePath,
	const TextUnit *styleFilePath) noexcept {
	return FormatBounded(buffer, capacity, repairFormat, missingLine, copyLine, repairSourcePath, styleFilePath,
		restartLines);
}
