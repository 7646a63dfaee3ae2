#pragma once
// The workbook import scenarios of "Excel2XMLScenarios.xml": each scenario is
// a live view of its record, so every read and write goes to the settings
// document.

#include "Dialogs/ImportTableScenarios_y.h"

class IyImportExcelScenario : public virtual IyImportTableScenario {
public:
    virtual int32_t getRowContainingHeaders() = 0;
    virtual void setRowContainingHeaders(int32_t RowContainingHeaders) = 0;
    virtual int32_t getRowDataStarts() = 0;
    virtual void setRowDataStarts(int32_t RowDataStarts) = 0;
    virtual int32_t getRowDataEnds() = 0;
    virtual void setRowDataEnds(int32_t RowDataEnds) = 0;
    virtual QString getTemplate() = 0;
    virtual void setTemplate(const QString &Template) = 0;
    virtual QString getWorksheet() = 0;
    virtual void setWorksheet(const QString &Worksheet) = 0;
};

class CyImportExcelScenario : public TyImportTableRecordView<IyImportExcelScenario> {
public:
    using TyImportTableRecordView::TyImportTableRecordView;
    QString getWorksheet() override;
    void setWorksheet(const QString &Worksheet) override;
};

class CyImportExcelScenarios : public CyImportTableScenarioStore {
public:
    // The process-wide settings' "Excel2XMLScenarios.xml".
    CyImportExcelScenarios();
    // Over a root element and the schema set of its document (tests).
    CyImportExcelScenarios(const Ref<IyDOMNode> &Root, const Ref<IySchemaSet> &Schemas)
        : CyImportTableScenarioStore(Root, Schemas) {}

protected:
    Ref<IyImportTableScenario> ViewRecord(const Ref<IyDOMNode> &Record) override {
        return New<CyImportExcelScenario>(Record);
    }
    TyArrayOfString NewRecordValues(const QString &ID) override;
};

Ref<IyImportTableScenarios> ImportExcelScenarios();
