#pragma once
// The application command object: the commands of the main window that do
// not belong to one document. One object, created by the program body, is the
// global Files.
//
// This first form holds what start-up and the main window use: opening a
// document or folder, starting a second process of the program for a new or
// another project, and the text options every new document gets.

#include "IO/Decoder_y.h"
#include "IO/URL_y.h"
#include "XML/XMLInputData_y.h"

#include <QPointer>
#include <QWidget>

#include <vector>

// A node tree of the Java side; none exists until the Java host is built.
class IyXOMInputTree;

// The editor's text options (the editors read them from here too).
enum class TxTextOption : uint8_t {
    toBlockUndoRedo,
    toFolding,
    toHyperlinkDetection,
    toTextWrap,
    toWhitespaceVisible,
    toXMLElementNavigatorVisible,
    toXMLErrorBarVisible
};
using TxTextOptions = TySet<TxTextOption>;
enum class TxWorkspaceOption { woLargeToolbarIcons, woStatusBarVisible, woToolbarVisible };
using TxWorkspaceOptions = TySet<TxWorkspaceOption>;

class IxFiles : public virtual IxObject {
public:
    // Opens the document or folder; false with the message in Error when it
    // cannot (also for none). ErrorHandler may be none. The URL is the value
    // made where the name came in (command line, desktop, dialog).
    virtual bool OpenURL(const Ref<IyURL> &URL, QString &Error,
                         const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) = 0;
    virtual bool CanNewProject() = 0;
    // Starts a second process of the program with a new project.
    virtual bool NewProject() = 0;
    virtual bool CanOpenProject() = 0;
    // Starts a second process of the program with that project; the running
    // process keeps its own.
    virtual bool OpenProject(const Ref<IyURL> &ProjectURL) = 0;
    // The content of the open document with this URL, as the redirector
    // serves it to processing: true when one is open. Until documents have
    // editors none is open.
    virtual bool OpenXMLInputData(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XMLInputData) {
        (void)URL;
        (void)XMLInputData;
        return false;
    }
    virtual bool OpenXMLInputDataWithoutContent(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XMLInputData) {
        (void)URL;
        (void)XMLInputData;
        return false;
    }
    virtual bool OpenXOMInputTree(const Ref<IyURL> &URL, Ref<IyXOMInputTree> &XOMInputTree) {
        (void)URL;
        (void)XOMInputTree;
        return false;
    }
    // Empty until the workspace keeps its options.
    virtual TxWorkspaceOptions getWorkspaceOptions() { return {}; }
    virtual TxTextOptions getTextOptions() = 0;
    virtual void setTextOptions(TxTextOptions TextOptions) = 0;
    // Nestable, for batch work over many windows (font and DPI changes):
    // while held, the top-level windows neither lay out nor repaint; the
    // last end does both once.
    virtual void BeginNoLayoutAndPaint();
    virtual void EndNoLayoutAndPaint();

private:
    int32_t _NoLayoutAndPaintCount = 0;
    std::vector<QPointer<QWidget>> _NoLayoutAndPaintWindows;
};

// The global application command object; set once by the program body and
// released at the end (SetFiles(nullptr)).
Ref<IxFiles> Files();
void SetFiles(const Ref<IxFiles> &Files);
// Whether Files is set (before start-up has made it, or after the end, it is
// not).
bool FilesAssigned();
