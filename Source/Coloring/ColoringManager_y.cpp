/*
 * Turns the active scheme's XML into colours, fetched on demand by category and item name.
 * Activate picks a scheme, records its name in the preferences and calls Invalidate, which opens
 * the scheme's settings file, replaces the whole category tree and runs the hook so that derived
 * colour sets can be rebuilt. A lookup goes from the categories to one category to its items, with
 * categories and items cached, and ends in a fixed markup when the XML has no answer. The
 * process-wide manager is created, read and released under a mutex. Until a scheme has been
 * activated, lookups give the fallback colours.
 */
#include "Coloring/ColoringManager_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Coloring/DTDColoring_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Coloring/GrammarColoring_y.h"
#include "Coloring/XMLColoring_y.h"
#include "Coloring/XPathColoring_y.h"
#include "Drawing/ThemeRenderer_y.h"
#include "System/Folders_y.h"
#include "System/Settings_y.h"

#include <QFileInfo>

#include <mutex>

namespace {

// Read at start-up to learn which scheme to activate, and written by Activate after a scheme was
// chosen.
const QString cActiveXPath = QStringLiteral("/TN:preferences/TN:themes/TN:active");
const QString cPreferences = QStringLiteral("Preferences.xml");

// A function-local static is built on first use, so code that runs during static initialisation
// can already take the lock.
std::mutex &ManagerLock() {
    static std::mutex m;
    return m;
}

// Touch the reference only while ManagerLock is held; callers get a copy of it and work on that
// after the lock is released.
Ref<IyColoringManager> &ManagerInstance() {
    static Ref<IyColoringManager> instance;
    return instance;
}

// Empty until SetColoringInvalidateHook stores a function; RunInvalidateHook then falls back to
// the default work.
TyColoringInvalidateHook &InvalidateHook() {
    static TyColoringInvalidateHook hook;
    return hook;
}

// An installed hook replaces the default steps instead of adding to them, so it has to drop the
// colour sets and update the dark mode itself.
void RunInvalidateHook() {
    if (const TyColoringInvalidateHook &hook = InvalidateHook()) {
        hook();
        return;
    }
    InvalidateColoringSets();
    ThemeRenderer()->UpdateDarkMode();
}

// Walked instead of asked by XPath: the children of an item or of the items.
bool IsElement(const Ref<IyDOMNode> &Node, const QString &NamespaceURI, const QString &LocalName) {
    // The namespace URI is compared, not the prefix, so a scheme that binds another prefix to the
    // same namespace still matches.
    return Node->getNodeType() == TyDOMNodeType::ntElement && Node->getBaseName() == LocalName &&
           Node->getNamespaceURI() == NamespaceURI;
}

// The file that Activate and Invalidate check before the settings store opens it; the same text
// serves as the reason in their messages.
QString SchemePath(const Ref<IyScheme> &Scheme) { return Scheme->getLocalURL()->getAsPath()->getToStr(); }

// "Themes/" and the scheme file's name as its URL gives it (escaped): the
// scheme's settings file.

void ReportNoScheme(const QString &Name) {
    ShowMessageFormat(RESOURCE_STRING("ColoringManager_y",
                                      "The colour scheme \"%s\" cannot be found in the folder \"%s\", nor the default "
                                      "scheme \"%s\". Tarnwick shows its fallback colours (green on red) instead."),
                      {Name, AppPathSettingsThemes(TyTrailingDelimiter::tdExclude), DefaultSchemeName()},
                      TyMessageKind::mkWarning);
}

// Reason is the file's path when the validity check failed, or the exception's text when opening
// the settings failed.
void ReportUnreadableScheme(const QString &Name, const QString &Reason) {
    ShowMessageFormat(
        RESOURCE_STRING("ColoringManager_y",
                        "The colour scheme \"%s\" cannot be read, and the current colours stay.\r\n\r\n%s"),
        {Name, Reason}, TyMessageKind::mkWarning);
}

} // namespace

