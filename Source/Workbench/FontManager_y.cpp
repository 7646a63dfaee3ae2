/*
 * Assigns fonts to controls by class name and keeps the few managed fonts the program uses. An
 * entry holds one font and the triggers, pairs of context and class, that select it; RegisterFonts
 * fills them in. A changed font makes its entry call back the manager, which walks the windows and
 * sets fonts anew, unless an update bracket is open. The bracket count starts at one, so nothing
 * is applied before Start. Changes of the application font come in through an event filter and
 * take the same path.
 */
#include "Workbench/FontManager_y.h"

#include "Collections/Assert_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/WinControl_y.h"
#include "System/Command_xI.h"
#include "Workbench/WindowManager_y.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <vector>

// These keys tie the parts together: UpdateWindowsFonts creates the entries under them,
// RegisterFonts adds the triggers, and the settings functions read and set fonts by them. Their
// order also matters, see the search by control.
const TyGUID ContentFontGUID = {0xB240FA47, 0x4714, 0x4209, {0x8D, 0xBA, 0xB9, 0x29, 0xEC, 0xB2, 0x9F, 0x0E}};
const TyGUID DialogFontGUID = {0xADC78207, 0xE4A3, 0x44CB, {0x93, 0x8F, 0xAC, 0x6C, 0xB9, 0xB9, 0xB3, 0xAB}};
const TyGUID FileListFontGUID = {0x1C14090F, 0x895F, 0x4417, {0xB9, 0x29, 0xF4, 0xB6, 0x5A, 0x15, 0x78, 0x48}};
const TyGUID BarFontGUID = {0x6D6BAC80, 0x51F7, 0x45E4, {0x88, 0x90, 0xD3, 0xB2, 0x29, 0xD6, 0xF0, 0x68}};

namespace {

QFont QFontOf(const TyManagedFont &Font, int32_t Height) {
    QFont Result(Font.Name);
    // Qt rejects a pixel size of 0 or less, so 1 is the floor.
    Result.setPixelSize(std::max(1, Height));
    return Result;
}

class CyFontManager;

// Position i of the four lists together describes one trigger, so they must grow in step. The
// pointer to the manager does not keep it alive: a font must not be set through an entry once its
// manager is gone.
class CyFontManagerEntry : public CyObject, public virtual IyFontManagerEntry {
public:
    CyFontManagerEntry(CyFontManager *FontManager, const TyGUID &GUID) : _FontManager(FontManager), _GUID(GUID) {}

    void Add(const QString &Context, const QString &Class_) override {
        _Contexts.push_back(Context);
        _Classes.push_back(Class_);
        // Converted once here because QObject::inherits takes a plain C string and Match runs for
        // each control visited.
        _ContextNames.push_back(Context.toLatin1());
        _ClassNames.push_back(Class_.toLatin1());
    }

    // Compares both names exactly; base classes and parents play no part, unlike in the match by
    // control.
    bool Match(const QString &Context, const QString &Class_) override {
        for (size_t i = 0; i < _Classes.size(); ++i)
            if (_Classes[i] == Class_ && _Contexts[i] == Context)
                return true;
        return false;
    }

    bool Match(const QWidget *Control) override {
        for (size_t i = 0; i < _ClassNames.size(); ++i) {
            // Also true for classes derived from the named one, as far as they are known to Qt's
            // meta-object system.
            if (!Control->inherits(_ClassNames[i].constData()))
                continue;
            if (_Contexts[i].isEmpty())
                return true;
            // The context may be any ancestor, not just the direct parent. If none fits, the
            // search goes on, as a later trigger may name the same class with another context.
            for (const QWidget *Owner = Control->parentWidget(); Owner; Owner = Owner->parentWidget())
                if (Owner->inherits(_ContextNames[i].constData()))
                    return true;
        }
        return false;
    }

    bool HasClass(const QString &Class_) const {
        return std::find(_Classes.begin(), _Classes.end(), Class_) != _Classes.end();
    }

