#include "System/Documents_y.h"

#include "IO/URL_y.h"
#include "System/Tarnwick_y.h"

bool CyDocuments::OpenURL(const Ref<IyURL> &URL, QString &Error) {
    const QString text = URL ? URL->getToStr() : QString();
    if (const auto &f = ApplicationFacadeTargets().FilesOpenURL)
        return f(text, Error);
    Error = yString::Format(QStringLiteral("Cannot open \"%s\"."), {text});
    return false;
}

Ref<IyDocument> CyDocuments::getActive() { return New<CyDocument>(); }
