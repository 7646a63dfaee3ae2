/*
 * Splits an axis item's stored name at its colon on each request.
 */
#include "XML/XMLUA_y.h"

#include "XML/QualifiedName_y.h"

QString CyXMLUAFrontAxisItem::getLocalName() { return GetQualifiedNameLocalName(_QName); }

QString CyXMLUAFrontAxisItem::getPrefix() { return GetQualifiedNamePrefix(_QName); }
