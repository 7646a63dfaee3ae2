#pragma once
// Sends every lookup of a translatable text to the translated catalogue
// first. LoadResourcesRedirection, called once right after the localizer has
// brought the catalogue up to date, loads it from the per-user "Localization"
// folder; from then on resource strings (ResourceStrings_y), form texts
// (FormTexts_y) and QCoreApplication::translate for declared texts answer
// from it, and fall back to the built-in text where it has none. Without a
// catalogue (language English, or no rebuild yet) nothing changes.
//
// Lookups may come from any thread; loading and freeing happen at start-up
// and shut-down.

#include "Localization/FormTexts_y.h"

#include <QString>

// LoadResourceModule, then RedirectResourceFunctions.
void LoadResourcesRedirection();
// Loads the catalogue "UserPathLocalization" + the program file's name; does
// nothing in a form designer's host. A missing or unreadable file leaves no
// catalogue loaded and reports nothing.
void LoadResourceModule();
// Loads the catalogue at Path in place of the one loaded; false (and none
// loaded) when it is missing or unreadable.
bool LoadResourceModule(const QString &Path);
// Makes QCoreApplication::translate ask the catalogue too: the translator is
// installed now when the application object exists, else as soon as it is
// made. Does nothing without a catalogue.
void RedirectResourceFunctions();
// Drops the catalogue and the installed translator.
void FreeResourceModule();
bool getIsResourceModuleLoaded();

// The catalogue's text of a resource string; empty when there is none.
QString LookupResourceString(const QString &Context, const QString &BuiltIn);
// The catalogue's texts of a form; false when it has none.
bool LookupFormTexts(const QString &FormName, TyFormTexts &Texts);