    TyManagedFont getFont() override { return _Font; }
    void setFont(const TyManagedFont &Font) override {
        // Setting an equal font costs nothing: no new measuring and no walk through the windows.
        if (Font == _Font)
            return;
        // Stored before the event, because the walk it starts reads the font back through getFont.
        _Font = Font;
        FontChangeEvent();
    }
    int32_t getLargeGlyphSize() override {
        MeasureGlyphSizes();
        return _LargeGlyphSize;
    }
    int32_t getSmallGlyphSize() override {
        MeasureGlyphSizes();
        return _SmallGlyphSize;
    }
    const TyGUID &getGUID() const { return _GUID; }

protected:
    // With an ascent of 12 and a descent of 3 the small size is 15 and the large one 30. Both come
    // from the managed height, before it is adjusted to a control's DPI.
    virtual int32_t CalcLargeGlyphSize() { return 2 * CalcSmallGlyphSize(); }
    virtual int32_t CalcSmallGlyphSize() {
        const QFontMetrics Metrics(QFontOf(_Font, _Font.Height));
        return Metrics.ascent() + Metrics.descent();
    }
    virtual void FontChangeEvent();

private:
    // Measuring loads the font: a font replaced before anyone asked (the
    // start-up sets the factory fonts, then the user's) is never loaded.
    void MeasureGlyphSizes() {
        if (!_GlyphSizesStale)
            return;
        _GlyphSizesStale = false;
        _SmallGlyphSize = CalcSmallGlyphSize();
        _LargeGlyphSize = CalcLargeGlyphSize();
    }

    CyFontManager *_FontManager;
    TyGUID _GUID;
    TyManagedFont _Font;
    // This value is returned until a font is set that differs from the initial one; the stale flag
    // starts false, so nothing is measured before that.
    int32_t _LargeGlyphSize = 10;
    int32_t _SmallGlyphSize = 10;
    bool _GlyphSizesStale = false;
    std::vector<QString> _Contexts;
    std::vector<QString> _Classes;
    // The same as class names: every control of every window is matched.
    std::vector<QByteArray> _ContextNames;
    std::vector<QByteArray> _ClassNames;
};

// Order of GUIDs: the first field, then the second and third, then the
// bytes of the fourth, all unsigned.
bool GUIDLess(const TyGUID &A, const TyGUID &B) {
    // std::lower_bound in AddFont depends on this order to keep the entries sorted.
    if (A.D1 != B.D1)
        return A.D1 < B.D1;
    if (A.D2 != B.D2)
        return A.D2 < B.D2;
    if (A.D3 != B.D3)
        return A.D3 < B.D3;
    return std::lexicographical_compare(std::begin(A.D4), std::end(A.D4), std::begin(B.D4), std::end(B.D4));
}

// Application font changes arrive as events of the application object.
class CySystemFontWatcher : public QObject {
public:
    explicit CySystemFontWatcher(CyFontManager *Manager) : _Manager(Manager) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    CyFontManager *_Manager;
};

// Owns the entries, sorted by GUID. A position found by FindFont holds only until the next
// AddFont, which may insert before it.
class CyFontManager : public CyObject, public virtual IyFontManager {
public:
    CyFontManager() {
        // The count is still 1 here, so the bracket inside goes to 2 and back to 1 and no window
        // is touched during construction.
        UpdateWindowsFonts();
        if (qApp) {
            _Watcher = new CySystemFontWatcher(this);
            // Without an application object there is nothing to watch, and the manager works
            // without the filter.
            qApp->installEventFilter(_Watcher);
        }
    }
    // The watcher has no QObject parent, so it is deleted here; Qt drops an event filter when its
    // object goes, and no event can then reach the dead manager.
    ~CyFontManager() override { delete _Watcher.data(); }

