#pragma once
// The dockable window of one editor group: a page control whose pages are
// the open documents of that group. Every page holds the document's editor
// (child 0), the element navigator above it (child 1) and the error bar below
// it (child 2).

#include "IO/Decoder_y.h"
#include "Text/XMLFormattingOptions_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Workbench/ToolWindow_y.h"

class IyParameters;
class IyFiletype;
class IyPageIndex_LOCAL_;
class TPageControlW;
class TPageW;
class TyXMLElementNavigator;
class TyXMLErrorBar;

// The options a new editor gets, as the command layer holds them.
struct TyEditorOptions {
    bool IsXMLElementNavigatorVisible = false;
    bool IsXMLErrorBarVisible = false;
    TxIndentationOptions IndentationOptions;
    TxMarginOptions MarginOptions;
    TxTextOptions TextOptions;
    TxXMLCompletionOptions XMLCompletionOptions;
    TyXMLFormattingOptions XMLFormattingOptions;
    QString XMLFormattingTextDefault;
    QString XMLFormattingTextPreserve;
    TyXMLLayoutOptions XMLLayoutOptions;
    bool IndentUsingSpaces = false;
    int32_t IndentWidth = 4;
};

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
                              TyXMLFormattingOptions StartXMLFormattingOptions, TyXMLLayoutOptions StartXMLLayoutOptions,
                              const TyEditorOptions &Options, bool UseStartPoint, QString &Error,
                              Ref<IyFiletype> &Filetype);
    virtual bool LoadText(const Ref<IyPageIndex_LOCAL_> &PageIndex, const QString &XML, const TyEditorOptions &Options);
    // ErrorHandler none: one that asks.
    virtual bool LoadURL(const Ref<IyPageIndex_LOCAL_> &PageIndex, const QString &URL, const TyEditorOptions &Options,
                         QString &Error, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);

    // None rather than a failure.
    virtual TxEditor *getEditorOnPage(TPageW *Page);
    virtual TyXMLElementNavigator *getXMLElementNavigatorOnPage(TPageW *Page);
    virtual TyXMLErrorBar *getXMLErrorBarOnPage(TPageW *Page);
    virtual TxEditor *getActiveEditor();
    virtual TyXMLElementNavigator *getActiveXMLElementNavigator();
    virtual TyXMLErrorBar *getActiveXMLErrorBar();

    TPageControlW *PageControlW = nullptr;
};
