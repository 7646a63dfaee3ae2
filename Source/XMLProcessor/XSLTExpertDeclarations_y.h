#pragma once
// Answers the XPath tooltips' questions about stylesheet functions and
// variables through a new XSLT expert per question. Installed as the XPath
// layer's hook from the program's module list.

#include "XMLProcessor/XSLTExpert_y.h"
#include "XPath31/XPath31Tooltip_y.h"

#include <functional>

class CyXSLTExpertDeclarations : public CyObject, public virtual IyXPath31StylesheetDeclarations {
public:
    // NewExpert makes the expert of each question (CyXSLTExpert by default).
    explicit CyXSLTExpertDeclarations(std::function<Ref<IyXSLTExpert>()> NewExpert = {});

    bool FindFunction(const Ref<IyURL> &StylesheetURL, int32_t ContextLine, int32_t ContextLinepos, bool MustBeStatic,
                      const QString &ClarkName) override;
    bool FindVariable(const Ref<IyURL> &StylesheetURL, int32_t ContextLine, int32_t ContextLinepos, bool MustBeStatic,
                      const QString &ClarkName, QString &As, QString &Select, QString &Annotation) override;

private:
    std::function<Ref<IyXSLTExpert>()> _NewExpert;
};

// Module list entries: install the hook, and take it out again.
void InitializeXSLTExpertDeclarations();
void FinalizeXSLTExpertDeclarations();
