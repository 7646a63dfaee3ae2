#pragma once
// Clark names ("{" namespace URI "}" local name) and XPath 3.1 EQNames
// ("Q{" namespace URI "}" local name).

#include "XML/XMLPrefixMappings_y.h"

QString MakeClarkName(const QString &NamespaceURI, const QString &LocalName);
// The Clark name of an EQName or of a qualified name whose prefix is resolved
// through PrefixMappings (the default namespace only with UseDefaultNamespace).
// Every invalid name (bad syntax, unbound prefix) gives the empty text.
QString ToClarkName(const QString &Name, const Ref<IyXMLPrefixMappings> &PrefixMappings, bool UseDefaultNamespace);
// The text after the first "}", or the whole text without one.
QString GetClarkNameLocalName(const QString &ClarkName);
// The text from the second character up to the first "}", or empty without one.
QString GetClarkNameNamespaceURI(const QString &ClarkName);
