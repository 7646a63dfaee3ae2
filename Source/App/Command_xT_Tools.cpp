// The explicit checks and transformations of the command layer: each pair
// asks the tools facade, or the setup dialogs, and runs through them.
#include "App/Command_xT.h"

#include "Sync/ToolsDialogs_y.h"
#include "Sync/Tools_y.h"

bool TxFiles::CanCheckWellformedness() { return Tools()->CanCheckActiveFile(); }

void TxFiles::CheckWellformedness() { Tools()->CheckActiveFile(); }

bool TxFiles::CanValidate() { return Tools()->CanValidateActiveFile(); }

void TxFiles::Validate() { Tools()->ValidateActiveFile(); }

bool TxFiles::CanValidateAll() { return Tools()->CanValidateAllFiles(); }

void TxFiles::ValidateAll() { Tools()->ValidateAllFiles(); }

bool TxFiles::CanValidateURL(const Ref<IyURL> &URL) { return Tools()->CanValidateURL(URL); }

void TxFiles::ValidateURL(const Ref<IyURL> &URL) { Tools()->ValidateURL(URL); }

bool TxFiles::CanXSLTransform() { return Tools()->CanXSLTTransformActiveFile(); }

void TxFiles::XSLTransform() { Tools()->XSLTTransformActiveFile(); }

bool TxFiles::CanSetupXSLTransformation() { return ToolsDialogs()->CanSetupXSLTTransformation(); }

void TxFiles::SetupXSLTransformation() { ToolsDialogs()->SetupXSLTTransformation(); }
