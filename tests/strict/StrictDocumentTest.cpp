// The strict document: what it lets through (everything the editor's
// document promises, the calls at and past the end included) and what it
// reports.
#include "StrictDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// "0 A\r\n1 B\n" has 9 bytes and three lines, the last one empty.
constexpr const char *text = "0 A\r\n1 B\n";
// Must match the byte count of text. The cases use it as the first position past the last byte, so
// 0 to 8 hold characters and 9 is the end.
constexpr Sci_Position length = 9;

struct Case {
	const char *name;
	std::function<void(StrictDocument &)> call;
};

// Every case runs on a fresh document, so no styling or level carries over from one to the next,
// and must leave the violation list empty.
TEST(StrictDocument, AllowsEverythingTheHostPromises) {
	const Case cases[] = {
		{"characters at and past the end", [](StrictDocument &d) {
			Sci_Position width = 0;
			EXPECT_EQ(d.GetCharacterAndWidth(length, &width), 0);
			EXPECT_EQ(width, 1);
			EXPECT_EQ(d.GetCharacterAndWidth(length + 100, &width), 0);
			EXPECT_EQ(width, 1);
		}},
		{"the whole text and an empty read at the end", [](StrictDocument &d) {
			// One byte longer than the text and zeroed, so the copy ends in a zero and can be
			// turned into a string without a count.
			char buffer[length + 1] = {};
			d.GetCharRange(buffer, 0, length);
			d.GetCharRange(buffer, length, 0);
			EXPECT_EQ(std::string(buffer), text);
		}},
		{"lines of positions up to the length", [](StrictDocument &d) {
			EXPECT_EQ(d.LineFromPosition(0), 0);
			// Position 9 follows the second line end, so it belongs to the empty line with index
			// 2.
			EXPECT_EQ(d.LineFromPosition(length), 2);
		}},
		{"starts of lines past the last", [](StrictDocument &d) {
			EXPECT_EQ(d.LineStart(3), length);
			EXPECT_EQ(d.LineStart(1000), length);
		}},
		{"levels of every line, the empty last one included", [](StrictDocument &d) {
			d.SetLevel(2, 0x401);
			EXPECT_EQ(d.GetLevel(2), 0x401);
			EXPECT_EQ(d.GetLevel(0), 0x400);
		}},
		{"styling up to the last position", [](StrictDocument &d) {
			d.ExpectStylingAt(5);
			d.StartStyling(5);
			// The runs cover 5 to 6 and 7 to 8, which brings styling to 9. The empty run after
			// them starts at the end and is still allowed, because 0 is not more than 9 - 9.
			d.SetStyleFor(2, 1);
			d.SetStyles(2, "\x02\x03");
			d.SetStyleFor(0, 1);
			EXPECT_EQ(d.CheckStyledOnce(5, length), "");
		}},
		{"styling that begins at the end and styles nothing", [](StrictDocument &d) {
			// With no run recorded the check still passes: the next position stays at 9, which is
			// also the end.
			d.StartStyling(length);
			EXPECT_EQ(d.CheckStyledOnce(length, length), "");
		}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		StrictDocument document(text);
		c.call(document);
		// The streamed message is evaluated only when the expectation fails, so front() is not
		// called on an empty list.
		EXPECT_TRUE(document.Violations().empty()) << document.Violations().front();
	}
}

// Each case breaks a single rule and must give exactly one violation. A second message for the
// same call would fail the test just as a missing one does.
TEST(StrictDocument, ReportsEveryCallOutsideTheContract) {
	const Case cases[] = {
		{"read before the start", [](StrictDocument &d) { char b[4]; d.GetCharRange(b, -1, 2); }},
		{"read past the end", [](StrictDocument &d) { char b[16]; d.GetCharRange(b, 5, 5); }},
		{"read from past the end", [](StrictDocument &d) { char b[4]; d.GetCharRange(b, length + 1, 0); }},
		{"read of a negative count", [](StrictDocument &d) { char b[4]; d.GetCharRange(b, 0, -1); }},
		{"read into no buffer", [](StrictDocument &d) { d.GetCharRange(nullptr, 0, 1); }},
		{"style read at the end", [](StrictDocument &d) { d.StyleAt(length); }},
		{"style read before the start", [](StrictDocument &d) { d.StyleAt(-1); }},
		{"line of a negative position", [](StrictDocument &d) { d.LineFromPosition(-1); }},
		{"line of a position past the end", [](StrictDocument &d) { d.LineFromPosition(length + 1); }},
		{"start of a negative line", [](StrictDocument &d) { d.LineStart(-1); }},
		{"level of a negative line", [](StrictDocument &d) { d.GetLevel(-1); }},
		{"level of a line past the last", [](StrictDocument &d) { d.GetLevel(3); }},
		{"level written to a line past the last", [](StrictDocument &d) { d.SetLevel(3, 0x400); }},
		{"level written to a negative line", [](StrictDocument &d) { d.SetLevel(-1, 0x400); }},
		{"character before the start", [](StrictDocument &d) { Sci_Position w = 0; d.GetCharacterAndWidth(-1, &w); }},
		{"styling from past the end", [](StrictDocument &d) { d.StartStyling(length + 1); }},
		{"styling elsewhere than the range start", [](StrictDocument &d) {
			d.ExpectStylingAt(5);
			// Position 4 lies inside the document, so only the mismatch with the expected start
			// can be reported.
			d.StartStyling(4);
		}},
		{"style run without StartStyling", [](StrictDocument &d) { d.SetStyleFor(1, 0); }},
		{"negative style run", [](StrictDocument &d) { d.StartStyling(0); d.SetStyleFor(-1, 0); }},
		{"negative run of style bytes", [](StrictDocument &d) { d.StartStyling(0); d.SetStyles(-2, "\x01\x01"); }},
		{"style run without style bytes", [](StrictDocument &d) { d.StartStyling(0); d.SetStyles(1, nullptr); }},
		{"style run onto the end", [](StrictDocument &d) { d.StartStyling(5); d.SetStyleFor(5, 1); }},
		{"style bytes past the end", [](StrictDocument &d) {
			d.StartStyling(8);
			// The first byte styles position 8, the last one. The second would start at 9 and is
			// the one violation, since 1 is more than 9 - 9.
			d.SetStyles(1, "\x01");
			d.SetStyles(1, "\x01");
		}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		StrictDocument document(text);
		std::string handled;
		// Appends instead of assigning, so a handler called twice for one violation would show as
		// doubled text.
		document.SetViolationHandler([&handled](const std::string &violation) { handled += violation; });
		c.call(document);
		// An assertion, not an expectation, because front() below needs an element. A failure here
		// ends the whole test, so later cases do not run.
		ASSERT_EQ(document.Violations().size(), 1u);
		EXPECT_EQ(handled, document.Violations().front());
	}
}

// Each case is judged as a pass over positions 2 to 5. The calls all stay inside the document, so
// it is the record of the pass, not the call by call check, that has to show the mistake.
TEST(StrictDocument, CheckStyledOnceFindsGapsOverlapsAndRestarts) {
	struct Runs {
		const char *name;
		std::function<void(StrictDocument &)> styling;
		bool clean;
	};
	const Runs cases[] = {
		{"one run over the range", [](StrictDocument &d) { d.StartStyling(2); d.SetStyleFor(4, 1); }, true},
		{"runs that stop short", [](StrictDocument &d) { d.StartStyling(2); d.SetStyleFor(3, 1); }, false},
		{"runs that go on too far", [](StrictDocument &d) { d.StartStyling(2); d.SetStyleFor(5, 1); }, false},
		{"styling restarted over styled positions", [](StrictDocument &d) {
			// The last run ends at 6, as a clean pass would, but two recorded starts are enough to
			// fail before the runs are looked at.
			d.StartStyling(2);
			d.SetStyleFor(2, 1);
			d.StartStyling(3);
			d.SetStyleFor(3, 1);
		}, false},
		{"styling begun at the wrong place", [](StrictDocument &d) { d.StartStyling(3); d.SetStyleFor(3, 1); }, false},
		{"no styling at all", [](StrictDocument &) {}, false},
	};
	for (const Runs &c : cases) {
		SCOPED_TRACE(c.name);
		StrictDocument document(text);
		c.styling(document);
		EXPECT_EQ(document.CheckStyledOnce(2, 6).empty(), c.clean) << document.CheckStyledOnce(2, 6);
	}
}

TEST(StrictDocument, ClearRecordStartsANewPass) {
	StrictDocument document(text);
	document.StartStyling(0);
	document.SetStyleFor(3, 1);
	// Gives the level record an entry, so that finding it empty after ClearRecord means something.
	document.SetLevel(0, 0x2400);
	document.ClearRecord();
	EXPECT_TRUE(document.StyleRuns().empty());
	EXPECT_TRUE(document.StylingStarts().empty());
	EXPECT_TRUE(document.LevelWrites().empty());
	document.SetStyleFor(1, 1);
	// A count of one also shows that the calls before ClearRecord broke no rule.
	EXPECT_EQ(document.Violations().size(), 1u) << "a run after ClearRecord needs a new StartStyling";
}

} // namespace
