/*
 * Hands every caller the same tracer, constructed once even under concurrent first calls.
 */
#include "Collections/Tracer18_y.h"

Ref<IyTracer18> Tracer18() {
    static const Ref<IyTracer18> tracer = New<CyTracer18>();
    return tracer;
}
