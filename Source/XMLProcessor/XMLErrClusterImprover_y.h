#pragma once
// Moves every error of a cluster that lies in the edited document onto its
// token, through the process-wide improver table; errors of other documents
// are copied as they are. The input cluster is only read.

#include "Text/EditorDocument_xI.h"
#include "XMLProcessor/XMLErrCluster_y.h"

class IyXMLErrClusterImprover : public virtual IyObject {
public:
    // A new cluster with one list per input list, in order, each with an
    // empty description and the input list's errors (at most the 100 the
    // cluster's lists give) improved or as they were. Never null.
    virtual Ref<IyXMLErrCluster> Improve(const Ref<IxEditorDocument> &Editor,
                                         const Ref<IyXMLErrCluster> &XMLErrCluster) = 0;
};

class CyXMLErrClusterImprover : public CyObject, public virtual IyXMLErrClusterImprover {
public:
    Ref<IyXMLErrCluster> Improve(const Ref<IxEditorDocument> &Editor,
                                 const Ref<IyXMLErrCluster> &XMLErrCluster) override;
};

// The process-wide cluster improver, made on first use (UI thread only).
Ref<IyXMLErrClusterImprover> XMLErrClusterImprover();
