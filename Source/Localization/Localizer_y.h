#pragma once
// The choice of the user-interface language and the translated catalogue.
//
// The program's texts are built in, in English. For any other language the
// localizer keeps a translated catalogue in the per-user "Localization"
// folder, named like the program file: the program's built-in catalogue
// (Resources_y) translated through one PO table merged from the language's
// PO file in "Languages" and the two PO files of texts that stay untranslated
// in "Languages - Do Not Localize". Localize, called once at start-up,
// rebuilds the catalogue when it is missing or out of date; then
// LoadResourcesRedirection (ResourcesRedirection_y) loads it. A changed
// language takes effect at the next start.
//
// The catalogue is valid when the stored "Version ID" equals the installed
// one and the catalogue is newer than the program file and than each of the
// PO files it is made from (so an updated language file is picked up).
// The registry values "Language" and "Version ID" live under the key
// "Software\Tarnwick 22\Localization"; "---" as version ID marks a catalogue
// made stale on purpose.

#include "IO/Path_y.h"
#include "IO/URL_y.h"
#include "Localization/DFMTranslator_y.h"
#include "Localization/PO_y.h"

#include <QStringList>

// The language the program's texts are built in: chosen, no catalogue is
// made and every text comes from the program itself.
QString BuiltInLanguage();

class IyLocalizer : public virtual IyObject {
public:
    // Rebuilds the translated catalogue when it is not valid; shows a failure
    // in a warning box and returns normally.
    virtual void Localize() = 0;
    // Fills PO with every translatable text of the catalogue at Path, minus
    // the texts that stay untranslated, plus a header (a language template).
    virtual void Collect(const Ref<IyPath> &Path, const Ref<IyPO> &PO) = 0;
    // Translates the catalogue at Path through PO.
    virtual void Translate(const Ref<IyPath> &Path, const Ref<IyPO> &PO) = 0;
    virtual void Invalidate() = 0;
    virtual bool getIsValid() = 0;
    virtual Ref<IyPath> getExePath() = 0;
    virtual Ref<IyURL> getExeURL() = 0;
    virtual Ref<IyPath> getResPath() = 0;
    virtual Ref<IyURL> getResURL() = 0;
    virtual int32_t getCount() = 0;
    virtual QString getLanguages(int32_t Index) = 0;
    virtual QString getLanguage() = 0;
    // Invalidates, then stores the language.
    virtual void setLanguage(const QString &Language) = 0;
    virtual QString getVersionID() = 0;
    virtual void setVersionID(const QString &VersionID) = 0;
    // The version ID the installation recorded; empty when there is none.
    virtual QString getTarnwickVersionID() = 0;
};

// Where the localizer finds its files; the default is the program's folders.
struct TyLocalizerFolders {
    QString ExePath;           // the program file
    QString LanguagesPath;     // "Languages" folder, trailing "/" included
    QString DoNotLocalizePath; // "Languages - Do Not Localize" folder, trailing "/" included
    QString ResPath;           // the translated catalogue
    static TyLocalizerFolders Program();
};

class CyLocalizer : public CyObject, public virtual IyLocalizer {
public:
    CyLocalizer();
    explicit CyLocalizer(const TyLocalizerFolders &Folders);

    void Localize() override;
    void Collect(const Ref<IyPath> &Path, const Ref<IyPO> &PO) override;
    void Translate(const Ref<IyPath> &Path, const Ref<IyPO> &PO) override;
    void Invalidate() override;
    bool getIsValid() override;
    Ref<IyPath> getExePath() override;
    Ref<IyURL> getExeURL() override;
    Ref<IyPath> getResPath() override;
    Ref<IyURL> getResURL() override;
    int32_t getCount() override;
    QString getLanguages(int32_t Index) override;
    QString getLanguage() override;
    void setLanguage(const QString &Language) override;
    QString getVersionID() override;
    void setVersionID(const QString &VersionID) override;
    QString getTarnwickVersionID() override;

    static inline const QLatin1String cIDEDoNotLocalize{"IDE - Do Not Localize.po"};
    static inline const QLatin1String cTarnwickDoNotLocalize{"Tarnwick - Do Not Localize.po"};

private:
    QString LanguageFilePath(const QString &Language) const;
    TyLocalizerFolders _Folders;
    QStringList _Languages; // sorted, unique
};

// The process-wide instance, made on first use.
Ref<IyLocalizer> Localizer();

// Collects every text it is offered into its PO table with an empty
// translation (texts in brackets excepted); replaces nothing.
class CyDFMTranslatorListenerCollector : public CyObject, public virtual IyDFMTranslatorListener {
public:
    explicit CyDFMTranslatorListenerCollector(const Ref<IyPO> &PO) : _PO(PO) {}
    bool TranslateDialogCaption(const QString &OldDialogCaption, QString &NewDialogCaption) override;
    bool TranslateResource(const QString &OldResource, QString &NewResource) override;
    bool TranslatePropertyValue(const QString &OldPropertyValue, QString &NewPropertyValue) override;

private:
    bool Collect(const QString &Text);
    Ref<IyPO> _PO;
};

// Replaces every text it is offered by its translation, or by the text
// itself when its PO table has none.
class CyDFMTranslatorListenerTranslator : public CyObject, public virtual IyDFMTranslatorListener {
public:
    explicit CyDFMTranslatorListenerTranslator(const Ref<IyPO> &PO) : _PO(PO) {}
    bool TranslateDialogCaption(const QString &OldDialogCaption, QString &NewDialogCaption) override;
    bool TranslateResource(const QString &OldResource, QString &NewResource) override;
    bool TranslatePropertyValue(const QString &OldPropertyValue, QString &NewPropertyValue) override;

private:
    bool Translate(const QString &Old, QString &New);
    Ref<IyPO> _PO;
};