    // A known GUID is left alone with its font and triggers, so calling this again does no harm.
    void AddFont(const TyGUID &GUID) override {
        int32_t Where = 0;
        if (FindFont(GUID, Where))
            return;
        auto At = std::lower_bound(
            _Fonts.begin(), _Fonts.end(), GUID,
            [](const Ref<CyFontManagerEntry> &E, const TyGUID &G) { return GUIDLess(E->getGUID(), G); });
        _Fonts.insert(At, New<CyFontManagerEntry>(this, GUID));
    }

    void AddTrigger(const TyGUID &GUID, const QString &Context, const QString &Class_) override {
        // Creates the entry if needed, which is why the assertion below holds in whatever order
        // fonts and triggers are registered.
        AddFont(GUID);
        int32_t Where = 0;
        yAssert(FindFont(GUID, Where), __FILE__, __LINE__);
        _Fonts[size_t(Where)]->Add(Context, Class_);
    }

    bool FindFont(const QString &, const QString &Class_, int32_t &Where) override {
        for (size_t i = 0; i < _Fonts.size(); ++i)
            if (_Fonts[i]->HasClass(Class_)) {
                Where = int32_t(i);
                return true;
            }
        return false;
    }

    bool FindFont(const TyGUID &GUID, int32_t &Where) override {
        for (size_t i = 0; i < _Fonts.size(); ++i)
            if (_Fonts[i]->getGUID() == GUID) {
                Where = int32_t(i);
                return true;
            }
        return false;
    }

    // The first matching entry in GUID order wins, whatever the order of registration. By their
    // first fields the four entries stand as file list (1C14090F), bar (6D6BAC80), dialog
    // (ADC78207), content (B240FA47), so a control that fits both file list and content gets the
    // file list font.
    bool FindFont(const QWidget *Control, int32_t &Where) override {
        for (size_t i = 0; i < _Fonts.size(); ++i)
            if (_Fonts[i]->Match(Control)) {
                Where = int32_t(i);
                return true;
            }
        return false;
    }

    void Start() override {
        // Sets the count instead of lowering it, dropping the initial hold. It must therefore not
        // be called inside an update bracket, whose EndUpdate would then count below zero.
        _UpdateCount = 0;
        AdjustAllFontsOfAllControls();
    }

    void BeginUpdate() override { ++_UpdateCount; }
    void EndUpdate() override {
        // Brackets nest and the outermost one applies the fonts. After Start, two nested brackets
        // count 1, 2, 1, 0 and cause a single walk.
        if (--_UpdateCount == 0)
            AdjustAllFontsOfAllControls();
    }

    void AdjustAllFontsOfAllControls() override {
        // An open bracket turns this into nothing, as its end will come here again.
        if (_UpdateCount != 0 || !qApp)
            return;
        const Ref<IyWindowManagerWindows> Windows = WindowManager()->getWindows();
        Windows->BeginNoAlign();
        // The two guards end what was begun on any way out of the function. They run in reverse
        // order, painting first and aligning last, and Windows keeps the object behind their plain
        // pointers alive.
        struct TyEndNoAlign {
            IyWindowManagerWindows *W;
            ~TyEndNoAlign() { W->EndNoAlign(); }
        } EndAlign{Windows.get()};
        Windows->BeginNoPaint();
        struct TyEndNoPaint {
            IyWindowManagerWindows *W;
            ~TyEndNoPaint() { W->EndNoPaint(); }
        } EndPaint{Windows.get()};
        // Collected first as guarded pointers: setting fonts runs handlers in the windows, and one
        // that is deleted meanwhile turns null and is skipped.
        std::vector<QPointer<QWidget>> Forms;
        for (QWidget *W : QApplication::topLevelWidgets())
            if (!W->parentWidget())
                Forms.emplace_back(W);
        for (const QPointer<QWidget> &Form : Forms)
            if (Form)
                AdjustFontsOfControlAndChildren(Form);
    }

