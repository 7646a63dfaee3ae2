#pragma once
// Helpers shared by the localization tests.

#include "Collections/Exception_y.h"
#include "Localization/Localizer_y.h"
#include "Localization/ResourcesRedirection_y.h"
#include "Support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <exception>
#include <functional>

// The message of what Action raises; empty when it raises nothing.
inline QString MessageOf(const std::function<void()> &Action) {
    try {
        Action();
    } catch (const std::exception &e) {
        return GetExceptionMessage(e);
    }
    return QString();
}

// A folder of the repository (CMake copies them beside the program).
inline QString RepositoryFolder(const char *Name) {
    return QDir::cleanPath(TestDataPath("/../../") + QLatin1String(Name)) + u'/';
}

// Builds the German catalogue from the shipped language files and loads it
// for the life of the object.
class TyGermanCatalogue {
public:
    TyGermanCatalogue() {
        TyLocalizerFolders folders;
        folders.ExePath = QCoreApplication::applicationFilePath();
        folders.LanguagesPath = RepositoryFolder("Languages");
        folders.DoNotLocalizePath = RepositoryFolder("Languages - Do Not Localize");
        folders.ResPath = _Dir.filePath(QStringLiteral("tarnwick"));
        const Ref<IyLocalizer> localizer = New<CyLocalizer>(folders);
        localizer->setLanguage(QStringLiteral("German"));
        localizer->Localize();
        _Loaded = localizer->getIsValid() && LoadResourceModule(folders.ResPath);
        if (_Loaded)
            RedirectResourceFunctions();
    }
    ~TyGermanCatalogue() {
        if (_Loaded)
            FreeResourceModule();
    }
    TyGermanCatalogue(const TyGermanCatalogue &) = delete;
    TyGermanCatalogue &operator=(const TyGermanCatalogue &) = delete;
    bool getLoaded() const { return _Loaded; }

private:
    QTemporaryDir _Dir;
    bool _Loaded = false;
};
