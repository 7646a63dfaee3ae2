#include "System/Documents_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/URL_y.h"
#include "System/Tarnwick_y.h"

namespace {
const ResourceString SCannotOpen("Documents_y", "Cannot open \"%s\".");
} // namespace

bool CyDocuments::OpenURL(const Ref<IyURL> &URL, QString &Error) {
    if (const auto &f = ApplicationFacadeTargets().FilesOpenURL)
        return f(URL, Error);
    Error = yString::Format(SCannotOpen, {URL ? URL->getToStr() : QString()});
    return false;
}

Ref<IyDocument> CyDocuments::getActive() { return New<CyDocument>(); }
