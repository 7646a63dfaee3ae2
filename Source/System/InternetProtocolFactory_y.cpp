/*
 * Registers one class factory under a fixed class identifier, at most once per process, and lets
 * start-up demand it.
 */
#include "System/InternetProtocolFactory_y.h"

#include <atomic>

const QUuid CLSID_InternetProtocol(QStringLiteral("{E080A737-ACD1-4BFB-BC7A-46E6E31CE866}"));
const QString InternetProtocolClassName = QStringLiteral("InternetProtocol");

namespace {
std::atomic<bool> gPublished{false};
} // namespace

void PublishInternetProtocolClass(const TyCreateObject &Create) {
    // exchange returns the old value, so of several threads calling at once only one sees false
    // and registers.
    if (gPublished.exchange(true))
        return;
    ComRedirector()->RegisterClassObject(CLSID_InternetProtocol,
                                         New<CyClassFactory>(InternetProtocolClassName, Create));
}

void RequireInternetProtocolClassObject() { RequireClassObject(CLSID_InternetProtocol); }
