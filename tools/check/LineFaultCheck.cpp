/*
 * Turns a line record's faults into findings: one for its first INVALID byte and one for the place
 * where the checker lost the line, so a line with both gets two.
 */
#include "LineFaultCheck.h"

#include "LineFaults.h"

void LineFaultCheck::Take(const LineRecord &line, FindingReport &report) {
	if (line.Invalid()) {
		const auto fault = static_cast<LineFault>(line.fault);
		std::string message = LineFaultText(fault);
		// Stays empty where the INVALID byte is a line end.
		if (!line.invalidText.empty()) {
			message += " (found " + DescribeCharacter(line.invalidText.data(), line.invalidText.size(), line.utf8) + ")";
		}
		report.Report({FindingKind::Line, line.number, line.invalidColumn, std::move(message), line.fault});
	}
	if (line.lostColumn != 0) {
		const auto fault = static_cast<unsigned char>(LineFault::LineTooLong);
		report.Report({FindingKind::LineTooLong, line.number, line.lostColumn, LineFaultText(LineFault::LineTooLong), fault});
	}
}
