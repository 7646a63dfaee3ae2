#pragma once
// The font manager: the program's few user-interface fonts (content,
// dialog, file-list and bar font), each a managed entry under a GUID.
// Triggers say which control classes (optionally only inside an owner
// class) use which entry; every other control gets the dialog font. Heights
// are kept at 96 DPI and scaled to each control's DPI when applied; every
// change of a font, and of the system's fonts, re-applies all fonts.

#include "Collections/GUID_y.h"
#include "Collections/StringObject_y.h"

#include <QFont>

class QWidget;

// The managed font of an entry: a family and a pixel height at 96 DPI.
struct TyManagedFont {
    QString Name;
    int32_t Height = 13;
    bool operator==(const TyManagedFont &) const = default;
};

extern const TyGUID ContentFontGUID;
extern const TyGUID DialogFontGUID;
extern const TyGUID FileListFontGUID;
extern const TyGUID BarFontGUID;

class IyFontManagerEntry : public virtual IyObject {
public:
    // Class names as QObject::inherits knows them; an empty Context is any
    // owner.
    virtual void Add(const QString &Context, const QString &Class_) = 0;
    // Exactly this trigger.
    virtual bool Match(const QString &Context, const QString &Class_) = 0;
    virtual bool Match(const QWidget *Control) = 0;
    virtual TyManagedFont getFont() = 0;
    virtual void setFont(const TyManagedFont &Font) = 0;
    virtual int32_t getLargeGlyphSize() = 0;
    virtual int32_t getSmallGlyphSize() = 0;
};

class IyFontManager : public virtual IyObject {
public:
    virtual void AddFont(const TyGUID &GUID) = 0;
    virtual void AddTrigger(const TyGUID &GUID, const QString &Context, const QString &Class_) = 0;
    // The first entry whose triggers name exactly Class_ (any context).
    virtual bool FindFont(const QString &Context, const QString &Class_, int32_t &Where) = 0;
    virtual bool FindFont(const TyGUID &GUID, int32_t &Where) = 0;
    // The first entry, in GUID order, whose triggers match the control.
    virtual bool FindFont(const QWidget *Control, int32_t &Where) = 0;
    // Applies the fonts to every window from now on; called once after the
    // layout is loaded.
    virtual void Start() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void AdjustAllFontsOfAllControls() = 0;
    virtual void AdjustFontsOfControl(QWidget *Control) = 0;
    virtual void AdjustFontsOfControlAndChildren(QWidget *Control) = 0;
    // Reads the system's icon-title and menu fonts into the dialog,
    // file-list and bar fonts.
    virtual void UpdateWindowsFonts() = 0;
    virtual TyManagedFont getDialogFont() = 0;
    // An unregistered GUID is an assertion failure.
    virtual TyManagedFont getFonts(const TyGUID &GUID) = 0;
    virtual void setFonts(const TyGUID &GUID, const TyManagedFont &Font) = 0;
    virtual int32_t getLargeGlyphSizes(const TyGUID &GUID) = 0;
    virtual int32_t getSmallGlyphSizes(const TyGUID &GUID) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyFontManagerEntry> getEntries(int32_t Index) = 0;
};

// The process-wide manager, made on first use with nothing applied until
// Start.
Ref<IyFontManager> FontManager();
// A manager of its own, not the process's (tests, and the accessor).
Ref<IyFontManager> NewFontManager();

// Registers the managed font of each control class; called once before the
// windows are registered.
void RegisterFonts();
void RegisterFonts(const Ref<IyFontManager> &Manager);

// The content font from the data object of "TN:preferences/TN:font" in
// "Preferences.xml" (properties "name" and "size", a pixel height at 96
// DPI); the bar font takes the same height. A size that is not a positive
// integer gives the factory height with a warning.
void ReadFontSettings(const Ref<IyStringObject> &Data);
void ReadFontSettings(const Ref<IyFontManager> &Manager, const Ref<IyStringObject> &Data);
void WriteFontSettings(const Ref<IyStringObject> &Data);
void WriteFontSettings(const Ref<IyFontManager> &Manager, const Ref<IyStringObject> &Data);
// The height used for a "size" that is not a positive integer (the factory
// value of the preferences).
constexpr int32_t FactoryContentFontHeight = 13;
