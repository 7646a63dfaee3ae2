// The hyperlinks ask the run-time completor registry which attribute values
// name files. The registry lives above these services; this binary puts a
// small stand-in in its place that knows the file-valued attributes the
// link cases use, and nothing else.
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLRuntimeCodeCompletors_y.h"
#include "XML/Filetype_y.h"
#include "XML/QualifiedName_y.h"
#include "XML/XMLFootprint_y.h"

#include <gtest/gtest.h>

namespace {

// Carries its whole answer in getRCCType. Find hands one out only for a file-valued attribute, so
// the type can be fixed, and Complete leaves its arguments untouched.
class CyFileAttributeStandIn : public CyObject, public virtual IyXMLRuntimeCodeCompletor {
public:
    void Complete(const Ref<IxXMLNode> &, const Ref<IxXMLNode> &, const Ref<IyXMLInputData> &,
                  Ref<IyXSLTElementDictionary> &) override {}
    TyXMLRuntimeCodeCompletorType getRCCType() override { return TyXMLRuntimeCodeCompletorType::rccFile; }
};

// Namespace and local names of the element and of its file-valued attribute.
const char16_t *const cLinkFileAttributes[][3] = {
    {u"http://relaxng.org/ns/structure/1.0", u"include", u"href"},
    {u"http://relaxng.org/ns/structure/1.0", u"externalRef", u"href"},
    {u"http://www.w3.org/2001/XInclude", u"include", u"href"},
    {u"http://www.w3.org/2001/XMLSchema", u"import", u"schemaLocation"},
    {u"http://www.w3.org/2001/XMLSchema", u"include", u"schemaLocation"},
    {u"http://www.w3.org/1999/XSL/Transform", u"import", u"href"},
    {u"http://www.w3.org/1999/XSL/Transform", u"include", u"href"},
};

class CyFileAttributesStandIn : public CyObject, public virtual IyXMLRuntimeCodeCompletors {
public:
    bool Complete(TxEditor *, const Ref<IxXMLNode> &, const Ref<IxXMLNode> &, Ref<IyXSLTElementDictionary> &,
                  QPoint &PopupLayoutOffset) override {
        // The reference parameter is set even though the answer is no, so an offset the caller
        // held before does not survive the call.
        PopupLayoutOffset = QPoint(0, 0);
        return false;
    }
    // Null means the attribute names no file. An element xi:include whose prefix is bound to the
    // XInclude namespace splits into "xi" and "include", and its href then matches a row of the
    // table.
    Ref<IyXMLRuntimeCodeCompletor> Find(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement,
                                        const Ref<IxXMLNode> &XMLAttribute) override {
        const TxXMLType type = XMLElement->getType_();
        // Processing instructions are decided by node type before any name is split, since they
        // have no namespace to look up.
        if (type == TxXMLType::xmlTypeXML_MODEL || type == TxXMLType::xmlTypeXML_STYLESHEET)
            return XMLAttribute->getName() == u"href" ? New<CyFileAttributeStandIn>() : nullptr;
        QString prefix, local;
        SplitQualifiedNameLoose(XMLElement->getName(), prefix, local);
        const Ref<IyFiletype> record = Editor->getFiletypeRecord();
        const Ref<IyXMLFootprint> footprint = record ? record->getAsXML() : nullptr;
        // Without a file type record or footprint the namespace stays empty. No row has an empty
        // one, so the search then ends in null.
        const QString ns = footprint ? footprint->getXMLPrefixMappings()->getNamespaceURIByPrefix(prefix) : QString();
        for (const auto &row : cLinkFileAttributes)
            if (ns == QStringView(row[0]) && local == QStringView(row[1]) && XMLAttribute->getName() == row[2])
                return New<CyFileAttributeStandIn>();
        return nullptr;
    }
};

class TyFileAttributesEnvironment : public testing::Environment {
public:
    void SetUp() override { SetXMLRuntimeCodeCompletors(New<CyFileAttributesStandIn>()); }
    void TearDown() override { SetXMLRuntimeCodeCompletors(nullptr); }
};

// Registration has to happen before the tests are run, hence the initializer of a namespace-scope
// constant. googletest takes ownership of the environment, so nothing here deletes it.
const testing::Environment *const FileAttributesEnvironment = testing::AddGlobalTestEnvironment(
    new TyFileAttributesEnvironment);

} // namespace
