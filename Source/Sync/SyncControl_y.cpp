/*
 * Gives the out-of-line bodies of the snapshot-or-error holder and of the control that stands in
 * for an absent participant. That control answers a query in one of two ways: null where having
 * nothing is a valid answer, an exception where the question itself is an internal error.
 */
#include "Sync/SyncControl_y.h"

#include "Windows/Views/XMLElementWithAttributes_y.h"
#include "XML/Filetype_y.h"
#include "XML/Location_y.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"
#include "XMLSyntax/XMLSyntax_y.h"
#include "json/JSONAddress_y.h"

// XMLInputData must not be null: it is stored unchecked, and with the error left empty the object
// would carry neither.
CyXMLInputDataOrError::CyXMLInputDataOrError(const Ref<IyXMLInputData> &XMLInputData) : _XMLInputData(XMLInputData) {}

// The input data stays null, so callers test for that before using it.
CyXMLInputDataOrError::CyXMLInputDataOrError(const QString &Error) : _Error(Error) {}

Ref<IyXMLInputData> CyXMLInputDataOrError::getXMLInputData() { return _XMLInputData; }

// --- CySyncControlNIL -------------------------------------------------------------

void CySyncControlNIL::SelectCurrentElement() { throw CyShouldNeverHappenException(); }
Ref<IyFiletype> CySyncControlNIL::getFiletype() { return nullptr; }
Ref<IyXMLPrefixMappings> CySyncControlNIL::getPrefixMappings() { return nullptr; }
Ref<IyXMLPrefixMappings> CySyncControlNIL::getPrefixMappingsWithPrefixDefaultNamespace(const QString &, bool) {
    return nullptr;
}
Ref<IyXMLElementWithAttributes> CySyncControlNIL::getXMLElementWithAttributes() { return nullptr; }
// Throws instead of answering null as the XML address getters do, so a caller must rule out this
// control first.
Ref<IyJSONAddress> CySyncControlNIL::getJSONAddress() { throw CyShouldNeverHappenException(); }
QString CySyncControlNIL::getJSONRoute() { throw CyShouldNeverHappenException(); }
Ref<IyXMLAddress> CySyncControlNIL::getXMLAddressWithoutText() { return nullptr; }
Ref<IyXMLAddress> CySyncControlNIL::getXMLAddressWithText() { return nullptr; }
Ref<IyXMLMoodyLocationNoText> CySyncControlNIL::getXMLMoodyLocationNoText() { return nullptr; }
Ref<IyXMLMoodyPint> CySyncControlNIL::getXMLMoodyPint() { return nullptr; }
Ref<IxXMLNode> CySyncControlNIL::getXMLNode(Ref<IxXMLNode> &XMLRoot) {
    // Cleared too, so that a root left in the caller's variable is not taken for this control's
    // tree.
    XMLRoot = nullptr;
    return nullptr;
}
// Opening or selecting syntax on this control is silently ignored; only asking it for syntax
// throws.
Ref<IyXMLSyntax> CySyncControlNIL::getXMLSyntaxOfRootElement() { throw CyShouldNeverHappenException(); }
Ref<IyElement> CySyncControlNIL::getXMLSyntaxElement() { throw CyShouldNeverHappenException(); }
