// The transformation scenario tables of the command layer: live views of
// "Scenarios.xml", their renaming when a document is saved under a new name
// and their clean-up of rows whose file is gone.
#include "App/Command_xT.h"

#include "ModelView/ModelD_y.h"
#include "XMLProcessor/Queen_y.h"

Ref<IyStringDictionary> TxFiles::GetXMLScenarios() { return New<CyStringDictionary>(GetScenariosByXMLTable(), 1); }

Ref<IyStringDictionary> TxFiles::GetXSLTScenarios() { return New<CyStringDictionary>(GetScenariosByXSLTTable(), 0); }

// Rows of stylesheets and documents that are gone leave the tables when the
// settings are written; the queen then answers from the rows that remain.
void TxFiles::CleanUpXMLScenarios() {
    NotifyXMLScenariosUpdated();
    RemoveStaleScenarios(GetXMLScenarios(), 1);
    ClearQueenXSLTScenarioCache();
}

void TxFiles::CleanUpXSLTScenarios() {
    NotifyXSLTScenariosUpdated();
    RemoveStaleScenarios(GetXSLTScenarios(), 0);
    ClearQueenXSLTScenarioCache();
}

void TxFiles::UpdateXMLScenarios(const Ref<IyURL> &OldURL, const Ref<IyURL> &NewURL) {
    NotifyXMLScenariosUpdated();
    RenameScenarioURL(GetXMLScenarios(), 0, OldURL->getToStr(), NewURL->getToStr());
}

void TxFiles::UpdateXSLTScenarios(const Ref<IyURL> &OldURL, const Ref<IyURL> &NewURL) {
    NotifyXSLTScenariosUpdated();
    RenameScenarioURL(GetXSLTScenarios(), 1, OldURL->getToStr(), NewURL->getToStr());
}
