// The editor's document over a text in memory: the document model on a
// TextStorage, compiled once in EditorDocument.cpp. The tool's document and
// the benchmarks' are this with their own way of being given a text.
#pragma once

#include "DocumentModel.h"
#include "TextStorage.h"

extern template class DocumentModel<TextStorage>;

class EditorDocument : public DocumentModel<TextStorage> {
public:
	using DocumentModel::DocumentModel;
};
