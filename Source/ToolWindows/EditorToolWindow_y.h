#pragma once
// The dockable window of one editor group: a page control whose pages are
// the open documents of that group. Every page holds the document's editor
// (child 0), the element navigator above it (child 1) and the error bar below
// it (child 2).

#include "Collections/StringList_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/WinControlW_y.h"
#include "Drawing/SVGImageList_y.h"
#include "IO/Decoder_y.h"
#include "IO/Parameters_y.h"
#include "IO/URL_y.h"
#include "System/Command_xI.h"
#include "System/Settings_y.h"
#include "Text/XMLFormattingOptions_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Workbench/ToolWindow_y.h"
#include "Workbench/WindowManager_y.h"

#include <QPointer>

#include <unordered_map>

class IyFiletype;
class IyPageIndex_LOCAL_;
class TPageControlW;
class TPageW;
class IyGUID;
class IyXMLErr;
class TyXMLElementNavigator;
class TyXMLErrorBar;

class TyEditorToolWindow : public TyToolWindow {
    Q_OBJECT
public:
    explicit TyEditorToolWindow(QWidget *Owner = nullptr);
    ~TyEditorToolWindow() override;

    // Each adds a page at PageIndex (-1: after the last page) and answers
    // whether it did; Error holds why not.
    virtual bool LoadBufferedInputStream(const Ref<IyPageIndex_LOCAL_> &PageIndex, const QString &UntitledURL,
                                         bool URLIsReal, const Ref<IyBufferedInputStream> &BufferedInputStream,
                                         const TyEditorOptions &Options, QString &Error);
    virtual bool LoadTemplate(const Ref<IyPageIndex_LOCAL_> &PageIndex, const QString &URL,
                              const Ref<IyParameters> &Parameters, bool Check, bool Format,
                              TyXMLFormattingOptions StartXMLFormattingOptions,
                              TyXMLLayoutOptions StartXMLLayoutOptions, const TyEditorOptions &Options,
                              bool UseStartPoint, QString &Error, Ref<IyFiletype> &Filetype);
    virtual bool LoadText(const Ref<IyPageIndex_LOCAL_> &PageIndex, const QString &XML, const TyEditorOptions &Options);
    // ErrorHandler none: one that asks.
    virtual bool LoadURL(const Ref<IyPageIndex_LOCAL_> &PageIndex, const Ref<IyURL> &URL,
                         const TyEditorOptions &Options, QString &Error,
                         const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);

    // None rather than a failure.
    virtual TxEditor *getEditorOnPage(TPageW *Page);
    virtual TyXMLElementNavigator *getXMLElementNavigatorOnPage(TPageW *Page);
    virtual TyXMLErrorBar *getXMLErrorBarOnPage(TPageW *Page);
    virtual TxEditor *getActiveEditor();
    virtual TyXMLElementNavigator *getActiveXMLElementNavigator();
    virtual TyXMLErrorBar *getActiveXMLErrorBar();

    // The document events of the command layer; the window made last
    // holds them, and they use nothing of their own window.
    virtual void OpenEvent(IxFiles *Sender, const Ref<IyFiletype> &Filetype);
    virtual void OpenWithTemplateEvent(IxFiles *Sender, const Ref<IyFiletype> &Filetype);
    virtual void OpenZipEvent(IxFiles *Sender, const Ref<IyURL> &URL);
    virtual void ReopenEvent(IxFiles *Sender, const QString &GUID, const Ref<IyFiletype> &Filetype);
    virtual void CloseEvent(IxFiles *Sender, const Ref<IyFiletype> &Filetype);
    virtual void SaveEvent(IxFiles *Sender, const QString &GUID, const Ref<IyFiletype> &Filetype);
    virtual void SaveAsEvent(IxFiles *Sender, const QString &GUID, const Ref<IyFiletype> &OldFiletype,
                             const Ref<IyFiletype> &NewFiletype);
    // A navigator that has just become visible is filled by a restart of
    // the view synchronisation.
    virtual void XMLElementNavigatorVisibleChangedEvent(TWinControlW *Sender);
    virtual void XMLErrorBarClickEvent(const Ref<IyGUID> &Marker, bool MarkerVisible, const Ref<IyMarkupError> &XMLErr);

    // The idle work: caption, navigator and error bar of the active page,
    // the tabs, the status bar.
    virtual void UpdateActions();

