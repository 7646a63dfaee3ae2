/*
 * Fills the completion popup with values for the attribute being edited. Each Complete first
 * replaces the caller's dictionary with a fresh one, then gathers candidates from the encodings,
 * the document's prefix mappings or the stylesheet analysis, and passes them through
 * AddRuntimeValue, which filters by the typed text and appends to the shared popup. Only the XSLT
 * name completors put records into the dictionary; for the others it stays empty and the popup
 * rows are the whole result.
 */
#include "Windows/Completion/XMLRuntimeCodeCompletor_y.h"

#include "Coloring/XMLColoring_y.h"
#include "IO/Encoding_y.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLFootprint_y.h"
#include "XMLProcessor/XSLTExpert_y.h"

namespace {

Ref<IyXSLTElementDictionary> NewRuntimeDictionary() { return New<CyFastObjectDictionary<IyXSLTElement>>(); }

// Null when the data, its file type or its XML footprint is absent, so callers must test the
// result before looping over it.
Ref<IyXMLPrefixMappings> RuntimePrefixMappingsOf(const Ref<IyXMLInputData> &XMLInputData) {
    const Ref<IyFiletype> filetype = XMLInputData ? XMLInputData->getFiletype() : nullptr;
    const Ref<IyXMLFootprint> footprint = filetype ? filetype->getAsXML() : nullptr;
    return footprint ? footprint->getXMLPrefixMappings() : nullptr;
}

// "xml" and "xmlns" are bound by definition, never declared: no attribute
// names them as a declared prefix or namespace.
bool IsReservedPrefix(const QString &Prefix) { return Prefix == u"xml" || Prefix == u"xmlns"; }

} // namespace

// XMLAttribute must not be null, since its value is read for the test. An attribute still empty
// matches every non-empty value, while "ut" lets "UTF-8" through and stops "ISO-8859-1".
void AddRuntimeValue(const Ref<IxXMLNode> &XMLAttribute, const QString &Value, const QString &Annotation) {
    if (Value.isEmpty() || !Value.startsWith(XMLAttribute->getValue(), Qt::CaseInsensitive))
        return;
    AddPopupItem(Value, XMLColoring()->getStartTagAttributeValue(), TyPopupUse::usageNormal, Annotation);
}

// A null dictionary adds nothing. The annotation travels with the name into the popup row but
// takes no part in the filter.
void AddRuntimeXSLTElements(const Ref<IxXMLNode> &XMLAttribute, const Ref<IyXSLTElementDictionary> &XSLTElements) {
    if (!XSLTElements)
        return;
    for (int32_t i = 0; i < XSLTElements->getCount(); ++i) {
        const Ref<IyXSLTElement> record = XSLTElements->getItems(i);
        AddRuntimeValue(XMLAttribute, record->getName(), record->getAnnotation());
    }
}

// Empties the whole popup list, including rows that other completors have added.
void ClearRuntimePopupItems() { GetPopup()->getPopupItems()->Clear(); }

void CyXMLRuntimeCodeCompletorEncoding::Complete(const Ref<IxXMLNode> &, const Ref<IxXMLNode> &XMLAttribute,
                                                 const Ref<IyXMLInputData> &,
                                                 Ref<IyXSLTElementDictionary> &XSLTElements) {
    XSLTElements = NewRuntimeDictionary();
    const Ref<IyEncodings> encodings = Encodings();
    for (int32_t i = 0; i < encodings->getCount(); ++i)
        AddRuntimeValue(XMLAttribute, encodings->getEncodings(i)->getName(), QString());
}

void CyXMLRuntimeCodeCompletorXMLNamespacePrefix::Complete(const Ref<IxXMLNode> &, const Ref<IxXMLNode> &XMLAttribute,
                                                           const Ref<IyXMLInputData> &XMLInputData,
                                                           Ref<IyXSLTElementDictionary> &XSLTElements) {
    // Assigned before the mappings are looked up, so the caller gets an empty dictionary, not its
    // old one, even when the document has no mappings.
    XSLTElements = NewRuntimeDictionary();
    // The footprint's mappings only: a prefix declared on an inner element
    // is not the document's.
    if (const Ref<IyXMLPrefixMappings> mappings = RuntimePrefixMappingsOf(XMLInputData))
        for (int32_t i = 0; i < mappings->getCount(); ++i)
            if (!IsReservedPrefix(mappings->getPrefixes(i)))
                AddRuntimeValue(XMLAttribute, mappings->getPrefixes(i), QString());
}

