/*
 * Builds the language preferences on the shared options dialog: the constructor sets name and
 * title, then has a base helper make one labelled combo box, kept in LanguagesCB.
 */
#include "Windows/Dialogs/LanguageOptionsDialog_y.h"

#include "Collections/ResourceStrings_y.h"

static const ResourceString SLanguageOptionsCaption("LanguageOptionsDialog_y", "Language Preferences");
static const ResourceString SLanguageOptionsLanguage("LanguageOptionsDialog_y", "Language:");

TyLanguageOptionsDialog::TyLanguageOptionsDialog(QWidget *Owner) : TxOptionsDialog(Owner) {
    setObjectName(QStringLiteral("LanguageOptionsDialog"));
    setWindowTitle(SLanguageOptionsCaption);
    LanguagesCB = NewLabelledComboBox("LanguagesCB", SLanguageOptionsLanguage, LanguageLabel);
}
