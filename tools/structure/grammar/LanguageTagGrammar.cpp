// Language tags of BCP 47 (RFC 5646): langtag, privateuse or grandfathered,
// in either case as ABNF's quoted strings are. A langtag's subtags come in
// an order in which each kind has a shape of its own, so one walk from the
// left tells them apart:
//   language  2-3 letters (then up to three extlangs of 3), 4, or 5-8 letters
//   script    4 letters
//   region    2 letters or 3 digits
//   variant   5-8 letters and digits, or a digit and 3 of them
//   extension a singleton other than x, then subtags of 2-8
//   privateuse x, then subtags of 1-8
#include "GrammarChecks.h"
#include "GrammarText.h"

namespace {

constexpr std::string_view grandfatheredTags[] = {
	// irregular
	"en-GB-oed", "i-ami", "i-bnn", "i-default", "i-enochian", "i-hak", "i-klingon", "i-lux", "i-mingo",
	"i-navajo", "i-pwn", "i-tao", "i-tay", "i-tsu", "sgn-BE-FR", "sgn-BE-NL", "sgn-CH-DE",
	// regular: each of these is a langtag too
	"art-lojban", "cel-gaulish", "no-bok", "no-nyn", "zh-guoyu", "zh-hakka", "zh-min", "zh-min-nan", "zh-xiang",
};

constexpr const char *languageExpected = "a language tag such as en, en-US, de-CH-1996 or zh-Hant-TW";
constexpr const char *subtagExpected =
	"a subtag in the order language-script-region-variant-extension, as in zh-Hant-TW or de-CH-1996";

template <typename Class>
constexpr bool AllOf(std::string_view subtag, Class inClass) noexcept {
	for (const char ch : subtag) {
		if (!inClass(static_cast<unsigned char>(ch))) {
			return false;
		}
	}
	return true;
}

// Where a langtag's subtags have come to.
enum class Part : unsigned char {
	Language,
	Extlang,
	Script,
	Region,
	Variant,
	Extension,
};

}

GrammarVerdict CheckLanguageTag(std::string_view payload) noexcept {
	for (const std::string_view tag : grandfatheredTags) {
		if (EqualIgnoringCase(payload, tag)) {
			return Fits();
		}
	}
	// Subtags are letters and digits between hyphens.
	for (size_t i = 0; i < payload.size(); i++) {
		if (!IsAlphanumeric(static_cast<unsigned char>(payload[i])) && payload[i] != '-') {
			return FailsAt(i, "letters, digits and hyphens only, as in en-US");
		}
	}
	const std::string_view first = RunAt(payload, 0, IsAlphanumeric);
	const bool privateUse = EqualIgnoringCase(first, "x");
	if (!privateUse && (first.size() < 2 || first.size() > 8 || !AllOf(first, IsAlpha))) {
		return FailsAt(0, languageExpected);
	}
	Part part = privateUse ? Part::Extension : Part::Language;
	size_t extlangs = 0;
	// A singleton read, which needs a subtag after it; and x read, after
	// which only private subtags of 1-8 come.
	bool singletonOpen = false;
	bool privateOpen = privateUse;
	bool privateRead = false;
	size_t position = first.size();
	while (position < payload.size()) {
		position++;	// the hyphen
		const size_t start = position;
		const std::string_view subtag = RunAt(payload, position, IsAlphanumeric);
		position += subtag.size();
		const size_t length = subtag.size();
		if (length == 0 || length > 8) {
			return FailsAt(start, "a subtag of 1 to 8 letters or digits after the hyphen");
		}
		if (privateOpen) {
			privateRead = true;
			continue;
		}
		const bool letters = AllOf(subtag, IsAlpha);
		if (length == 1) {
			if (singletonOpen) {
				return FailsAt(start, "a subtag of 2 to 8 letters or digits after the singleton");
			}
			privateOpen = EqualIgnoringCase(subtag, "x");
			singletonOpen = !privateOpen;
			part = Part::Extension;
			continue;
		}
		if (part == Part::Extension) {
			singletonOpen = false;
			continue;
		}
		if (part <= Part::Extlang && first.size() <= 3 && length == 3 && letters && extlangs < 3) {
			part = Part::Extlang;
			extlangs++;
		} else if (part < Part::Script && length == 4 && letters) {
			part = Part::Script;
		} else if (part < Part::Region && ((length == 2 && letters) || (length == 3 && AllOf(subtag, IsDigit)))) {
			part = Part::Region;
		} else if (length >= 5 || (length == 4 && IsDigit(static_cast<unsigned char>(subtag[0])))) {
			part = Part::Variant;
		} else {
			return FailsAt(start, subtagExpected);
		}
	}
	if (singletonOpen) {
		return FailsAt(payload.size(), "a subtag of 2 to 8 letters or digits after the singleton");
	}
	if (privateOpen && !privateRead) {
		return FailsAt(payload.size(), "a private subtag of 1 to 8 letters or digits after x");
	}
	return Fits();
}
