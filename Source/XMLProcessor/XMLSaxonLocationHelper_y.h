#pragma once
// The place in a document that a Schematron location expression (an SVRL
// location) names, found with Saxon-HE as XPath 3.1.

#include "XML/XMLAddress_y.h"
#include "XML/XMLInputData_y.h"

// Null unless the expression selects exactly one node of the document. The
// attribute name is that node's own name when it is an attribute (also for
// "@Q{ns}name" steps and predicates holding "@"), else empty. Nothing is
// raised for a document that does not parse or an expression that fails.
Ref<IyXMLSaxonLocation> OpenXMLSaxonLocation(const Ref<IyXMLInputData> &XMLInputData, const QString &XPath);
