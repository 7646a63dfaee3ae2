#pragma once
// The walk over the texts of one form that decides which of them are
// translatable, offers each to a listener and keeps the listener's
// replacement. The same walk collects texts into a PO table or translates
// them, depending on the listener; the listener also gets every string of the
// string tables (Resources_y).
//
// Rules: every "&" is removed from a value before it is offered (accelerator
// marks are neither translated nor kept). Of the form itself only the
// "Caption" counts (TranslateDialogCaption). Of the objects inside the form
// every text counts (TranslatePropertyValue) except empty ones and the
// properties that hold program data, not prose (ExcludedFormProperty).

#include "Collections/Quintle_y.h"
#include "Localization/FormTexts_y.h"

class IyDFMTranslatorListener : public virtual IyObject {
public:
    // Each returns true when the text is to be replaced by the out-argument.
    virtual bool TranslateDialogCaption(const QString &OldDialogCaption, QString &NewDialogCaption) = 0;
    virtual bool TranslateResource(const QString &OldResource, QString &NewResource) = 0;
    virtual bool TranslatePropertyValue(const QString &OldPropertyValue, QString &NewPropertyValue) = 0;
};

class IyDFMTranslator : public virtual IyObject {
public:
    virtual void Scan() = 0;
    // The form's texts, with the values the listener replaced.
    virtual TyFormTexts getFormTexts() = 0;
};

class CyDFMTranslator : public CyObject, public virtual IyDFMTranslator {
public:
    CyDFMTranslator(const TyFormTexts &FormTexts, const Ref<IyDFMTranslatorListener> &DFMTranslatorListener);
    void Scan() override;
    TyFormTexts getFormTexts() override { return _FormTexts; }

private:
    TyFormTexts _FormTexts;
    Ref<IyDFMTranslatorListener> _DFMTranslatorListener;
};

// True for a property that is never translated: the pair of a class (or a
// class derived from it; ClassNames lists the class and its ancestors) and a
// property name (an "Items[i]" counts as "Items").
bool ExcludedFormProperty(const QString &ClassNames, const QString &PropertyName);
