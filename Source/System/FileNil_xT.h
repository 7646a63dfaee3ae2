#pragma once
// The null document: it stands for the absence of a document and answers
// "no" to every availability query.

#include "System/Command_xI.h"

class TxFileNil : public TxObject, public virtual IxFile {
public:
    void CheckReloadFromURLNeeded() override {}
    void UpdateAfterActivation() override {}
    void UpdateAfterSave() override {}
    void UpdateAfterSaveAs() override {}
    // Closing no document is an impossible call.
    bool Close() override;
    bool getIsActive() override { return false; }
    void setIsActive(bool) override {}
    QString getCaptionLong() override;
    QString getCaptionShortUSER() override { return {}; }
    TyArrayOfString getStatus() override { return {}; }
    TxEditor *getEditor() override { return nullptr; }
    TyXMLElementNavigator *getXMLElementNavigator() override { return nullptr; }
    TyXMLErrorBar *getXMLErrorBar() override { return nullptr; }
    TPageW *getPage() override { return nullptr; }
};
