#pragma once
// The check and validate tools: the check and validate facade run on demand
// on the UI thread, for the active document, all open documents, one file
// URL or the files of one folder URL. Every run gathers one error cluster: the
// facade's error lists, and one success list ("%s is valid." or, for a
// checked XML document, "%s is well-formed.") per document that passed; the
// cluster is shown in the Errors tool window. Documents are read as the
// redirector serves them, so an open document is checked with its editor's
// text.

#include "Sync/Tools_y.h"

class CyCheckActiveJSONFileTool : public CyObject, public virtual IyTool {
public:
    bool CanRun(const Ref<IyURL> &ActualURL) override;
    void Run(const Ref<IyURL> &ActualURL) override;
};

class CyCheckActiveXMLFileTool : public CyObject, public virtual IyTool {
public:
    bool CanRun(const Ref<IyURL> &ActualURL) override;
    void Run(const Ref<IyURL> &ActualURL) override;
};

class CyCheckActiveXSLTFileTool : public CyObject, public virtual IyTool {
public:
    bool CanRun(const Ref<IyURL> &ActualURL) override;
    void Run(const Ref<IyURL> &ActualURL) override;
};

class CyValidateActiveDTDFileTool : public CyObject, public virtual IyTool {
public:
    bool CanRun(const Ref<IyURL> &ActualURL) override;
    void Run(const Ref<IyURL> &ActualURL) override;
};

class CyValidateActiveJSONFileTool : public CyObject, public virtual IyTool {
public:
    bool CanRun(const Ref<IyURL> &ActualURL) override;
    void Run(const Ref<IyURL> &ActualURL) override;
};

class CyValidateActiveXMLFileTool : public CyObject, public virtual IyTool {
public:
    bool CanRun(const Ref<IyURL> &ActualURL) override;
    void Run(const Ref<IyURL> &ActualURL) override;
};

class CyValidateActiveXSLTFileTool : public CyObject, public virtual IyTool {
public:
    bool CanRun(const Ref<IyURL> &ActualURL) override;
    void Run(const Ref<IyURL> &ActualURL) override;
};

// Every open document, in the order of the open-documents list.
class CyValidateAllFilesTool : public CyObject, public virtual IyTool {
public:
    bool CanRun(const Ref<IyURL> &ActualURL) override;
    void Run(const Ref<IyURL> &ActualURL) override;
};

class CyValidateFileURLTool : public CyObject, public virtual IyTool {
public:
    bool CanRun(const Ref<IyURL> &ActualURL) override;
    void Run(const Ref<IyURL> &ActualURL) override;
};

// The files directly inside the folder, in the order the file system lists
// them; sub-folders are not entered.
class CyValidateFolderURLTool : public CyObject, public virtual IyTool {
public:
    bool CanRun(const Ref<IyURL> &ActualURL) override;
    void Run(const Ref<IyURL> &ActualURL) override;
};
