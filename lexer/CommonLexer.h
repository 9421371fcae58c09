// A lexer that answers every operation of the host's lexer interface with a
// neutral value; concrete lexers derive from it and replace what they need.
#pragma once

#include <cstddef>

#include "ILexer5.h"

struct StyleClass {
	int value;	// not read by any operation
	const char *name;
	const char *tags;
	const char *description;
};

class CommonLexer : public ILexer5 {
public:
	CommonLexer(const char *name_, int identifier_, const StyleClass *styleClasses_, std::size_t styleClassCount_) noexcept;
	CommonLexer(const CommonLexer &) = delete;
	CommonLexer &operator=(const CommonLexer &) = delete;

	int SCI_METHOD Version() const noexcept override;
	void SCI_METHOD Release() noexcept override;
	const char *SCI_METHOD PropertyNames() noexcept override;
	int SCI_METHOD PropertyType(const char *name) noexcept override;
	const char *SCI_METHOD DescribeProperty(const char *name) noexcept override;
	Sci_Position SCI_METHOD PropertySet(const char *key, const char *val) noexcept override;
	const char *SCI_METHOD DescribeWordListSets() noexcept override;
	Sci_Position SCI_METHOD WordListSet(int n, const char *wl) noexcept override;
	void SCI_METHOD Fold(Sci_PositionU startPos, Sci_Position lengthDoc, int initStyle, IDocument *pAccess) noexcept override;
	void *SCI_METHOD PrivateCall(int operation, void *pointer) noexcept override;
	int SCI_METHOD LineEndTypesSupported() noexcept override;
	int SCI_METHOD AllocateSubStyles(int styleBase, int numberStyles) noexcept override;
	int SCI_METHOD SubStylesStart(int styleBase) noexcept override;
	int SCI_METHOD SubStylesLength(int styleBase) noexcept override;
	int SCI_METHOD StyleFromSubStyle(int subStyle) noexcept override;
	int SCI_METHOD PrimaryStyleFromStyle(int style) noexcept override;
	void SCI_METHOD FreeSubStyles() noexcept override;
	void SCI_METHOD SetIdentifiers(int style, const char *identifiers) noexcept override;
	int SCI_METHOD DistanceToSecondaryStyles() noexcept override;
	const char *SCI_METHOD GetSubStyleBases() noexcept override;
	int SCI_METHOD NamedStyles() noexcept override;
	const char *SCI_METHOD NameOfStyle(int style) noexcept override;
	const char *SCI_METHOD TagsOfStyle(int style) noexcept override;
	const char *SCI_METHOD DescriptionOfStyle(int style) noexcept override;
	const char *SCI_METHOD GetName() noexcept override;
	int SCI_METHOD GetIdentifier() noexcept override;

	// Placed after the host's 28 slots; Release destroys through it.
	virtual ~CommonLexer();

protected:
	const char *const name;
	const int identifier;
	const StyleClass *const styleClasses;
	const std::size_t styleClassCount;

private:
	// The entry for style, or null when style is no index of the table.
	const StyleClass *StyleClassOf(int style) noexcept;
};