    void AdjustFontsOfControl(QWidget *Control) override {
        int32_t Where = 0;
        // A control that no trigger fits gets the dialog font. The managed height is then adjusted
        // for this control, so the same font can have different pixel sizes on different controls.
        const TyManagedFont Font = FindFont(Control, Where) ? _Fonts[size_t(Where)]->getFont() : _DialogFont();
        const int32_t Height = CyDPIExpert::AdjustFontHeight(Control, Font.Height);
        const QFont Current = Control->font();
        // Leaves a control alone that is already right, sparing it a font change event. A font
        // given in points reports a pixel size of -1 and so does not pass for equal to a positive
        // height.
        if (Current.family() == Font.Name && Current.pixelSize() == Height)
            return;
        // Starts from the current font, so that weight, slant and other attributes stay and just
        // family and size change.
        QFont Scratch = Current;
        Scratch.setFamily(Font.Name);
        Scratch.setPixelSize(std::max(1, Height));
        // QWidget::setFont is not virtual, so a setFont declared by the derived class is reached
        // only through a pointer of that type.
        if (auto *Virtual = qobject_cast<TWinControlVirtual *>(Control))
            Virtual->setFont(Scratch);
        else
            Control->setFont(Scratch);
    }

    void AdjustFontsOfControlAndChildren(QWidget *Control) override {
        if (_UpdateCount != 0)
            return;
        AdjustFontsOfControl(Control);
        // A wrapper hands its font to its inner control itself.
        if (qobject_cast<TWinControlWrapper *>(Control))
            return;
        // Goes down through child widgets but stops at those that are windows of their own.
        for (QObject *Child : Control->children())
            if (auto *W = qobject_cast<QWidget *>(Child); W && !W->isWindow())
                AdjustFontsOfControlAndChildren(W);
    }

    void UpdateWindowsFonts() override {
        // The bracket gathers the font changes below into one walk, made when End goes out of
        // scope.
        BeginUpdate();
        struct TyEnd {
            CyFontManager *M;
            ~TyEnd() { M->EndUpdate(); }
        } End{this};
        // The content font gets its entry but no system font, since it is the user's choice. The
        // entry must exist before the bar font below asks for its height.
        AddFont(ContentFontGUID);
        const QFont IconTitle = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        // Qt measures in device-independent pixels, which are the 96-DPI
        // pixels the managed heights are kept in.
        const TyManagedFont IconTitleFont{IconTitle.family(), QFontMetrics(IconTitle).height()};
        for (const TyGUID &GUID : {DialogFontGUID, FileListFontGUID}) {
            AddFont(GUID);
            setFonts(GUID, IconTitleFont);
        }
        AddFont(BarFontGUID);
        const QFont Menu = qApp ? QApplication::font("QMenu") : IconTitle;
        // Bars take their family from the menus but their height from the content font, the same
        // rule ReadFontSettings follows.
        setFonts(BarFontGUID, TyManagedFont{Menu.family(), getFonts(ContentFontGUID).Height});
    }

    TyManagedFont getDialogFont() override { return _DialogFont(); }

    TyManagedFont getFonts(const TyGUID &GUID) override { return Entry(GUID)->getFont(); }
    void setFonts(const TyGUID &GUID, const TyManagedFont &Font) override { Entry(GUID)->setFont(Font); }
    int32_t getLargeGlyphSizes(const TyGUID &GUID) override { return Entry(GUID)->getLargeGlyphSize(); }
    int32_t getSmallGlyphSizes(const TyGUID &GUID) override { return Entry(GUID)->getSmallGlyphSize(); }
    int32_t getCount() override { return int32_t(_Fonts.size()); }
    // An index out of range throws std::out_of_range.
    Ref<IyFontManagerEntry> getEntries(int32_t Index) override { return _Fonts.at(size_t(Index)); }

