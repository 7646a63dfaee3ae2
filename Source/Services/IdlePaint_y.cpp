#include "Services/IdlePaint_y.h"

#include <QCoreApplication>
#include <QEvent>

void PaintPendingUpdatesBeforeIdleWork() {
    // Only the paint requests: other posted events keep their turn. Several
    // keys queued together were all handled before this, so they still make
    // one paint.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}