// ---------------------------------------------------------------------------

CyColoringManagerItemMarkup::CyColoringManagerItemMarkup(const Ref<IyDOMNode> &XMLDOMNode) : _XMLDOMNode(XMLDOMNode) {}

// Returns the text of the first child element with this name and raises when there is none. The
// exception is what makes getItemMarkups replace an incomplete item by the fallback.
QString CyColoringManagerItemMarkup::ChildText(const QString &Name) {
    // The item's namespace is the scheme's ("TN:").
    const QString ns = _XMLDOMNode->getNamespaceURI();
    for (Ref<IyDOMNode> child = _XMLDOMNode->getFirstChild(); child; child = child->getNextSibling())
        if (IsElement(child, ns, Name))
            return child->getText();
    throw QuintleException(RESOURCE_STRING("ColoringManager_y", "The colour item has no \"%s\"."), {Name});
}

QString CyColoringManagerItemMarkup::getName() { return ChildText(QStringLiteral("name")); }
QString CyColoringManagerItemMarkup::getBackground() { return ChildText(QStringLiteral("background")); }
TColor CyColoringManagerItemMarkup::getBackgroundColor() { return HexToColor(getBackground()); }
QString CyColoringManagerItemMarkup::getForeground() { return ChildText(QStringLiteral("foreground")); }
TColor CyColoringManagerItemMarkup::getForegroundColor() { return HexToColor(getForeground()); }

// Calls every getter of the source once, here, so an item that lacks a child raises during
// construction and not later while painting. Afterwards the DOM is no longer needed for this item.
CyColoringManagerItemMarkupCached::CyColoringManagerItemMarkupCached(
    const Ref<IyColoringManagerItemMarkup> &ColoringManagerItemMarkup)
    : _Name(ColoringManagerItemMarkup->getName()), _Background(ColoringManagerItemMarkup->getBackground()),
      _BackgroundColor(ColoringManagerItemMarkup->getBackgroundColor()),
      _Foreground(ColoringManagerItemMarkup->getForeground()),
      _ForegroundColor(ColoringManagerItemMarkup->getForegroundColor()) {}

CyColoringManagerItemMarkupFixed::CyColoringManagerItemMarkupFixed(const QString &Name, TColor BackgroundColor,
                                                                   TColor ForegroundColor)
    : _Name(Name), _BackgroundColor(BackgroundColor), _ForegroundColor(ForegroundColor) {}

// ---------------------------------------------------------------------------

CyColoringManagerItemMarkups::CyColoringManagerItemMarkups(const Ref<IyDOMNode> &XMLDOMNode)
    : _ItemMarkups(New<CyFastObjectMap<IyColoringManagerItemMarkup>>()), _XMLDOMNode(XMLDOMNode) {}