    void CreateWindowEvent() override;
    void DestroyWindowEvent() override;
    bool event(QEvent *Event) override;

    // The page control's events.
    void PageControlWDragOLECollectClipData(TWinControlW *Sender, int32_t X, int32_t Y,
                                            const Ref<IyClipData> &ClipData);
    void PageControlWDragDropEvent(TWinControlW *Sender, const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept);
    void PageControlWInsertedPage(TPageControlW *Sender, TPageW *Page);
    void PageControlWMovePage(TPageControlW *Sender, TPageW *Page);
    void PageControlWRemovedPage(TPageControlW *Sender, TPageW *Page);
    void PageControlWClosePageRequest(TPageControlW *Sender, TPageW *Page);
    void PageControlWShowPage(TPageControlW *Sender, TPageW *Page);
    void PageControlWHidePage(TPageControlW *Sender, TPageW *Page);

    // The window class the window manager makes editor windows of.
    static TyWindowClass WindowClass();

    TPageControlW *PageControlW = nullptr;
    TActionPopupMenuW *TabsPopupMenu = nullptr;
    TActionPopupMenuW *EditorPopupMenu = nullptr;
    // Warning, error, success: the order the error views expect.
    TySVGImageList SeverityImages;

private:
    friend class TyEditorPages;
    void ApplyWorkbenchBackground();
    // The end of a load that showed its start at once: a failed or
    // cancelled one closes its page (a binary file keeps it).
    static void BackgroundLoadEnded(const QPointer<TPageW> &Page, TxEditor *Editor, const Ref<IyURL> &URL,
                                    const TyLoadOutcome &Outcome);
    // A new invisible page on the page control holding a new editor with
    // the page layout's settings and Options.
    TPageW *NewPage(const TyEditorOptions &Options, TxEditor *&Editor);
    // The steps after a load: captions, navigator, error bar, fonts, showing
    // the page at PageIndex, the main window's editor events.
    void FinishPage(TPageW *Page, TxEditor *Editor, const Ref<IyPageIndex_LOCAL_> &PageIndex,
                    const TyEditorOptions &Options, bool Writable);
    // The window's focus notification: the group becomes active when the
    // focus is in its page control.
    void FocusChanged();
    void UpdateCaption();
    void UpdateTabs();

    // The tab of the page whose editor changed its text or file type record
    // is made again at the next idle pass.
    static void EditorStateChanged(TxEditor *Editor);

    struct TyTabTexts {
        // The page's editor, its first child for the page's life: looked up
        // once rather than on every idle pass.
        QPointer<TxEditor> Editor;
        // Until the next idle pass: the editor reported a change, or the
        // page is new.
        bool Stale = true;
        bool Shown = false;
        QString Caption, Hint;
    };
    std::unordered_map<TPageW *, TyTabTexts> _TabTexts;
    // The open documents' short captions and places when the tabs were last
    // made: another document of a shown caption changes its tab too.
    QString _OpenDocuments;

    // What the window caption was last made of.
    struct TyCaptionSource {
        TxEditor *Editor = nullptr;
        Ref<IyURL> URL;
        bool ReadOnlyFile = false;
        TyProjectType ProjectType{};
        Ref<IyURL> Project;
        QString Product;
        bool operator==(const TyCaptionSource &Other) const {
            return Editor == Other.Editor && URL.get() == Other.URL.get() && ReadOnlyFile == Other.ReadOnlyFile &&
                   ProjectType == Other.ProjectType && Project.get() == Other.Project.get() && Product == Other.Product;
        }
    };
    TyCaptionSource _CaptionSource;
    bool _CaptionMade = false;
    QString _Caption;
};

// The last folders of Folder ("/a/shop/") that no folder of Others ends in:
// as few as tell it apart ("shop"), else the whole folder; empty when Others
// is empty.
QString DistinguishingFolder(const QString &Folder, const QStringList &Others);

// The short caption of Editor's document, followed by the folder that tells
// it from the other open documents of the same short caption ("books.xml
// (shop)"), as its tab and the Window menu show it.
QString DistinguishedCaptionShort(TxEditor *Editor);

// Inserts a row for URL at the top of a file history table (columns
// "scrollbar", "selection", URL, ImageIndex), replacing the row of the same
// URL and keeping at most 15 rows.
void InsertFileHistory(const Ref<IyStringList> &History, const QString &URL, const QString &ImageIndex);
