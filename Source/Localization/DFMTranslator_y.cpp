#include "Localization/DFMTranslator_y.h"

#include <QStringList>

bool ExcludedFormProperty(const QString &ClassNames, const QString &PropertyName) {
    struct TyExclusion {
        const char *Class;
        const char *Property;
    };
    static const TyExclusion cExclusions[] = {
        {"TyDropDownView", "Items"}, {"TyModel", "XPath"},    {"TyModelD", "FileName"},
        {"TyView", "XPath"},         {"TyWebsite", "SubURL"},
    };
    const QString property = PropertyName.left(PropertyName.indexOf(u'['));
    const QStringList classes = ClassNames.split(u' ', Qt::SkipEmptyParts);
    for (const TyExclusion &e : cExclusions)
        if (property == QLatin1String(e.Property) && classes.contains(QLatin1String(e.Class)))
            return true;
    return false;
}

CyDFMTranslator::CyDFMTranslator(const TyFormTexts &FormTexts,
                                 const Ref<IyDFMTranslatorListener> &DFMTranslatorListener)
    : _FormTexts(FormTexts), _DFMTranslatorListener(DFMTranslatorListener) {}

void CyDFMTranslator::Scan() {
    for (TyFormText &t : _FormTexts) {
        const QString value = WithoutAccessKey(t.Value);
        QString newValue;
        bool replace = false;
        if (value.isEmpty()) {
            // Never offered: an empty MsgID would find the PO header.
        } else if (t.ObjectName.isEmpty()) {
            if (t.PropertyName == u"Caption")
                replace = _DFMTranslatorListener->TranslateDialogCaption(value, newValue);
        } else if (!ExcludedFormProperty(t.ClassNames, t.PropertyName)) {
            replace = _DFMTranslatorListener->TranslatePropertyValue(value, newValue);
        }
        if (replace)
            t.Value = WithAccessKeyOf(t.Value, newValue);
    }
}

QString WithoutAccessKey(const QString &Text) { return QString(Text).remove(u'&'); }

bool HasAccessKey(const QString &Text) {
    for (qsizetype i = Text.indexOf(u'&'); i >= 0 && i + 1 < Text.size(); i = Text.indexOf(u'&', i + 2)) {
        const QChar next = Text[i + 1];
        if (next != u'&' && !next.isSpace())
            return true;
    }
    return false;
}

QString WithAccessKeyOf(const QString &Source, const QString &Translation) {
    if (Translation == WithoutAccessKey(Source))
        return Source;
    return HasAccessKey(Source) ? Translation : WithoutAccessKey(Translation);
}
