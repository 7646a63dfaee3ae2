#pragma once
// A catalogue that gives every resource string other words, and other words
// for each context that declares it: under it a test shows that no behaviour
// hangs on the words of a message.

#include "Collections/ResourceStrings_y.h"

#include <QString>

namespace testsupport {

inline QString PseudoTranslation(const QString &Context, const QString &BuiltIn) {
    return QStringLiteral("[%1] ").arg(Context) + BuiltIn;
}

// Installed for the life of the object; no catalogue afterwards.
class TyPseudoCatalogue {
public:
    TyPseudoCatalogue() { SetResourceStringLookup(&PseudoTranslation); }
    ~TyPseudoCatalogue() { SetResourceStringLookup(nullptr); }
    TyPseudoCatalogue(const TyPseudoCatalogue &) = delete;
    TyPseudoCatalogue &operator=(const TyPseudoCatalogue &) = delete;
};

} // namespace testsupport