// Answers from the cache, else from the index of item elements, else with the fallback. The
// exceptions raised inside serve only to reach the catch block, so a missing node, a missing item
// and an incomplete item all end the same way.
Ref<IyColoringManagerItemMarkup> CyColoringManagerItemMarkups::getItemMarkups(const QString &Name) {
    if (_ItemMarkups->Find(Name))
        return _ItemMarkups->getValuesByID(Name);
    Ref<IyColoringManagerItemMarkup> markup;
    try {
        if (!_XMLDOMNode)
            throw QuintleException(RESOURCE_STRING("ColoringManager_y", "The colour category has no items."));
        // The flag is set before the walk, so the walk is made once per object, even when it
        // raises or finds nothing.
        if (!_Indexed) {
            _Indexed = true;
            const QString ns = _XMLDOMNode->getNamespaceURI();
            const QString cItem = QStringLiteral("item"), cName = QStringLiteral("name");
            // An item with two name children is entered under both names. With two items called
            // "Text", the index keeps the first and the second is unreachable.
            for (Ref<IyDOMNode> item = _XMLDOMNode->getFirstChild(); item; item = item->getNextSibling())
                if (IsElement(item, ns, cItem))
                    for (Ref<IyDOMNode> name = item->getFirstChild(); name; name = name->getNextSibling())
                        // The first item of a name wins, as in document order.
                        if (IsElement(name, ns, cName))
                            if (const QString key = name->getText(); !_ItemsByName.contains(key))
                                _ItemsByName.insert(key, item);
        }
        // QHash::value gives a null reference for an unknown name, which the next test turns into
        // the fallback.
        const Ref<IyDOMNode> item = _ItemsByName.value(Name);
        if (!item)
            throw QuintleException(RESOURCE_STRING("ColoringManager_y", "The colour item \"%s\" is missing."), {Name});
        markup = New<CyColoringManagerItemMarkupCached>(
            Ref<IyColoringManagerItemMarkup>(New<CyColoringManagerItemMarkup>(item)));
    } catch (const std::exception &) {
        // A broken or missing item shows as green on red; no message.
        markup = New<CyColoringManagerItemMarkupFixed>(Name, cFallbackItemBackground, cFallbackItemForeground);
    }
    // Fallback markups are cached too, so a missing item costs one failed search and stays green
    // on red until Invalidate builds new categories.
    _ItemMarkups->setValuesByID(Name, markup);
    return markup;
}

// Resolves the items element at once but leaves the items themselves to the first lookup.
CyColoringManagerCategory::CyColoringManagerCategory(const Ref<IyDOMNode> &XMLDOMNode, const QString &Name)
    : _XMLDOMNode(XMLDOMNode), _Name(Name) {
    Ref<IyDOMNode> items;
    if (_XMLDOMNode) {
        try {
            // The name in the file replaces the one passed in; without a name element the passed
            // one stays.
            if (const Ref<IyDOMNode> name = _XMLDOMNode->selectSingleNode(QStringLiteral("TN:name")))
                _Name = name->getText();
            items = _XMLDOMNode->selectSingleNode(QStringLiteral("TN:items"));
        } catch (const std::exception &) {
            // A category that cannot be read gives its items the fallback.
            items = nullptr;
        }
    }
    // Made even when items is null, so callers can chain getItemMarkups without testing for a
    // category that the scheme lacks.
    _ItemMarkups = New<CyColoringManagerItemMarkups>(items);
}

CyColoringManagerCategories::CyColoringManagerCategories(const Ref<IyDOMNode> &XMLDOMNode)
    : _Categories(New<CyFastObjectMap<IyColoringManagerCategory>>()), _XMLDOMNode(XMLDOMNode) {}

// Finds the category by an XPath on its name and caches the result under the requested name, found
// or not. The name is placed between double quotes: XML gives TN:category[TN:name="XML"], while a
// name that itself contains a double quote breaks the expression and lands in the catch block.
Ref<IyColoringManagerCategory> CyColoringManagerCategories::getCategories(const QString &Name) {
    if (_Categories->Find(Name))
        return _Categories->getValuesByID(Name);
    Ref<IyDOMNode> node;
    if (_XMLDOMNode) {
        try {
            node = _XMLDOMNode->selectSingleNode(
                yString::Format(QStringLiteral("TN:category[TN:name=\"%s\"]"), {Name}));
        } catch (const std::exception &) {
            // A name the XPath cannot hold: a category of fallback items.
            node = nullptr;
        }
    }
    const Ref<IyColoringManagerCategory> category = New<CyColoringManagerCategory>(node, Name);
    _Categories->setValuesByID(Name, category);
    return category;
}

// ---------------------------------------------------------------------------

