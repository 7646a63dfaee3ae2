#include "XMLProcessor/XMLErrImprovers_y.h"

namespace {

class CyXMLErrImprovers : public CyObject, public virtual IyXMLErrImprovers {
public:
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &, const Ref<IyXMLErr> &XMLErr) override {
        return XMLErr;
    }
};

} // namespace

Ref<IyXMLErrImprovers> XMLErrImprovers() {
    static const Ref<IyXMLErrImprovers> table = New<CyXMLErrImprovers>();
    return table;
}
