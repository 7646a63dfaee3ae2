#include "XMLProcessor/XSLTStylesheetCollector_y.h"

#include "XML/Redirector_y.h"

void CyXSLTStylesheetCollector::Collect(const Ref<IyURL> &URL) { Collect(URL, 0, New<CyURLs>()); }

void CyXSLTStylesheetCollector::Collect(const Ref<IyURL> &URL, const Ref<IyURLs> &URLs) { Collect(URL, 0, URLs); }

void CyXSLTStylesheetCollector::Collect(const Ref<IyURL> &URL, int32_t Depth, const Ref<IyURLs> &URLs) {
    if (!URL)
        return;
    Ref<IyFiletype> filetype;
    try {
        filetype = Redirector()->OpenAsFiletype(URL);
    } catch (const std::exception &) {
        // A missing or unreadable module ends its own branch only; the
        // stylesheet that names it reports that when it is processed.
        return;
    }
    if (!filetype || filetype->getID() != TyFiletypeID::idXML ||
        filetype->getIDNamespace() != TyFiletypeIDNamespace::idnXSLTStylesheet)
        return;
    const Ref<IyURL> url = filetype->getURL();
    if (URLs->Find(url))
        return;
    URLs->Insert(url);
    const Ref<IyXMLFootprintAsXSLTStylesheet> footprint = filetype->getAsXML()->getAsXSLTStylesheet();
    _Listener->Collect(url, Depth, footprint);
    for (const Ref<IyFastStringDictionary> &hrefs : {footprint->getImportHRefs(), footprint->getIncludeHRefs()}) {
        const int32_t count = hrefs ? hrefs->getCount() : 0;
        for (int32_t i = 0; i < count; ++i)
            Collect(New<CyURL>(hrefs->getValues(i)), Depth + 1, URLs);
    }
}

CyXSLTStylesheetCollectorURLListener::CyXSLTStylesheetCollectorURLListener(const Ref<IyURL> &URL, int32_t &Depth)
    : _URL(URL), _DepthP(&Depth) {
    Depth = -1;
}

void CyXSLTStylesheetCollectorURLListener::Collect(const Ref<IyURL> &URL, int32_t Depth,
                                                   const Ref<IyXMLFootprintAsXSLTStylesheet> &) {
    if (URL->IsSameAsObject(_URL))
        *_DepthP = Depth;
}

CyXSLTStylesheetCollectorNamesListener::CyXSLTStylesheetCollectorNamesListener(
    const Ref<IyXSLTElementDictionary> &XSLTElements, TyXSLTExpertInFileKind Kind)
    : _XSLTElements(XSLTElements), _XSLTExpertInFile(New<CyXSLTExpertInFile>()), _Kind(Kind) {}

void CyXSLTStylesheetCollectorNamesListener::Collect(const Ref<IyURL> &URL, int32_t,
                                                     const Ref<IyXMLFootprintAsXSLTStylesheet> &) {
    IyXSLTExpertInFile &expert = *_XSLTExpertInFile;
    using K = TyXSLTExpertInFileKind;
    switch (_Kind) {
    case K::Accumulator:
        expert.CollectAccumulatorClarkNames(URL, _XSLTElements);
        break;
    case K::AttributeSet:
        expert.CollectAttributeSetClarkNames(URL, _XSLTElements);
        break;
    case K::CharacterMap:
        expert.CollectCharacterMapClarkNames(URL, _XSLTElements);
        break;
    case K::Function:
        expert.CollectFunctionClarkNames(URL, _XSLTElements);
        break;
    case K::FunctionMustBeStatic:
        expert.CollectFunctionMustBeStaticClarkNames(URL, _XSLTElements);
        break;
    case K::ImportHRef:
        expert.CollectImportHRefs(URL, _XSLTElements);
        break;
    case K::ImportSchemaSchemaLocation:
        expert.CollectImportSchemaSchemaLocations(URL, _XSLTElements);
        break;
    case K::IncludeHRef:
        expert.CollectIncludeHRefs(URL, _XSLTElements);
        break;
    case K::Output:
        expert.CollectOutputClarkNames(URL, _XSLTElements);
        break;
    case K::Parameter:
        expert.CollectParameterClarkNames(URL, _XSLTElements);
        break;
    case K::TemplateMode:
        expert.CollectTemplateClarkModes(URL, _XSLTElements);
        break;
    case K::TemplateName:
        expert.CollectTemplateClarkNames(URL, _XSLTElements);
        break;
    case K::Variable:
        expert.CollectVariableClarkNames(URL, _XSLTElements);
        break;
    case K::VariableMustBeStatic:
        expert.CollectVariableMustBeStaticClarkNames(URL, _XSLTElements);
        break;
    }
}