void CyXMLRuntimeCodeCompletorXMLNamespaceURI::Complete(const Ref<IxXMLNode> &, const Ref<IxXMLNode> &XMLAttribute,
                                                        const Ref<IyXMLInputData> &XMLInputData,
                                                        Ref<IyXSLTElementDictionary> &XSLTElements) {
    XSLTElements = NewRuntimeDictionary();
    const Ref<IyFiletype> filetype = XMLInputData ? XMLInputData->getFiletype() : nullptr;
    if (!filetype)
        return;
    // A schema imports other namespaces, never its own.
    QString excluded;
    if (!_UseTargetNamespace && filetype->getID() == TyFiletypeID::idXML &&
        filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXMLSchema)
        if (const Ref<IyXMLFootprint> footprint = filetype->getAsXML())
            if (const Ref<IyXMLFootprintAsXMLSchema> schema = footprint->getAsXMLSchema())
                excluded = schema->getTargetNamespaceURI();
    if (const Ref<IyXMLPrefixMappings> mappings = RuntimePrefixMappingsOf(XMLInputData))
        for (int32_t i = 0; i < mappings->getCount(); ++i) {
            const QString uri = mappings->getNamespaceURIs(i);
            // The reserved test goes by prefix, not by URI. In a schema with target namespace
            // "urn:a" that also declares "urn:b", only "urn:b" passes when the target namespace is
            // excluded.
            if (!IsReservedPrefix(mappings->getPrefixes(i)) && (excluded.isEmpty() || uri != excluded))
                AddRuntimeValue(XMLAttribute, uri, QString());
        }
}

// The shared course of the XSLT name completors: the subclass's Collect fills the dictionary, then
// the matching names go to the popup. The dictionary keeps every collected record, also those the
// typed text filters out of the popup.
void CyXMLRuntimeCodeCompletorXSLTName::Complete(const Ref<IxXMLNode> &, const Ref<IxXMLNode> &XMLAttribute,
                                                 const Ref<IyXMLInputData> &XMLInputData,
                                                 Ref<IyXSLTElementDictionary> &XSLTElements) {
    XSLTElements = NewRuntimeDictionary();
    const Ref<IyFiletype> filetype = XMLInputData ? XMLInputData->getFiletype() : nullptr;
    // The analysis starts from a URL, so a document without one offers no names and leaves the
    // dictionary empty.
    if (!filetype || !filetype->getURL())
        return;
    Collect(filetype->getURL(), XSLTElements);
    AddRuntimeXSLTElements(XMLAttribute, XSLTElements);
}

// Defines Collect for one subclass; only the CyXSLTExpert operation differs. The expert is created
// for each call, so the completor itself holds no analysis between requests.
#define TW_XSLT_NAME_COLLECT(Name, Operation)                                                                          \
    void CyXMLRuntimeCodeCompletor##Name::Collect(const Ref<IyURL> &URL,                                               \
                                                  const Ref<IyXSLTElementDictionary> &XSLTElements) {                  \
        New<CyXSLTExpert>()->Operation(URL, -1, -1, XSLTElements);                                                     \
    }
// This list must match the classes the header declares with its own macro: a class declared there
// without an entry here has a Collect that is declared but never defined, and the program does not
// link.
TW_XSLT_NAME_COLLECT(XSLTAccumulatorName, CollectAccumulatorQNames)
TW_XSLT_NAME_COLLECT(XSLTAttributeSetName, CollectAttributeSetQNames)
TW_XSLT_NAME_COLLECT(XSLTCharacterMapName, CollectCharacterMapQNames)
TW_XSLT_NAME_COLLECT(XSLTOutputName, CollectOutputQNames)
TW_XSLT_NAME_COLLECT(XSLTTemplateMode, CollectTemplateQModes)
TW_XSLT_NAME_COLLECT(XSLTTemplateName, CollectTemplateQNames)
#undef TW_XSLT_NAME_COLLECT
