#pragma once
// The main window of the program. The window manager makes it while the
// layout is read at start-up; it refuses to close before the message loop
// runs, and its closing writes the settings and the layout and ends the loop.
//
// This first form is a plain window titled with the project and the product
// name: it lists the documents and folders opened (named on the command line
// or handed over by the desktop), and its File menu starts a new project in a
// second process or closes the window.

#include "IO/URL_y.h"
#include "Workbench/WindowManager_y.h"

#include <QMainWindow>

class QListWidget;

class TyMainToolWindow : public QMainWindow {
public:
    TyMainToolWindow();
    ~TyMainToolWindow() override;

    // Adds the text-wrap option to the command layer's text options when the
    // editor setting "text_wrap" is "true"; never removes it.
    void UpdateRealTextWrapOption();
    // Opens a path or URL handed over by the desktop; a failure is shown as
    // a warning.
    void DDEEvent(const QString &PathOrURL);

    // The non-empty parts of "(project)" (a named or untitled project) and
    // the product name, joined with " - ".
    static QString Caption();
    static TyWindowClass WindowClass();
    // The URL texts of the documents and folders opened, in order.
    QStringList getOpenedURLs() const;

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    // The first show: the settings, then the documents named on the command
    // line (not for a service start).
    void OpenWindowReadSettings();
    bool OpenURL(const Ref<IyURL> &URL);
    void WriteSettings();

    bool _Opened = false;
    QListWidget *_Documents = nullptr;
};

// The main window while it exists.
extern TyMainToolWindow *yMainToolWindow;
