/*
 * Emits the member code that the header's extern declaration keeps other units from instantiating.
 */
#include "EditorDocument.h"

template class DocumentModel<TextStorage>;
