#include "XML/QualifiedName_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

static const ResourceString SIllegalQualifiedName("QualifiedName_y", "Illegal qualified name \"%s\".");

QString MakeQualifiedName(const QString &Prefix, const QString &LocalName) {
    return Prefix.isEmpty() ? LocalName : Prefix + QLatin1Char(':') + LocalName;
}

void SplitQualifiedName(const QString &QName, QString &Prefix, QString &LocalName) {
    const qsizetype colon = QName.indexOf(u':');
    if (colon < 0) {
        Prefix.clear();
        LocalName = QName;
        return;
    }
    if (QName.indexOf(u':', colon + 1) >= 0)
        throw QuintleException(SIllegalQualifiedName.get(), {QName});
    Prefix = QName.left(colon);
    LocalName = QName.mid(colon + 1);
}

void SplitQualifiedNameLoose(const QString &QName, QString &Prefix, QString &LocalName) {
    const qsizetype colon = QName.indexOf(u':');
    if (colon >= 0 && QName.indexOf(u':', colon + 1) < 0) {
        Prefix = QName.left(colon);
        LocalName = QName.mid(colon + 1);
    } else {
        Prefix.clear();
        LocalName = QName;
    }
}

QString GetQualifiedNamePrefix(const QString &QName) {
    QString prefix, localName;
    SplitQualifiedName(QName, prefix, localName);
    return prefix;
}

QString GetQualifiedNameLocalName(const QString &QName) {
    QString prefix, localName;
    SplitQualifiedName(QName, prefix, localName);
    return localName;
}
