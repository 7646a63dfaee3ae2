#include "Collections/Log_y.h"

#include <mutex>

namespace {

// The state a real log sink would use: its lock and its target. Set up at
// module initialisation, released at finalisation.
struct TyLogModule {
    TyLogModule() { Log::Open(); }
    ~TyLogModule() {
        Log::Close();
        Target.clear();
    }
    std::mutex Lock;
    QString Target;
} gLogModule;

} // namespace