    // Holds back layout and painting of the files, if they exist, around the whole change. The
    // guard ends this only if it was begun here and the files are still there.
    void SystemFontsChanged() {
        const bool Bracket = FilesAssigned();
        if (Bracket)
            Files()->BeginNoLayoutAndPaint();
        struct TyEnd {
            bool B;
            ~TyEnd() {
                if (B && FilesAssigned())
                    Files()->EndNoLayoutAndPaint();
            }
        } End{Bracket};
        UpdateWindowsFonts();
    }

private:
    // For GUIDs known to be registered; a missing one trips the assertion. The pointer returned
    // stays owned by the list.
    CyFontManagerEntry *Entry(const TyGUID &GUID) {
        int32_t Where = 0;
        yAssert(FindFont(GUID, Where), __FILE__, __LINE__);
        return _Fonts[size_t(Where)].get();
    }
    // Does not assert, as AdjustFontsOfControl uses it as the fallback: without a dialog entry it
    // yields a default font.
    TyManagedFont _DialogFont() {
        int32_t Where = 0;
        return FindFont(DialogFontGUID, Where) ? _Fonts[size_t(Where)]->getFont() : TyManagedFont();
    }

    std::vector<Ref<CyFontManagerEntry>> _Fonts;
    // Starts at one, not zero, so fonts and triggers can be set up during start-up without a walk;
    // Start takes this hold away.
    int32_t _UpdateCount = 1;
    QPointer<CySystemFontWatcher> _Watcher;
};

// Defined after the manager because it needs the full class. The sizes are marked stale before the
// walk, so a control that asks for them on the way gets those of the new font.
void CyFontManagerEntry::FontChangeEvent() {
    _GlyphSizesStale = true;
    _FontManager->AdjustAllFontsOfAllControls();
}

bool CySystemFontWatcher::eventFilter(QObject *Watched, QEvent *Event) {
    // A filter on the application object sees the events of other objects in its thread too, and
    // widgets also receive this event type. The check on Watched keeps one change from starting an
    // update for each of them.
    if (Watched == qApp && Event->type() == QEvent::ApplicationFontChange)
        _Manager->SystemFontsChanged();
    // The event is only observed and goes on to its receiver.
    return false;
}

// Pairs BeginUpdate with EndUpdate on every way out of a scope, early return and exception
// included. The pointer is plain, so the caller must hold a reference to the manager meanwhile.
struct TyFontUpdate {
    IyFontManager *M;
    explicit TyFontUpdate(IyFontManager *Manager) : M(Manager) { M->BeginUpdate(); }
    ~TyFontUpdate() { M->EndUpdate(); }
};

} // namespace

Ref<IyFontManager> NewFontManager() { return New<CyFontManager>(); }

// Created at the first call and shared from then on; NewFontManager gives a separate one with its
// own fonts and triggers.
Ref<IyFontManager> FontManager() {
    static const Ref<IyFontManager> Manager = NewFontManager();
    return Manager;
}

void RegisterFonts() { RegisterFonts(FontManager()); }