void CyColoringManager::Activate(const QString &Name) {
    // Before the themes menu first lists the schemes (at start), only the
    // named scheme's file and perhaps the default's are read, and checked
    // as the list would check them.
    bool listedNow = false;
    // A list given to the constructor wins. SchemesIfMade is asked so that activating a scheme
    // does not by itself cause the whole list to be read.
    const Ref<IySchemes> schemes = _SchemeList ? _SchemeList : SchemesIfMade();
    Ref<IyScheme> scheme;
    if (schemes) {
        int32_t where = 0;
        // An unknown name selects the default scheme. If there is no default either, the null
        // reference is reported below.
        scheme = schemes->Find(Name, where) ? schemes->getSchemes(where) : schemes->getDefaultScheme();
    } else {
        // Tells the validity check further down that this file has only just been examined, so it
        // is not read a second time.
        listedNow = true;
        scheme = FindSchemeFile(Name);
        if (!scheme)
            scheme = FindSchemeFile(DefaultSchemeName());
    }
    if (!scheme) {
        ReportNoScheme(Name);
        // With a scheme already active, its colours stay and only the message is shown. Otherwise
        // an empty category tree is set up and the hook runs, so that painting picks up the
        // fallback.
        if (!_Scheme) {
            _Categories = New<CyColoringManagerCategories>(nullptr);
            RunInvalidateHook();
        }
        return;
    }
    // The list was checked when it was made; a file changed since must not
    // end the program through the settings store: the current scheme stays.
    if (!listedNow && !CySchemes::IsValidSchemeFile(SchemePath(scheme))) {
        ReportUnreadableScheme(scheme->getName(), SchemePath(scheme));
        // Fallback categories may already exist because getCategories makes them on demand; then
        // nothing changes and no repaint is needed.
        if (!_Scheme && !_Categories) {
            _Categories = New<CyColoringManagerCategories>(nullptr);
            RunInvalidateHook();
        }
        return;
    }
    // Has to be set before Invalidate, which reads the colours of _Scheme.
    _Scheme = scheme;
    // Stores the name of the scheme that was found, not the one asked for: if "A" is unknown and
    // the default "B" is used, the preference becomes "B". A preferences file without this node is
    // left as it is.
    if (const Ref<IyDOMNode> active = Settings()->Open(cPreferences, false)->Open(cActiveXPath))
        active->setText(scheme->getName());
    Invalidate(false);
}

void CyColoringManager::Invalidate(bool Reset) {
    // A reset reads the factory copy again: a file broken since would end the
    // program inside the settings store, so the current colours stay.
    if (_Scheme && _Categories && Reset && !CySchemes::IsValidSchemeFile(SchemePath(_Scheme))) {
        // Leaves before the hook runs, because no colour has changed.
        ReportUnreadableScheme(_Scheme->getName(), SchemePath(_Scheme));
        return;
    }
    if (_Scheme) {
        try {
            // Reset is handed to the settings store. If the path matches no node, the new
            // categories have a null root and answer with fallback items.
            const Ref<IyDOMNode> node =
                Settings()->Open(SchemeSettingsName(_Scheme), Reset)->Open(QStringLiteral("/TN:colors/TN:categories"));
            // A new object is the way the caches are emptied: the old tree goes with its cached
            // categories and items, while markups still held by callers keep their old colours.
            _Categories = New<CyColoringManagerCategories>(node);
        } catch (const std::exception &e) {
            // After a failure the earlier categories remain in use; the empty tree is only for the
            // first load. The hook still runs in both cases.
            ReportUnreadableScheme(_Scheme->getName(), GetExceptionMessage(e));
            if (!_Categories)
                _Categories = New<CyColoringManagerCategories>(nullptr);
        }
    } else {
        _Categories = New<CyColoringManagerCategories>(nullptr);
    }
    // Comes last, since colour sets rebuilt by the hook or by the next paint read the categories
    // assigned above.
    RunInvalidateHook();
}

// Returns a new fixed markup and leaves the cached one untouched, so the same item can be resolved
// against different colours. Only clNone counts as transparent: a clNone background with a black
// foreground and TransparentColor white gives black on white.
Ref<IyColoringManagerItemMarkup>
CyColoringManager::ReplaceTransparentColors(const Ref<IyColoringManagerItemMarkup> &ColoringManagerItemMarkup,
                                            TColor TransparentColor) {
    const TColor background = ColoringManagerItemMarkup->getBackgroundColor();
    const TColor foreground = ColoringManagerItemMarkup->getForegroundColor();
    return New<CyColoringManagerItemMarkupFixed>(ColoringManagerItemMarkup->getName(),
                                                 background == clNone ? TransparentColor : background,
                                                 foreground == clNone ? TransparentColor : foreground);
}

