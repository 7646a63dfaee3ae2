#pragma once
// Drops the cached grammar of a document so that it is built again when next
// needed (after the document was saved or reloaded). Nothing is cached yet:
// the grammar manager takes this over when it comes.

#include "XML/Filetype_y.h"

void ClearXMLSyntax(const Ref<IyFiletype> &Filetype, const QString &URL);