void RegisterFonts(const Ref<IyFontManager> &Manager) {
    // Adding triggers does not refresh anything by itself; the end of this bracket applies them,
    // if the manager has been started.
    TyFontUpdate Update(Manager.get());
    const QString Any;
    for (const char *Class_ :
         {"TyHintWindow", "TySnippetsInspector", "TTextPreviewW", "TyXMLElementInspector", "TyXMLElementNavigator",
          "TyXMLEntitiesInspector", "TyXMLErrorBar", "TyXMLErrorLabel", "TyXMLErrorTreeView", "TyXMLErrorTreeViewW",
          "TyXMLModelInspector", "TyXMLOutline", "TyXMLSmartOutline", "TyXPathEditor"})
        Manager->AddTrigger(ContentFontGUID, Any, QLatin1String(Class_));
    // A TxEditor is matched through the windows around it: inside one of these contexts it takes
    // the content font, elsewhere it falls through to the dialog font.
    Manager->AddTrigger(ContentFontGUID, QStringLiteral("TxAssignSchemaDialog"), QStringLiteral("TxEditor"));
    Manager->AddTrigger(ContentFontGUID, QStringLiteral("TxColorsOptionsDialog"), QStringLiteral("TyPreviewer"));
    Manager->AddTrigger(ContentFontGUID, QStringLiteral("TyGenerateSampleXMLDialog"), QStringLiteral("TxEditor"));
    Manager->AddTrigger(ContentFontGUID, QStringLiteral("TxIndentationOptionsDialog"), QStringLiteral("TxEditor"));
    Manager->AddTrigger(ContentFontGUID, QStringLiteral("TyPreviewer"), QStringLiteral("TxEditor"));
    for (const char *Class_ :
         {"TComboBoxW", "TDropDownW", "TxEditor", "TEditW", "TxQualityBar", "TyServersComboBox", "TTreeViewExtra"})
        Manager->AddTrigger(ContentFontGUID, QStringLiteral("TyWindow"), QLatin1String(Class_));
    Manager->AddTrigger(ContentFontGUID, QStringLiteral("TXMLDOMNodeListBoxW"), QStringLiteral("TVirtualListBoxW"));
    Manager->AddTrigger(FileListFontGUID, QStringLiteral("TyFileSystemListExplorer"), QStringLiteral("TListViewExtra"));
    for (const char *Class_ : {"TActionMainMenuBarW", "TyMenubarButton", "TActionToolBarW", "TyToolbarButton",
                               "TyToolbarDropDownButton", "TPageW", "TPageControlW", "TxStatusBar"})
        Manager->AddTrigger(BarFontGUID, Any, QLatin1String(Class_));
}

void ReadFontSettings(const Ref<IyStringObject> &Data) { ReadFontSettings(FontManager(), Data); }

void ReadFontSettings(const Ref<IyFontManager> &Manager, const Ref<IyStringObject> &Data) {
    TyFontUpdate Update(Manager.get());
    // Starts from the present font, so what the settings do not supply is kept. The name is taken
    // as it comes, without a check that such a font exists.
    TyManagedFont Content = Manager->getFonts(ContentFontGUID);
    Content.Name = Data->getProperties(QStringLiteral("name"));
    const QString Size = Data->getProperties(QStringLiteral("size"));
    // "14" and " 14 " give 14. An empty text, "abc", "12.5", "0", "-3" or a number too large for
    // an int all take the branch with the factory height.
    bool Ok = false;
    const int32_t Height = Size.trimmed().toInt(&Ok);
    if (Ok && Height > 0) {
        Content.Height = Height;
    } else {
        // A hand-edited preference must not stop the start: the factory
        // height stands in and the user is told in the log.
        static const ResourceString SBadSize("FontManager_y",
                                             "The font size \"%s\" is not a positive whole number; %d is used.");
        qWarning("%s", qPrintable(yString::Format(SBadSize, {Size, FactoryContentFontHeight})));
        Content.Height = FactoryContentFontHeight;
    }
    Manager->setFonts(ContentFontGUID, Content);
    // The bar font follows the content font's height and keeps its own family. The bracket above
    // makes both changes arrive in one walk.
    TyManagedFont Bar = Manager->getFonts(BarFontGUID);
    Bar.Height = Content.Height;
    Manager->setFonts(BarFontGUID, Bar);
}

void WriteFontSettings(const Ref<IyStringObject> &Data) { WriteFontSettings(FontManager(), Data); }

// Writes the two properties ReadFontSettings reads. The bar font is not written, since its height
// is derived from the content font on reading.
void WriteFontSettings(const Ref<IyFontManager> &Manager, const Ref<IyStringObject> &Data) {
    const TyManagedFont Content = Manager->getFonts(ContentFontGUID);
    Data->setProperties(QStringLiteral("name"), Content.Name);
    Data->setProperties(QStringLiteral("size"), QString::number(Content.Height));
}
