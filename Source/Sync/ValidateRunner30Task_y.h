#pragma once
// What validate-as-you-type does in each run. The task validates the editor's
// live text on the runner thread (an XSLT stylesheet as its queen stylesheet
// with the scenario's parameters, anything else against every schema it
// names); its result shows itself on the UI thread, unless a newer run was
// asked for meanwhile: in the error tree view when there is one, else as the
// editor's markers, and in the error bar.

#include "IO/URL_y.h"
#include "Sync/Runner30_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"
#include "XMLProcessor/XMLValidator_y.h"

class TxEditor;
class TyXMLErrorBar;
class TyXMLErrorTreeView;

class CyValidateRunner30Task : public CyObject, public virtual IyRunner30Task {
public:
    // Editor, bar and tree view are not owned; the bar and the tree view may
    // be null. They must outlive the runner (the validation manager releases
    // the runner before it lets them go).
    CyValidateRunner30Task(TxEditor *Editor, TyXMLErrorBar *XMLErrorBar, TyXMLErrorTreeView *XMLErrorTreeView);
    // Never raises: every failure of a run becomes a one-error result.
    void CalcData(Ref<IyRunner30TaskData> &Runner30TaskData) override;

private:
    Ref<IyXMLErrCluster> Validate();

    TxEditor *const _Editor;
    Int64 _RunnersID = -1;
    TyXMLErrorBar *const _XMLErrorBar;
    TyXMLErrorTreeView *const _XMLErrorTreeView;
    const Ref<IyXMLValidator> _XMLValidator;
};

class CyValidateRunner30TaskData : public CyObject, public virtual IyRunner30TaskData {
public:
    // A null cluster: the document is valid.
    CyValidateRunner30TaskData(TxEditor *Editor, Int64 RunnersID, uint32_t ThreadID, const Ref<IyURL> &URL,
                               TyXMLErrorBar *XMLErrorBar, TyXMLErrorTreeView *XMLErrorTreeView,
                               const Ref<IyXMLErrCluster> &XMLErrCluster);
    void Ready(bool &Display) override;

    Int64 getRunnersID() const { return _RunnersID; }
    uint32_t getThreadID() const { return _ThreadID; }
    Ref<IyXMLErrCluster> getXMLErrCluster() const { return _XMLErrCluster; }

private:
    TxEditor *const _Editor;
    const Int64 _RunnersID;
    const uint32_t _ThreadID;
    const Ref<IyURL> _URL;
    TyXMLErrorBar *const _XMLErrorBar;
    TyXMLErrorTreeView *const _XMLErrorTreeView;
    const Ref<IyXMLErrCluster> _XMLErrCluster;
};

// The errors moved onto the tokens they are about in the editor's text.
Ref<IyXMLErrCluster> ImproveXMLErrClusterForEditor(TxEditor *Editor, const Ref<IyXMLErrCluster> &XMLErrCluster);
