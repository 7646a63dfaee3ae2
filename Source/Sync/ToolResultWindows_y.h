#pragma once
// The Errors and Output tool windows as the tool result sinks reach them.
// The windows live in a library above this one; the program installs the
// getters at start-up and tests install their own.

#include <QString>

#include <functional>

class QWidget;
class TPageControlW;
class TPageW;
class TxEditor;
class TyXMLErrorTreeView;

class IyToolsErrorsWindow {
public:
    virtual ~IyToolsErrorsWindow() = default;
    // Brings the window up through the window manager, without the focus.
    virtual void Show() = 0;
    virtual TyXMLErrorTreeView &getXMLErrorTreeView() = 0;
    // The page that holds the error text editor.
    virtual QWidget *getPage1XMLErrorEditor() = 0;
};

class IyToolsOutputWindow {
public:
    virtual ~IyToolsOutputWindow() = default;
    // Brings the window up through the window manager, without the focus.
    virtual void Show() = 0;
    virtual TPageControlW *getOutputPageControlW() = 0;
    virtual TPageW *getStdClearPage() = 0;
    virtual TPageW *getStdErrTreeViewPage() = 0;
    virtual TPageW *getStdErrTextPage() = 0;
    virtual TPageW *getStdFatalTextPage() = 0;
    virtual TPageW *getStdOutTextPage() = 0;
    virtual TPageW *getStdMessTreeViewPage() = 0;
    virtual TxEditor *getStdOutTextEditor() = 0;
    virtual TyXMLErrorTreeView &getStdMessTreeView() = 0;
};

// Each getter makes its window when it does not exist yet. A getter that is
// not installed, or answers null, means there is no such window: the sinks
// then show nothing there.
using TyToolsErrorsWindowGetter = std::function<IyToolsErrorsWindow *()>;
using TyToolsOutputWindowGetter = std::function<IyToolsOutputWindow *()>;
void SetToolsResultWindows(TyToolsErrorsWindowGetter Errors, TyToolsOutputWindowGetter Output);
IyToolsErrorsWindow *ToolsErrorsWindow();
IyToolsOutputWindow *ToolsOutputWindow();

// The error tree that validate-as-you-type fills besides the markers: the
// Errors window's while that window is shown, for a stylesheet as for every
// document (F8 lists there too, and the next run replaces its rows); null
// otherwise. It makes no window.
using TyShownErrorTreeGetter = std::function<TyXMLErrorTreeView *()>;
void SetShownErrorTree(TyShownErrorTreeGetter Getter);
TyXMLErrorTreeView *ShownErrorTree();
