#pragma once
// The application command object (see Command_xI.h) and the global Files.

#include "System/Command_xI.h"
#include "System/CommandPromptBuilder_y.h"
#include "System/FileNil_xT.h"

class TxFiles : public TxObject, public virtual IxFiles {
public:
    // A document is loaded into an editor on the registered editor pages
    // (EditorPages); a folder, or any URL while no pages are registered, is
    // only checked to be there, and showing it is left to the caller.
    bool OpenURL(const Ref<IyURL> &URL, QString &Error, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) override;
    bool CanNewProject() override { return true; }
    bool NewProject() override;
    bool CanOpenProject() override { return true; }
    bool OpenProject(const Ref<IyURL> &ProjectURL) override;
    // Until the editor groups own the documents, there are none.
    Ref<IxFile> getActive() override;
    int32_t getCount() override { return 0; }
    Ref<IxFile> getFiles(int32_t Index) override;
    bool OpenURLs(const Ref<IyPageIndex_GLOBAL_> &, const TyArrayOfString &) override { return false; }
    bool OpenURLs(const Ref<IyPageIndex_GLOBAL_> &, const Ref<IyFastObjectList<IyURL>> &) override { return false; }
    bool OpenURL(const QString &, TyXMLErrSeverity, bool, const Ref<IyGUID> &, bool, bool, QString &) override {
        return false;
    }
    Ref<IyStringDictionary> GetXMLScenarios() override { return nullptr; }
    Ref<IyStringDictionary> GetXSLTScenarios() override { return nullptr; }
    void UpdateXMLScenarios(const Ref<IyURL> &, const Ref<IyURL> &) override {}
    void UpdateXSLTScenarios(const Ref<IyURL> &, const Ref<IyURL> &) override {}
    void DestroyAllMarkers(const QString &) override {}
    bool getIsXMLElementNavigatorVisible() override { return false; }
    bool getIsXMLErrorBarVisible() override { return false; }
    void setOnOpen(const TxFilesOpenEvent &) override {}
    void setOnOpenWithTemplate(const TxFilesOpenWithTemplateEvent &) override {}
    void setOnOpenZip(const TxFilesOpenZipEvent &) override {}
    void setOnReopen(const TxFilesReopenEvent &) override {}
    void setOnSave(const TxFilesSaveEvent &) override {}
    void setOnSaveAs(const TxFilesSaveAsEvent &) override {}
    void setOnClose(const TxFilesCloseEvent &) override {}
    TxTextOptions getTextOptions() override { return _TextOptions; }
    void setTextOptions(TxTextOptions TextOptions) override { _TextOptions = TextOptions; }

    // The command line of a second process: the program file, then the
    // option "new-project" (ProjectURL none) or "project" with the URL.
    static Ref<IyCommandPromptBuilder> SecondProcessCommandPrompt(const Ref<IyURL> &ProjectURL);

private:
    TxTextOptions _TextOptions;
};


