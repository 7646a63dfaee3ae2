/*
 * Ignores both arguments and changes no state, so callers may call it freely.
 */
#include "XMLSyntax/ClearXMLSyntax_y.h"

void ClearXMLSyntax(const Ref<IyFiletype> &, const QString &) {}
