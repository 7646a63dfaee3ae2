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
        const QString value = QString(t.Value).remove(u'&');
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
            t.Value = newValue;
    }
}
