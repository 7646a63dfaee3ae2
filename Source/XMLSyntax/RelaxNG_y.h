#pragma once
// Loads a RELAX NG schema in XML syntax as one DOM tree: every externalRef and
// include replaced by what it names, and the naming rules made explicit on
// every name (a name child with an ns attribute for each element and attribute
// pattern, datatypeLibrary on every data and value, defines and starts of one
// name combined, divs removed). Not the full simplification of RELAX NG: the
// grammar visitors handle the rest while they walk.
//
// The returned tree's document selects with the prefixes "relaxng" (the
// structure namespace) and "a" (the annotations namespace).

#include "Collections/Fast/FastAssoc_y.h"
#include "Collections/Fast/FastDictionary_y.h"
#include "DOM/MSXML/DOM.h"

enum class TyRelaxNGSchemaSource : uint8_t { rsSchema, rsExternalRef, rsInclude };

extern const QString cRelaxNGNamespace;            // "http://relaxng.org/ns/structure/1.0"
extern const QString cRelaxNGAnnotationsNamespace; // "http://relaxng.org/ns/compatibility/annotations/1.0"

// True for an element of the structure namespace with that local name,
// whatever prefix the file wrote.
bool IsRelaxNGElement(const Ref<IyDOMNode> &Node, const QString &LocalName);

// The value of an element's attribute; a null text when the node is no
// element or has no such attribute.
QString GetRelaxNGAttribute(const Ref<IyDOMNode> &Node, const QString &Name);

// URL is the base URL, the first of SchemaURLs and the URL of messages; the
// stream is read by the loader. Referenced documents come through the
// redirector. Failures raise QuintleException.
Ref<IyDOMElement> LoadSimplifiedRelaxNGSchema(const QString &URL, const Ref<IyInputStream> &InputStream,
                                              Ref<IyFastStringDictionary> &SchemaURLs,
                                              Ref<IyFastStringAssoc> &NamespacePrefixes);
