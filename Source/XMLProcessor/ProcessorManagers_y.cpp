/*
 * Decides which processors the program offers for each XML technology and hands out one shared
 * manager per technology. Each constructor fills the list its manager inherits, and the accessors
 * at the end build a manager on its first request. Nothing is therefore created at program start,
 * and a processor is made together with its manager.
 */
#include "XMLProcessor/ProcessorManagers_y.h"

#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/JavaXSLTProcessor_y.h"
#include "XMLProcessor/MS6XMLProcessor_y.h"
#include "XMLProcessor/MS6XPathProcessor_y.h"
#include "XMLProcessor/MS6XSLTProcessor_y.h"
#include "XMLProcessor/SchematronProcessor_y.h"
#include "XMLProcessor/XProcProcessor_y.h"

// This manager and the next have one processor each, and differ only in the RELAX NG syntax,
// compact or XML, that their Jing processor is made for.
CyJingRelaxelaxNCProcessorManager::CyJingRelaxelaxNCProcessorManager() {
    _XMLProcessors.Add(New<CyJingRelaxNC2018XMLProcessor>());
}

CyJingRelaxelaxNGProcessorManager::CyJingRelaxelaxNGProcessorManager() {
    _XMLProcessors.Add(New<CyJingRelaxNG2018XMLProcessor>());
}

CyXMLProcessorManager::CyXMLProcessorManager() {
    _XMLProcessors.Add(New<CyMS6XMLProcessor>());
    _XMLProcessors.Add(New<CyXerces2XMLProcessor>());
}

// Holds the same processor classes as the manager above, but instances of its own, so nothing set
// on one manager's processors shows in the other's.
CyXMLSchemaProcessorManager::CyXMLSchemaProcessorManager() {
    _XMLProcessors.Add(New<CyMS6XMLProcessor>());
    _XMLProcessors.Add(New<CyXerces2XMLProcessor>());
}

CySchematronProcessorManager::CySchematronProcessorManager() {
    _SchematronProcessors.Add(New<CyISOSchematronProcessor>());
    _SchematronProcessors.Add(New<CySchXSLT2SchematronProcessor>());
}

// The JSON processor is optional. Without an installed one the list stays empty, so callers can't
// count on a first entry. As the manager is built once, a processor installed after the first
// request is not picked up.
CyJSONProcessorManager::CyJSONProcessorManager() {
    if (const Ref<IyJSONProcessor> processor = InstalledJSONProcessor())
        _JSONProcessors.Add(processor);
}

// The only XPath version with two processors: MSXML first, then Saxon. The string given to the
// Saxon processor sets the XPath version, and is all that tells its instances in the three XPath
// managers apart.
CyXPath10ProcessorManager::CyXPath10ProcessorManager() {
    _XPathProcessors.Add(New<CyMS6XPathProcessor>());
    _XPathProcessors.Add(New<CySaxonHE12XPathProcessor>(QStringLiteral("1.0")));
}

CyXPath20ProcessorManager::CyXPath20ProcessorManager() {
    _XPathProcessors.Add(New<CySaxonHE12XPathProcessor>(QStringLiteral("2.0")));
}

CyXPath31ProcessorManager::CyXPath31ProcessorManager() {
    _XPathProcessors.Add(New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1")));
}

CyXProcProcessorManager::CyXProcProcessorManager() { _XProcProcessors.Add(New<CyXProcProcessor>()); }

// MSXML handles XSLT 1.0 only, so it is absent from the two managers below. The Saxon class is the
// same in all three and takes no version here, unlike its XPath counterpart.
CyXSLT10ProcessorManager::CyXSLT10ProcessorManager() {
    _XSLTProcessors.Add(New<CyMS6XSLTProcessor>());
    _XSLTProcessors.Add(New<CySaxonHE12XSLTProcessor>());
}

CyXSLT20ProcessorManager::CyXSLT20ProcessorManager() { _XSLTProcessors.Add(New<CySaxonHE12XSLTProcessor>()); }

CyXSLT30ProcessorManager::CyXSLT30ProcessorManager() { _XSLTProcessors.Add(New<CySaxonHE12XSLTProcessor>()); }

// A function-local static is made once even when first calls race, and a
// constructor that raises leaves it unmade for the next call. It is never
// destroyed: its Java processors must not outlive the VM's release at exit,
// whose order against static destruction is not ours to choose.
#define TW_MANAGER_ACCESSOR(Accessor, Interface, Class)                                                                \
    Ref<Interface> Accessor() {                                                                                        \
        static const Ref<Interface> *const manager = new Ref<Interface>(New<Class>());                                 \
        return *manager;                                                                                               \
    }

// Each line defines one accessor function. It returns a copy of the stored reference, so a caller
// may release its own without ending the shared manager. A new manager needs its line here as well
// as its constructor above.
TW_MANAGER_ACCESSOR(SchematronProcessorManager, IySchematronProcessorManager, CySchematronProcessorManager)
TW_MANAGER_ACCESSOR(JingRelaxelaxNCProcessorManager, IyXMLProcessorManager, CyJingRelaxelaxNCProcessorManager)
TW_MANAGER_ACCESSOR(JingRelaxelaxNGProcessorManager, IyXMLProcessorManager, CyJingRelaxelaxNGProcessorManager)
TW_MANAGER_ACCESSOR(XMLProcessorManager, IyXMLProcessorManager, CyXMLProcessorManager)
TW_MANAGER_ACCESSOR(XMLSchemaProcessorManager, IyXMLProcessorManager, CyXMLSchemaProcessorManager)
TW_MANAGER_ACCESSOR(JSONProcessorManager, IyJSONProcessorManager, CyJSONProcessorManager)
TW_MANAGER_ACCESSOR(XPath10ProcessorManager, IyXPathProcessorManager, CyXPath10ProcessorManager)
TW_MANAGER_ACCESSOR(XPath20ProcessorManager, IyXPathProcessorManager, CyXPath20ProcessorManager)
TW_MANAGER_ACCESSOR(XPath31ProcessorManager, IyXPathProcessorManager, CyXPath31ProcessorManager)
TW_MANAGER_ACCESSOR(XProcProcessorManager, IyXProcProcessorManager, CyXProcProcessorManager)
TW_MANAGER_ACCESSOR(XSLT10ProcessorManager, IyXSLTProcessorManager, CyXSLT10ProcessorManager)
TW_MANAGER_ACCESSOR(XSLT20ProcessorManager, IyXSLTProcessorManager, CyXSLT20ProcessorManager)
TW_MANAGER_ACCESSOR(XSLT30ProcessorManager, IyXSLTProcessorManager, CyXSLT30ProcessorManager)
