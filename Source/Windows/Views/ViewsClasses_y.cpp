#include "Windows/Views/ViewsClasses_y.h"

#include "Controls/ClassRegistry_y.h"
#include "Windows/Views/QualityBar_xT.h"
#include "Windows/Views/SnippetsInspector_y.h"
#include "Windows/Views/XMLDOMNodeListBoxW_y.h"
#include "Windows/Views/XMLElementInspectorStack_y.h"
#include "Windows/Views/XMLElementInspector_y.h"
#include "Windows/Views/XMLEntitiesInspectorStack_y.h"
#include "Windows/Views/XMLEntitiesInspector_y.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "Windows/Views/XMLModelInspectorStack_y.h"
#include "Windows/Views/XMLModelInspector_y.h"
#include "Windows/Views/XMLOutlineStack_y.h"
#include "Windows/Views/XMLOutline_y.h"
#include "Windows/Views/XMLSmartOutlineStack_y.h"
#include "Windows/Views/XPathEvaluatorStack_y.h"

void RegisterViewsClasses() {
    RegisterClass<TxQualityBar>(QStringLiteral("TxQualityBar"));
    // The error tree's name stands for its widget; the name without "W" is
    // the interface its producers reach.
    RegisterClass<TyXMLErrorTreeViewW>(QStringLiteral("TyXMLErrorTreeView"));
    RegisterClass<TyXMLElementInspector>(QStringLiteral("TyXMLElementInspector"));
    RegisterClass<TyXMLElementInspectorStack>(QStringLiteral("TyXMLElementInspectorStack"));
    RegisterClass<TyXMLEntitiesInspector>(QStringLiteral("TyXMLEntitiesInspector"));
    RegisterClass<TyXMLEntitiesInspectorStack>(QStringLiteral("TyXMLEntitiesInspectorStack"));
    RegisterClass<TyXMLModelInspector>(QStringLiteral("TyXMLModelInspector"));
    RegisterClass<TyXMLModelInspectorStack>(QStringLiteral("TyXMLModelInspectorStack"));
    RegisterClass<TySnippetsInspector>(QStringLiteral("TySnippetsInspector"));
    RegisterClass<TyXMLOutline>(QStringLiteral("TyXMLOutline"));
    RegisterClass<TyXMLOutlineStack>(QStringLiteral("TyXMLOutlineStack"));
    RegisterClass<TyXMLSmartOutlineStack>(QStringLiteral("TyXMLSmartOutlineStack"));
    RegisterClass<TXMLDOMNodeListBoxW>(QStringLiteral("TXMLDOMNodeListBoxW"));
    RegisterClass<TyXPathEvaluatorStack>(QStringLiteral("TyXPathEvaluatorStack"));
}
