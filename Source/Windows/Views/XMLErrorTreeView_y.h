#pragma once
// The error tree of a result window as its producers reach it: it shows the
// errors of a run and marks them in their editors. No window offers one yet;
// producers take none and make the editor's markers themselves.

#include "XMLProcessor/XMLErrCluster_y.h"

class TyXMLErrorTreeView {
public:
    virtual ~TyXMLErrorTreeView() = default;
    // Shows the errors in place of the previous ones; with
    // JumpToFirstErrorGranted the first one is selected and shown.
    virtual void Open(const Ref<IyXMLErrCluster> &XMLErrCluster, bool JumpToFirstErrorGranted) = 0;
    virtual void Open(const Ref<IyXMLErrs> &XMLErrs, bool JumpToFirstErrorGranted) = 0;
    // Empties the tree.
    virtual void Close() = 0;
};
