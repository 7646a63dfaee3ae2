/*
 * Gathers error lists in the order they are added. A single error first becomes a one-error list
 * with its description, then takes the same capped path.
 */
#include "XMLProcessor/XMLErrCluster_y.h"

CyXMLErrCluster::CyXMLErrCluster() : _XMLErrCluster(New<CyFastObjectList<IyXMLErrs>>()) {}

CyXMLErrCluster::CyXMLErrCluster(const Ref<IyXMLErrs> &XMLErrs) : CyXMLErrCluster() { Add(XMLErrs); }

void CyXMLErrCluster::Add(const QString &Description, const Ref<IyXMLErr> &XMLErr) {
    const Ref<IyXMLErrs> list = New<CyXMLErrs>(XMLErr);
    list->setDescription(Description);
    Add(list);
}

void CyXMLErrCluster::Add(const Ref<IyXMLErrs> &XMLErrs) {
    _XMLErrCluster->InsertAtEnd(New<CyXMLErrsMaxCount>(XMLErrs));
}
