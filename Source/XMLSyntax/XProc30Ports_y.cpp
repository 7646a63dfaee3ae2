#include "XMLSyntax/XProc30Ports_y.h"

#include "Collections/Assert_y.h"
#include "IO/FileSystem_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLDOM_y.h"
#include "XML/XMLInputData_y.h"
#include "XMLProcessor/MS6XPathProcessor_y.h"

namespace {

// The site whose copy in the Frameworks folder holds the step libraries.
constexpr char16_t XProcSite[] = u"https://xproc.org/";

constexpr const char16_t *Libraries[] = {
    u"steps/library.xml",     u"step-file/library.xml",        u"step-mail/library.xml",
    u"step-os/library.xml",   u"step-paged-media/library.xml", u"step-rdf/library.xml",
    u"step-text/library.xml", u"step-validation/library.xml",
};

// An attribute's value, through the node services of the list's tree.
QString ItemValue(const Ref<IXMLDOMXPathList> &List, int32_t Index) {
    return List->getXMLDOM()->GetNodeValue(List->getItem(Index));
}

} // namespace

CyXProc30Ports::CyXProc30Ports(const Ref<IyXPathProcessor> &XPathProcessor)
    : _Empty(New<CyFastStringDictionary>()), _Map(New<CyFastObjectMap<IyFastStringDictionary>>()),
      _XMLPrefixMappings(New<CyXMLPrefixMappings>()), _XPathProcessor(XPathProcessor) {
    _XMLPrefixMappings->setNamespaceURIByPrefix(QStringLiteral("p"), QStringLiteral("http://www.w3.org/ns/xproc"));
    for (const char16_t *library : Libraries)
        AddLibrary(QString::fromUtf16(library));
}

void CyXProc30Ports::AddLibrary(const QString &URL) {
    const QString url = GetFrameworkURL(New<CyURL>(QString::fromUtf16(XProcSite) + URL));
    if (url.isEmpty() || !FileSystems()->FileExists(New<CyURL>(url)))
        return;
    Ref<IyXMLErrs> errs;
    Ref<IyXMLErr> err;
    const Ref<IXMLDOMXPathList> steps = _XPathProcessor->EvaluateFromXMLInputData(
        QStringLiteral("/p:library/p:declare-step"), New<CyXMLInputDataFromURL>(New<CyURL>(url)), _XMLPrefixMappings,
        errs, err);
    // A library that cannot be parsed gives no list.
    if (!steps)
        return;
    for (int32_t i = 0; i < steps->getLength(); ++i) {
        const Ref<IyDOMNode> step = steps->getItem(i);
        const Ref<IXMLDOMXPathList> id = _XPathProcessor->EvaluateFromXMLInputTree(QStringLiteral("@xml:id"), step,
                                                                                   _XMLPrefixMappings, err);
        // The shipped libraries name every step exactly once.
        yAssert(id && id->getLength() == 1, "XMLSyntax/XProc30Ports_y", __LINE__);
        const QString name = ItemValue(id, 0);
        const Ref<IXMLDOMXPathList> ports = _XPathProcessor->EvaluateFromXMLInputTree(QStringLiteral("p:output/@port"),
                                                                                      step, _XMLPrefixMappings, err);
        for (int32_t j = 0; ports && j < ports->getLength(); ++j) {
            if (!_Map->getIsMember(name))
                _Map->setValuesByID(name, New<CyFastStringDictionary>());
            _Map->getValuesByID(name)->Insert(ItemValue(ports, j));
        }
    }
}

Ref<IyFastStringDictionary> CyXProc30Ports::Find(const QString &StepName) {
    int32_t where;
    return _Map->Find(StepName, where) ? _Map->getValuesByIndex(where) : _Empty;
}

Ref<IyXProc30Ports> XProc30Ports() {
    static Ref<IyXProc30Ports> instance;
    if (!instance)
        instance = New<CyXProc30Ports>(New<CyMS6XPathProcessor>());
    return instance;
}
