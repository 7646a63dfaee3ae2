#include "Workbench/ImageListManager_y.h"

namespace {

class CyImageListManager : public CyObject, public virtual IyImageListManager {
public:
    void Start() override {}
};

} // namespace

Ref<IyImageListManager> ImageListManager() {
    static const Ref<IyImageListManager> manager = New<CyImageListManager>();
    return manager;
}