// Never returns null: before the first Activate it creates a tree without a root, which Activate
// or Invalidate replaces later.
Ref<IyColoringManagerCategories> CyColoringManager::getCategories() {
    if (!_Categories)
        _Categories = New<CyColoringManagerCategories>(nullptr);
    return _Categories;
}

// Judged by the background of the editor's normal text, not by a flag in the scheme. Without a
// scheme it is judged by the fallback's red.
bool CyColoringManager::getDarkMode() {
    return IsDarkColor(getCategories()
                           ->getCategories(QStringLiteral("Editor"))
                           ->getItemMarkups()
                           ->getItemMarkups(QStringLiteral("Text"))
                           ->getBackgroundColor());
}

// ---------------------------------------------------------------------------

QString SchemeSettingsName(const Ref<IyScheme> &Scheme) {
    // A URL ending in "/Dark%20Blue.xml" gives "Themes/Dark%20Blue.xml". Without any slash
    // lastIndexOf returns -1, and mid(0) keeps the whole text.
    const QString url = Scheme->getLocalURL()->getToStr();
    return QStringLiteral("Themes/") + url.mid(url.lastIndexOf(u'/') + 1);
}

// The constructor reads no file, so little time is spent under the lock.
Ref<IyColoringManager> ColoringManager() {
    std::lock_guard lock(ManagerLock());
    Ref<IyColoringManager> &instance = ManagerInstance();
    if (!instance)
        instance = New<CyColoringManager>();
    return instance;
}

void InitializeColoringManager() {
    const Ref<IyColoringManager> manager = ColoringManager();
    // The source is a callback, so the theme sees the manager of the moment. It reads the instance
    // directly because ColoringManager() would create a manager just to answer the question; with
    // none, the answer is false.
    SetThemeDarkModeSource([] {
        Ref<IyColoringManager> current;
        {
            // The lock ends before getDarkMode runs: std::mutex is not recursive, and code reached
            // from there that called ColoringManager() would block.
            std::lock_guard lock(ManagerLock());
            current = ManagerInstance();
        }
        return current && current->getDarkMode();
    });
    QString name;
    try {
        if (const Ref<IyDOMNode> active = Settings()->Open(cPreferences, false)->Open(cActiveXPath))
            name = active->getText();
    } catch (const std::exception &) {
        // No usable preference: the default scheme below.
        name = DefaultSchemeName();
    }
    try {
        // Activate also writes the preference, which may raise; the exception becomes a message so
        // that start-up goes on.
        manager->Activate(name);
    } catch (const std::exception &e) {
        ShowMessageText(GetExceptionMessage(e), TyMessageKind::mkWarning);
    }
}

// The theme's callback is removed first, so nothing asks for the dark mode during the release. The
// schemes go last, after the manager has given up its reference to one.
void FinalizeColoringManager() {
    SetThemeDarkModeSource(nullptr);
    InvalidateColoringSets();
    {
        std::lock_guard lock(ManagerLock());
        ManagerInstance() = nullptr;
    }
    ReleaseSchemes();
}

// An empty function brings the default behaviour back.
void SetColoringInvalidateHook(TyColoringInvalidateHook Hook) { InvalidateHook() = std::move(Hook); }

// Only drops the sets; each is built again when next asked for. A new process-wide set has to be
// added here, or it keeps the old scheme's colours.
void InvalidateColoringSets() {
    InvalidateEditorColoring();
    InvalidateXMLColorings();
    InvalidateJSONColoring();
    InvalidateDTDColoring();
    InvalidateXPathColoring();
    InvalidateGrammarColorings();
}
