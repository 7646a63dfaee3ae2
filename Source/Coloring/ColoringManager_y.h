#pragma once
// The colouring manager: the one source of every syntax and editor colour.
// It holds the active colour scheme and hands out its content as categories
// ("XML", "Editor", ...) of named item markups, each a background and a
// foreground colour. Lookups are lazy and cached until the next Invalidate;
// an item (or a whole category) the scheme lacks is answered with a fixed
// green-on-red markup, so a broken scheme shows instead of failing.

#include "Collections/Fast/FastMap_y.h"
#include "Coloring/Schemes_y.h"
#include "DOM/MSXML/DOM.h"
#include "Drawing/Colors_y.h"

#include <QHash>

#include <functional>

class IyColoringManagerItemMarkup : public virtual IyObject {
public:
    virtual QString getName() = 0;
    virtual QString getBackground() = 0;
    virtual TColor getBackgroundColor() = 0;
    virtual QString getForeground() = 0;
    virtual TColor getForegroundColor() = 0;
};

class IyColoringManagerItemMarkups : public virtual IyObject {
public:
    virtual Ref<IyColoringManagerItemMarkup> getItemMarkups(const QString &Name) = 0;
};

class IyColoringManagerCategory : public virtual IyObject {
public:
    virtual QString getName() = 0;
    virtual Ref<IyColoringManagerItemMarkups> getItemMarkups() = 0;
};

class IyColoringManagerCategories : public virtual IyObject {
public:
    virtual Ref<IyColoringManagerCategory> getCategories(const QString &Name) = 0;
};

class IyColoringManager : public virtual IyObject {
public:
    virtual void Activate(const QString &Name) = 0;
    virtual void Invalidate(bool Reset) = 0;
    virtual Ref<IyColoringManagerItemMarkup>
    ReplaceTransparentColors(const Ref<IyColoringManagerItemMarkup> &ColoringManagerItemMarkup,
                             TColor TransparentColor) = 0;
    virtual Ref<IyColoringManagerCategories> getCategories() = 0;
    virtual bool getDarkMode() = 0;
    virtual Ref<IyScheme> getScheme() = 0;
};

// A live view of one "TN:item" element; every getter reads the file.
class CyColoringManagerItemMarkup : public CyObject, public virtual IyColoringManagerItemMarkup {
public:
    explicit CyColoringManagerItemMarkup(const Ref<IyDOMNode> &XMLDOMNode);
    QString getName() override;
    QString getBackground() override;
    TColor getBackgroundColor() override;
    QString getForeground() override;
    TColor getForegroundColor() override;

private:
    QString ChildText(const QString &Name);
    Ref<IyDOMNode> _XMLDOMNode;
};

class CyColoringManagerItemMarkupCached : public CyObject, public virtual IyColoringManagerItemMarkup {
public:
    explicit CyColoringManagerItemMarkupCached(const Ref<IyColoringManagerItemMarkup> &ColoringManagerItemMarkup);
    QString getName() override { return _Name; }
    QString getBackground() override { return _Background; }
    TColor getBackgroundColor() override { return _BackgroundColor; }
    QString getForeground() override { return _Foreground; }
    TColor getForegroundColor() override { return _ForegroundColor; }

private:
    QString _Name;
    QString _Background;
    TColor _BackgroundColor;
    QString _Foreground;
    TColor _ForegroundColor;
};

class CyColoringManagerItemMarkupFixed : public CyObject, public virtual IyColoringManagerItemMarkup {
public:
    CyColoringManagerItemMarkupFixed(const QString &Name, TColor BackgroundColor, TColor ForegroundColor);
    QString getName() override { return _Name; }
    QString getBackground() override { return ColorToHex(_BackgroundColor); }
    TColor getBackgroundColor() override { return _BackgroundColor; }
    QString getForeground() override { return ColorToHex(_ForegroundColor); }
    TColor getForegroundColor() override { return _ForegroundColor; }

private:
    QString _Name;
    TColor _BackgroundColor;
    TColor _ForegroundColor;
};

