/*
 * Lets a component pause synchronising and reach its model's node: calls to pause are counted, so
 * after two begins only the second end synchronises, and a model that is unset or already deleted
 * yields an empty view instead of null.
 */
#include "Windows/ModelView/ModelM_y.h"

#include "Collections/Assert_y.h"

void TyModelM::EndNoSynchronize() {
    yAssert(_NoSynchronize > 0, "ModelM_y", __LINE__);
    if (--_NoSynchronize == 0)
        Synchronize(true);
}

void TyModelM::Synchronize(bool) {}

namespace {

// No model: no data.
class CyNilModelViewNode : public CyObject, public virtual IyModelViewNode {
public:
    Ref<IyStringList> getAsList() override { return New<CyNilStringList>(); }
    Ref<IyStringObject> getAsObject(const QString &) override { return New<CyNilStringObject>(); }
};

} // namespace

Ref<IyModelViewNode> TyModelM::GetAsMV() {
    if (!_Model)
        return New<CyNilModelViewNode>();
    return _Model->GetAsMV(_XPath);
}
