/*
 * Default answers for a lexer without properties, word lists or sub-styles, which a derived lexer
 * overrides where it has more to offer. Only the style look-ups work anything out: they go through
 * StyleClassOf into a table that the lexer points to but does not own. No operation here changes a
 * member after construction, and Release ends the object's life.
 */
#include "CommonLexer.h"

namespace {
constexpr char emptyText[] = "";
}

// Only the pointers are kept, so the name and the style table must outlive the lexer.
CommonLexer::CommonLexer(const char *name_, int identifier_, const StyleClass *styleClasses_, std::size_t styleClassCount_) noexcept :
	name(name_), identifier(identifier_), styleClasses(styleClasses_), styleClassCount(styleClassCount_) {
}

CommonLexer::~CommonLexer() = default;

int SCI_METHOD CommonLexer::Version() const noexcept {
	return 3;
}

void SCI_METHOD CommonLexer::Release() noexcept {
	// The lexer must have been created with new, and nothing may use it after this call.
	delete this;
}

const char *SCI_METHOD CommonLexer::PropertyNames() noexcept {
	return emptyText;
}

int SCI_METHOD CommonLexer::PropertyType(const char *) noexcept {
	return 0;
}

const char *SCI_METHOD CommonLexer::DescribeProperty(const char *) noexcept {
	return emptyText;
}

Sci_Position SCI_METHOD CommonLexer::PropertySet(const char *, const char *) noexcept {
	// -1 tells the host that no text needs styling again.
	return -1;
}

const char *SCI_METHOD CommonLexer::DescribeWordListSets() noexcept {
	return emptyText;
}

Sci_Position SCI_METHOD CommonLexer::WordListSet(int, const char *) noexcept {
	return -1;
}

void SCI_METHOD CommonLexer::Fold(Sci_PositionU, Sci_Position, int, IDocument *) noexcept {
}

void *SCI_METHOD CommonLexer::PrivateCall(int, void *) noexcept {
	return nullptr;
}

int SCI_METHOD CommonLexer::LineEndTypesSupported() noexcept {
	return 0;
}

int SCI_METHOD CommonLexer::AllocateSubStyles(int, int) noexcept {
	return -1;
}

int SCI_METHOD CommonLexer::SubStylesStart(int) noexcept {
	return -1;
}

int SCI_METHOD CommonLexer::SubStylesLength(int) noexcept {
	return 0;
}

int SCI_METHOD CommonLexer::StyleFromSubStyle(int subStyle) noexcept {
	// No sub-style is ever allocated here, so a style is its own base.
	return subStyle;
}

int SCI_METHOD CommonLexer::PrimaryStyleFromStyle(int style) noexcept {
	return style;
}

void SCI_METHOD CommonLexer::FreeSubStyles() noexcept {
}

void SCI_METHOD CommonLexer::SetIdentifiers(int, const char *) noexcept {
}

int SCI_METHOD CommonLexer::DistanceToSecondaryStyles() noexcept {
	return 0;
}

const char *SCI_METHOD CommonLexer::GetSubStyleBases() noexcept {
	return emptyText;
}

int SCI_METHOD CommonLexer::NamedStyles() noexcept {
	return static_cast<int>(styleClassCount);
}

const StyleClass *CommonLexer::StyleClassOf(int style) noexcept {
	// The bound comes through the table of virtual operations, so a derived
	// lexer that replaces NamedStyles also bounds the look-ups.
	const int bound = NamedStyles();
	// With a table of 3 entries, styles 0 to 2 pass, while -1 and 3 give null. A replaced
	// NamedStyles must not exceed the table's length, or the index runs past its end.
	if (style < 0 || style >= bound || !styleClasses)
		return nullptr;
	return &styleClasses[style];
}

const char *SCI_METHOD CommonLexer::NameOfStyle(int style) noexcept {
	const StyleClass *styleClass = StyleClassOf(style);
	// An unknown style gives empty text, never null.
	return styleClass ? styleClass->name : emptyText;
}

const char *SCI_METHOD CommonLexer::TagsOfStyle(int style) noexcept {
	const StyleClass *styleClass = StyleClassOf(style);
	return styleClass ? styleClass->tags : emptyText;
}

const char *SCI_METHOD CommonLexer::DescriptionOfStyle(int style) noexcept {
	const StyleClass *styleClass = StyleClassOf(style);
	return styleClass ? styleClass->description : emptyText;
}

const char *SCI_METHOD CommonLexer::GetName() noexcept {
	return name;
}

int SCI_METHOD CommonLexer::GetIdentifier() noexcept {
	return identifier;
}
