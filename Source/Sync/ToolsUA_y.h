#pragma once
// Where the explicit tools put their results. A tool never touches a window:
// it makes one sink per run, calls Begin before the work to clear what an
// earlier run left, and an End when the result is there. The error sink
// fills the Errors tool window's tree; the output sink sends a
// transformation's output to the web browser, an editor and the Output tool
// window, as the scenario's three flags say.

#include "IO/Blob_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"

class IyToolsUAError : public virtual IyObject {
public:
    virtual void BeginShowError() = 0;
    // Nothing to show: the tree is emptied.
    virtual void EndShowError() = 0;
    virtual void EndShowError(const Ref<IyXMLErrCluster> &XMLErrCluster) = 0;
    virtual void EndShowError(const Ref<IyXMLErrs> &XMLErrs) = 0;
};

class IyToolsUAOutput : public virtual IyObject {
public:
    virtual void BeginShowOutput() = 0;
    // After a failed transformation: its messages only (may be null).
    virtual void EndShowOutput(const Ref<IyXMLErrs> &XSLTMessages) = 0;
    // After a successful one: OutputURL is the file the output was written
    // to, OutputSave whether that file is the user's own save target.
    virtual void EndShowOutput(const Ref<IyBlob> &OutputBlob, const Ref<IyXMLErrs> &XSLTMessages, bool OutputSave,
                               const QString &OutputURL) = 0;
};

class CyToolsUAError : public CyObject, public virtual IyToolsUAError {
public:
    void BeginShowError() override;
    void EndShowError() override;
    void EndShowError(const Ref<IyXMLErrCluster> &XMLErrCluster) override;
    void EndShowError(const Ref<IyXMLErrs> &XMLErrs) override;
};

class CyToolsUAOutput : public CyObject, public virtual IyToolsUAOutput {
public:
    CyToolsUAOutput(bool OpenInBrowser, bool OpenInEditor, bool OpenInView);

    void BeginShowOutput() override;
    void EndShowOutput(const Ref<IyXMLErrs> &XSLTMessages) override;
    void EndShowOutput(const Ref<IyBlob> &OutputBlob, const Ref<IyXMLErrs> &XSLTMessages, bool OutputSave,
                       const QString &OutputURL) override;

    void EndShowOutputInBrowser(const Ref<IyXMLErrs> &XSLTMessages);
    void EndShowOutputInBrowser(const Ref<IyBlob> &OutputBlob, const Ref<IyXMLErrs> &XSLTMessages, bool OutputSave,
                                const QString &OutputURL);
    void EndShowOutputInEditor(const Ref<IyXMLErrs> &XSLTMessages);
    void EndShowOutputInEditor(const Ref<IyBlob> &OutputBlob, const Ref<IyXMLErrs> &XSLTMessages, bool OutputSave,
                               const QString &OutputURL);
    void EndShowOutputInView(const Ref<IyXMLErrs> &XSLTMessages);
    void EndShowOutputInView(const Ref<IyBlob> &OutputBlob, const Ref<IyXMLErrs> &XSLTMessages, bool OutputSave,
                             const QString &OutputURL);

private:
    const bool _OpenInBrowser;
    const bool _OpenInEditor;
    const bool _OpenInView;
};
