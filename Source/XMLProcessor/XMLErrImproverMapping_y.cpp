/*
 * Hands back the attribute name as given, ignoring the element's namespace and local name.
 */
#include "XMLProcessor/XMLErrImproverMapping_y.h"

CyXMLErrImproverMapping::CyXMLErrImproverMapping() {}

QString CyXMLErrImproverMapping::Map(const QString &, const QString &, const QString &AttributeName) {
    return AttributeName;
}

Ref<IyXMLErrImproverMapping> XMLErrImproverMapping() { return {}; }
