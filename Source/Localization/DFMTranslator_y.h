#pragma once
// The walk over the texts of one form that decides which of them are
// translatable, offers each to a listener and keeps the listener's
// replacement. The same walk collects texts into a PO table or translates
// them, depending on the listener; the listener also gets every string of the
// string tables (Resources_y).
//
// Rules: a value is offered without its "&" marks (WithoutAccessKey), the form
// in which PO tables hold it; the access key comes back from the translation
// (WithAccessKeyOf). Of the form itself only the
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

// Access keys. A translation marks its own access key with one "&" before a
// letter or digit (a German menu needs other letters than the English one);
// the text it is looked up by has none.

// Text without any "&": the form in which a PO table holds it.
QString WithoutAccessKey(const QString &Text);
// True when Text marks an access key: an "&" before a character that is
// neither a blank nor another "&".
bool HasAccessKey(const QString &Text);
// The text that replaces Source, whose form without marks was translated as
// Translation: Source itself when it stayed untranslated (so its own access
// key stays); the translation with its access key where Source has one, and
// without any where Source has none (a window title shares its text with a
// menu entry).
QString WithAccessKeyOf(const QString &Source, const QString &Translation);
