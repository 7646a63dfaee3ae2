#pragma once
// The application command object: the commands of the main window that do
// not belong to one document. One object, created by the program body, is the
// global Files.
//
// This first form holds what start-up and the main window use: opening a
// document or folder, starting a second process of the program for a new or
// another project, and the text options every new document gets.

#include "Collections/Fast/FastList_y.h"
#include "Collections/GUID_y.h"
#include "Collections/StringDictionary_y.h"
#include "IO/Decoder_y.h"
#include "IO/URL_y.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLInputData_y.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

// A node tree of the Java side; none exists until the Java host is built.
class IyXOMInputTree;
class IyPageIndex_GLOBAL_;
class TxEditor;
class TPageW;
class TyXMLElementNavigator;
class TyXMLErrorBar;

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

// The command object of one open document: every command that concerns one
// document. It keeps no state of its own; every answer is read from its page
// at the moment of the call. When no document is active the same questions go
// to the null document (TxFileNil), which answers "no".
class IxFiles;

class IxFile : public virtual IxObject {
public:
    // Reloads when the file changed outside the program (asking first when
    // there are unsaved changes).
    virtual void CheckReloadFromURLNeeded() = 0;
    // Records the document as the last active file of the workspace.
    virtual void UpdateAfterActivation() = 0;
    virtual void UpdateAfterSave() = 0;
    virtual void UpdateAfterSaveAs() = 0;
    // Closes the page, asking to save unsaved changes.
    virtual bool Close() = 0;
    virtual bool getIsActive() = 0;
    // Makes the page the active page of its page control.
    virtual void setIsActive(bool IsActive) = 0;
    virtual QString getCaptionLong() = 0;
    // The text of the page tab.
    virtual QString getCaptionShortUSER() = 0;
    // The texts of the status bar.
    virtual TyArrayOfString getStatus() = 0;
    virtual TxEditor *getEditor() = 0;
    virtual TyXMLElementNavigator *getXMLElementNavigator() = 0;
    virtual TyXMLErrorBar *getXMLErrorBar() = 0;
    virtual TPageW *getPage() = 0;
};

// The document events of the application command object; each has one
// handler, which assigning replaces.
using TxFilesOpenEvent = std::function<void(IxFiles *Sender, const Ref<IyFiletype> &Filetype)>;
using TxFilesOpenWithTemplateEvent = TxFilesOpenEvent;
using TxFilesOpenProjectEvent = std::function<void(IxFiles *Sender, const QString &URL)>;
using TxFilesOpenZipEvent = TxFilesOpenProjectEvent;
using TxFilesReopenEvent =
    std::function<void(IxFiles *Sender, const QString &GUID, const Ref<IyFiletype> &Filetype)>;
using TxFilesSaveEvent = TxFilesReopenEvent;
using TxFilesSaveAsEvent = std::function<void(IxFiles *Sender, const QString &GUID,
                                              const Ref<IyFiletype> &OldFiletype, const Ref<IyFiletype> &NewFiletype)>;
using TxFilesCloseEvent = TxFilesOpenEvent;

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
    // The active document (the null document when none), the number of open
    // documents and document Index (1-based; the null document outside).
    virtual Ref<IxFile> getActive() = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IxFile> getFiles(int32_t Index) = 0;
    // Opens the URLs one after the other at a place in an editor group.
    virtual bool OpenURLs(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const TyArrayOfString &URLs) = 0;
    virtual bool OpenURLs(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const Ref<IyFastObjectList<IyURL>> &URLs) = 0;
    // Goes to an error marker of an open document, opening the document when
    // hyperlinks are allowed.
    virtual bool OpenURL(const QString &URL, TyXMLErrSeverity ErrSeverity, bool HyperAllowed, const Ref<IyGUID> &Marker,
                         bool MarkerVisible, bool FocusEditor, QString &Error) = 0;
    virtual Ref<IyStringDictionary> GetXMLScenarios() = 0;
    virtual Ref<IyStringDictionary> GetXSLTScenarios() = 0;
    virtual void UpdateXMLScenarios(const Ref<IyURL> &OldURL, const Ref<IyURL> &NewURL) = 0;
    virtual void UpdateXSLTScenarios(const Ref<IyURL> &OldURL, const Ref<IyURL> &NewURL) = 0;
    virtual void DestroyAllMarkers(const QString &URL) = 0;
    virtual bool getIsXMLElementNavigatorVisible() = 0;
    virtual bool getIsXMLErrorBarVisible() = 0;
    virtual void setOnOpen(const TxFilesOpenEvent &Value) = 0;
    virtual void setOnOpenWithTemplate(const TxFilesOpenWithTemplateEvent &Value) = 0;
    virtual void setOnOpenZip(const TxFilesOpenZipEvent &Value) = 0;
    virtual void setOnReopen(const TxFilesReopenEvent &Value) = 0;
    virtual void setOnSave(const TxFilesSaveEvent &Value) = 0;
    virtual void setOnSaveAs(const TxFilesSaveAsEvent &Value) = 0;
    virtual void setOnClose(const TxFilesCloseEvent &Value) = 0;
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
