#pragma once
// The XML Schema instance attributes of a document's root element: their
// checks, and the schema locations they give entered into the footprint's
// XML Schema table with the range of each location text.

#include "IO/URL_y.h"
#include "XML/XMLIterator_y.h"
#include "XML/XMLSchemas_y.h"

class CyXMLFootprint;

struct CyXMLFootprintXSIParser {
    // Both fail by raising CyException without a message.
    static void ParseNoNamespaceSchemaLocation(const Ref<IyURL> &BaseURL, PyAttribute Attribute,
                                               const Ref<IyXMLSchemas> &XMLSchemas);
    static void ParseSchemaLocation(const Ref<IyURL> &BaseURL, PyAttribute Attribute,
                                    const Ref<IyXMLSchemas> &XMLSchemas);
    // The root element's checks; raise the footprint's located errors.
    static void CheckRootElement(CyXMLFootprint &XMLFootprint, const TyNode &Node);
};
