#pragma once
// The application command object (see Command_xI.h) and the global Files.

#include "System/Command_xI.h"
#include "System/CommandPromptBuilder_y.h"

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
    TxTextOptions getTextOptions() override { return _TextOptions; }
    void setTextOptions(TxTextOptions TextOptions) override { _TextOptions = TextOptions; }

    // The command line of a second process: the program file, then the
    // option "new-project" (ProjectURL none) or "project" with the URL.
    static Ref<IyCommandPromptBuilder> SecondProcessCommandPrompt(const Ref<IyURL> &ProjectURL);

private:
    TxTextOptions _TextOptions;
};


