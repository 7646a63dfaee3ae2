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

class CyImportCSVScenario : public CyObject, public virtual IyImportCSVScenario {
public:
    explicit CyImportCSVScenario(const Ref<IyDOMNode> &XMLDOMNode) : _XMLDOMNode(XMLDOMNode) {}
    Int64 CompareToObject(const Ref<IyObject> &Object) override {
        return CompareImportTableScenarioIDs(*this, Object, CyObject::CompareToObject(Object));
    }
    QString getID() override;
    QString getName() override;
    void setName(const QString &Name) override;
    QChar getDelimiter() override;
    void setDelimiter(QChar Delimiter) override;
    QString getEncoding() override;
    void setEncoding(const QString &Encoding) override;
    int32_t getRowContainingHeaders() override;
    void setRowContainingHeaders(int32_t RowContainingHeaders) override;
    int32_t getRowDataStarts() override;
    void setRowDataStarts(int32_t RowDataStarts) override;
    int32_t getRowDataEnds() override;
    void setRowDataEnds(int32_t RowDataEnds) override;
    QString getTemplate() override;
    void setTemplate(const QString &Template) override;

private:
    Ref<IyDOMNode> _XMLDOMNode;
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
