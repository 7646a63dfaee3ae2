#pragma once
// The program's form registry. Forms are built in code; each form declares
// its translatable texts (captions, hints, items, other text properties) once,
// at namespace scope, under a stable identity: the form's name, and per text
// the object's name inside the form (empty for the form itself) and the
// property. The localizer collects and translates these declarations into the
// catalogue; a live form gets the texts in force (the catalogue's when one is
// loaded, else the built-in ones) through Text or Translate.
//
//   static const TyFormDeclaration gAboutForm("TyAboutForm", {
//       {"", &QDialog::staticMetaObject, "Caption", "About Tarnwick"},
//       {"OKButton", &QPushButton::staticMetaObject, "Caption", "&OK"},
//       {"OKButton", &QPushButton::staticMetaObject, "Hint", "Closes the box"},
//       {"ModeBox", &QComboBox::staticMetaObject, "Items[0]", "Text"},
//   });
//
// Property names: "Caption" (a form's window title; a control's title or
// text), "Hint" (tool tip), "Items[i]" (item i of a combo box or list),
// "Tabs[i]" (tab i of a tab widget or bar); any other name is the Qt property
// of that name.

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

class QObject;
struct QMetaObject;

// One translatable text of a form.
struct TyFormText {
    QString ObjectName; // empty for the form itself
    QString ClassNames; // the object's class and its ancestors, blank-separated
    QString PropertyName;
    QString Value;
    friend bool operator==(const TyFormText &, const TyFormText &) = default;
};
using TyFormTexts = std::vector<TyFormText>;

// As written in a declaration (UTF-8 literals).
struct TyFormTextDeclaration {
    const char *ObjectName;
    const QMetaObject *Class;
    const char *PropertyName;
    const char *Value;
};

class TyFormDeclaration {
public:
    // Registers the form; a form name declared twice is a programming error.
    TyFormDeclaration(const char *FormName, std::initializer_list<TyFormTextDeclaration> Texts);
    TyFormDeclaration(const TyFormDeclaration &) = delete;
    TyFormDeclaration &operator=(const TyFormDeclaration &) = delete;

    QString getFormName() const { return _FormName; }
    const TyFormTexts &getBuiltInTexts() const { return _Texts; }
    // The texts in force: the catalogue's when it holds this form, else the
    // built-in ones.
    TyFormTexts getTexts() const;
    // The text in force of one property; empty when it is not declared.
    QString Text(const char *ObjectName, const char *PropertyName) const;
    // Sets the texts in force on a live form built after this declaration.
    void Translate(QObject *Form) const;

private:
    QString _FormName;
    TyFormTexts _Texts;
};

// Every registered form with its built-in texts, sorted by form name.
std::vector<std::pair<QString, TyFormTexts>> RegisteredForms();

// The blank-separated names of a class and its ancestors.
QString ClassNamesOf(const QMetaObject *Class);

// Sets each text on the object of its name inside Form (Form itself for an
// empty name); texts whose object or property the form lacks are skipped.
void ApplyFormTexts(QObject *Form, const TyFormTexts &Texts);
