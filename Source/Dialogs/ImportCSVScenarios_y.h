#pragma once
// The CSV import scenarios of "CSV2XMLScenarios.xml": each scenario is a live
// view of its record, so every read and write goes to the settings document.

#include "Dialogs/ImportTableScenarios_y.h"

class IyImportCSVScenario : public virtual IyImportTableScenario {
public:
    virtual QChar getDelimiter() = 0;
    virtual void setDelimiter(QChar Delimiter) = 0;
    virtual QString getEncoding() = 0;
    virtual void setEncoding(const QString &Encoding) = 0;
    virtual int32_t getRowContainingHeaders() = 0;
    virtual void setRowContainingHeaders(int32_t RowContainingHeaders) = 0;
    virtual int32_t getRowDataStarts() = 0;
    virtual void setRowDataStarts(int32_t RowDataStarts) = 0;
    virtual int32_t getRowDataEnds() = 0;
    virtual void setRowDataEnds(int32_t RowDataEnds) = 0;
    virtual QString getTemplate() = 0;
    virtual void setTemplate(const QString &Template) = 0;
};

class CyImportCSVScenario : public TyImportTableRecordView<IyImportCSVScenario> {
public:
    using TyImportTableRecordView::TyImportTableRecordView;
    QChar getDelimiter() override;
    void setDelimiter(QChar Delimiter) override;
    QString getEncoding() override;
    void setEncoding(const QString &Encoding) override;
};

class CyImportCSVScenarios : public CyImportTableScenarioStore {
public:
    // The process-wide settings' "CSV2XMLScenarios.xml".
    CyImportCSVScenarios();
    // Over a root element and the schema set of its document (tests).
    CyImportCSVScenarios(const Ref<IyDOMNode> &Root, const Ref<IySchemaSet> &Schemas)
        : CyImportTableScenarioStore(Root, Schemas) {}

protected:
    Ref<IyImportTableScenario> ViewRecord(const Ref<IyDOMNode> &Record) override {
        return New<CyImportCSVScenario>(Record);
    }
    TyArrayOfString NewRecordValues(const QString &ID) override;
};

Ref<IyImportTableScenarios> ImportCSVScenarios();
