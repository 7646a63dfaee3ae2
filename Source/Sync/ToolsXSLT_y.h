#pragma once
// The XSLT transformation tools of the active document: by XML file (the
// document is the input and its scenario names the stylesheet) and by XSLT
// file (the stylesheet that includes or imports the document deepest runs
// with its scenario). A document without a scenario gets the setup dialog
// first. The output is caught in memory, written to its file and handed to
// the output sink; errors go to the Errors tool window.

#include "Sync/Tools_y.h"

class CyXSLTTransformActiveXMLFileTool : public CyObject, public virtual IyTool {
public:
    bool CanRun(const Ref<IyURL> &ActualURL) override;
    void Run(const Ref<IyURL> &ActualURL) override;
};

class CyXSLTTransformActiveXSLTFileTool : public CyObject, public virtual IyTool {
public:
    bool CanRun(const Ref<IyURL> &ActualURL) override;
    void Run(const Ref<IyURL> &ActualURL) override;
};