class CyColoringManagerItemMarkups : public CyObject, public virtual IyColoringManagerItemMarkups {
public:
    // XMLDOMNode is the "TN:items" element; null gives every item the fallback.
    explicit CyColoringManagerItemMarkups(const Ref<IyDOMNode> &XMLDOMNode);
    Ref<IyColoringManagerItemMarkup> getItemMarkups(const QString &Name) override;

private:
    Ref<IyFastObjectMap<IyColoringManagerItemMarkup>> _ItemMarkups;
    Ref<IyDOMNode> _XMLDOMNode;
    // Each "TN:item" by its "TN:name", the first in document order, read in
    // one pass at the first lookup: an editor's first paint asks for dozens.
    QHash<QString, Ref<IyDOMNode>> _ItemsByName;
    bool _Indexed = false;
};

class CyColoringManagerCategory : public CyObject, public virtual IyColoringManagerCategory {
public:
    // XMLDOMNode is the "TN:category" element. A null one (the scheme lacks the
    // category) keeps Name and gives all its items the fallback.
    CyColoringManagerCategory(const Ref<IyDOMNode> &XMLDOMNode, const QString &Name);
    QString getName() override { return _Name; }
    Ref<IyColoringManagerItemMarkups> getItemMarkups() override { return _ItemMarkups; }

private:
    Ref<IyDOMNode> _XMLDOMNode;
    QString _Name;
    Ref<IyColoringManagerItemMarkups> _ItemMarkups;
};

class CyColoringManagerCategories : public CyObject, public virtual IyColoringManagerCategories {
public:
    // XMLDOMNode is the "TN:categories" element; null when no scheme could be
    // read, which makes every category a fallback one.
    explicit CyColoringManagerCategories(const Ref<IyDOMNode> &XMLDOMNode);
    Ref<IyColoringManagerCategory> getCategories(const QString &Name) override;

private:
    Ref<IyFastObjectMap<IyColoringManagerCategory>> _Categories;
    Ref<IyDOMNode> _XMLDOMNode;
};

class CyColoringManager : public CyObject, public virtual IyColoringManager {
public:
    CyColoringManager() = default;
    // A manager over a given scheme list in place of the process-wide one.
    explicit CyColoringManager(const Ref<IySchemes> &SchemeList) : _SchemeList(SchemeList) {}
    void Activate(const QString &Name) override;
    void Invalidate(bool Reset) override;
    Ref<IyColoringManagerItemMarkup>
    ReplaceTransparentColors(const Ref<IyColoringManagerItemMarkup> &ColoringManagerItemMarkup,
                             TColor TransparentColor) override;
    Ref<IyColoringManagerCategories> getCategories() override;
    bool getDarkMode() override;
    Ref<IyScheme> getScheme() override { return _Scheme; }

private:
    Ref<IyColoringManagerCategories> _Categories;
    Ref<IyScheme> _Scheme;
    Ref<IySchemes> _SchemeList;
};

// The fixed colours of an item that cannot be read: green text on red.
constexpr TColor cFallbackItemBackground = 0x000000FF;
constexpr TColor cFallbackItemForeground = 0x0000FF00;

// The settings file that holds a scheme's colours: "Themes/" and the name of
// its file.
QString SchemeSettingsName(const Ref<IyScheme> &Scheme);

// The process-wide manager; made on first use when start-up has not made it
// yet (it then holds no scheme until Activate).
Ref<IyColoringManager> ColoringManager();
// Start-up: makes the manager and activates the scheme named in
// "Preferences.xml". Never raises: without a usable scheme a message names
// the themes folder and the fallback colours stay.
void InitializeColoringManager();
// Releases the manager (module list's shutdown, tests).
void FinalizeColoringManager();

// What runs after the colours were reread: drop every colour set, repaint.
// The default drops this library's colour sets and updates the theme's dark
// mode; the editor's colouring invalidator installs its fuller one.
using TyColoringInvalidateHook = std::function<void()>;
void SetColoringInvalidateHook(TyColoringInvalidateHook Hook);
// Drops the process-wide colour sets of this library (editor, XML, JSON,
// DTD, XPath, grammars).
void InvalidateColoringSets();
