#pragma once
// Import scenarios: named, saved settings of one kind of table import, kept
// as records of a settings document, and the readers of the row fields that
// also understand the older record form.

#include "Collections/Quintle_y.h"
#include "DOM/MSXML/DOM.h"
#include "DOM/SchemaModel/SchemaModel.h"

class IyImportTableScenario : public virtual IyObject {
public:
    virtual QString getID() = 0;
    virtual QString getName() = 0;
    virtual void setName(const QString &Name) = 0;
};

class IyImportTableScenarios : public virtual IyObject {
public:
    virtual Ref<IyImportTableScenario> CreateScenario() = 0;
    virtual void DeleteScenario(const Ref<IyImportTableScenario> &Scenario) = 0;
    // The index of the record with the scenario's ID (exact), -1 for none.
    virtual int32_t FindScenario(const Ref<IyImportTableScenario> &Scenario) = 0;
    // The first scenario of exactly that name, or null.
    virtual Ref<IyImportTableScenario> FindScenarioByName(const QString &Name) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyImportTableScenario> getImportTableScenarios(int32_t Index) = 0;
};

// Scenarios compare by ID without regard to letter case.
Int64 CompareImportTableScenarioIDs(IyImportTableScenario &Self, const Ref<IyObject> &Other, Int64 Fallback);

// A search key: an ID and a name.
class CyImportTableScenario : public CyObject, public virtual IyImportTableScenario {
public:
    CyImportTableScenario(const QString &ID, const QString &Name) : _ID(ID), _Name(Name) {}
    QString getID() override { return _ID; }
    QString getName() override { return _Name; }
    void setName(const QString &Name) override { _Name = Name; }
    Int64 CompareToObject(const Ref<IyObject> &Object) override {
        return CompareImportTableScenarioIDs(*this, Object, CyObject::CompareToObject(Object));
    }

private:
    QString _ID;
    QString _Name;
};

struct CyImportTableScenariosExtra {
    // Records without the row elements: "true" in
    // first_row_contains_field_names means headers in row 0, data from row 1.
    static int32_t GetRowContainingHeaders(const Ref<IyDOMNode> &XMLDOMNode);
    static int32_t GetRowDataStarts(const Ref<IyDOMNode> &XMLDOMNode);
    static int32_t GetRowDataEnds(const Ref<IyDOMNode> &XMLDOMNode);
    // Adds a missing row_data_ends element before the template element.
    static void CreateRowDataEnds(const Ref<IyDOMNode> &XMLDOMNode);
    // The record's child element of that local name, or null.
    static Ref<IyDOMNode> Child(const Ref<IyDOMNode> &XMLDOMNode, const QString &LocalName);
    // Its text as an integer; raises for text that is no integer.
    static int32_t Integer(const Ref<IyDOMNode> &Element);
    // The decoded text of the record's child; "" without one.
    static QString ReadText(const Ref<IyDOMNode> &XMLDOMNode, const char *LocalName);
    static void WriteText(const Ref<IyDOMNode> &XMLDOMNode, const char *LocalName, const QString &Value);
    // Writes the decimal text, first adding a row element that an older
    // record lacks where the schema puts it.
    static void WriteInteger(const Ref<IyDOMNode> &XMLDOMNode, const char *LocalName, int32_t Value);
};

// A scenario of either kind of import as a live view of its record: the
// fields both kinds have (TScenario declares them), each read from and
// written to the record at once.
template <class TScenario> class TyImportTableRecordView : public CyObject, public virtual TScenario {
public:
    using Extra = CyImportTableScenariosExtra;
    explicit TyImportTableRecordView(const Ref<IyDOMNode> &XMLDOMNode) : _XMLDOMNode(XMLDOMNode) {}
    Int64 CompareToObject(const Ref<IyObject> &Object) override {
        return CompareImportTableScenarioIDs(*this, Object, CyObject::CompareToObject(Object));
    }
    QString getID() override { return Extra::ReadText(_XMLDOMNode, "id"); }
    QString getName() override { return Extra::ReadText(_XMLDOMNode, "name"); }
    void setName(const QString &Name) override { Extra::WriteText(_XMLDOMNode, "name", Name); }
    int32_t getRowContainingHeaders() override { return Extra::GetRowContainingHeaders(_XMLDOMNode); }
    void setRowContainingHeaders(int32_t RowContainingHeaders) override {
        Extra::WriteInteger(_XMLDOMNode, "row_containing_headers", RowContainingHeaders);
    }
    int32_t getRowDataStarts() override { return Extra::GetRowDataStarts(_XMLDOMNode); }
    void setRowDataStarts(int32_t RowDataStarts) override {
        Extra::WriteInteger(_XMLDOMNode, "row_data_starts", RowDataStarts);
    }
    int32_t getRowDataEnds() override { return Extra::GetRowDataEnds(_XMLDOMNode); }
    void setRowDataEnds(int32_t RowDataEnds) override {
        Extra::CreateRowDataEnds(_XMLDOMNode);
        Extra::WriteInteger(_XMLDOMNode, "row_data_ends", RowDataEnds);
    }
    QString getTemplate() override { return Extra::ReadText(_XMLDOMNode, "template"); }
    void setTemplate(const QString &Template) override { Extra::WriteText(_XMLDOMNode, "template", Template); }

protected:
    Ref<IyDOMNode> _XMLDOMNode;
};

// The scenario records under the root element of one settings file; the
// kind of import says how a record is viewed and what a new one holds.
class CyImportTableScenarioStore : public CyObject, public virtual IyImportTableScenarios {
public:
    Ref<IyImportTableScenario> CreateScenario() override;
    void DeleteScenario(const Ref<IyImportTableScenario> &Scenario) override;
    int32_t FindScenario(const Ref<IyImportTableScenario> &Scenario) override;
    Ref<IyImportTableScenario> FindScenarioByName(const QString &Name) override;
    int32_t getCount() override;
    Ref<IyImportTableScenario> getImportTableScenarios(int32_t Index) override;

protected:
    // The process-wide settings' file, its root at RootXPath.
    CyImportTableScenarioStore(const QString &File, const QString &RootXPath);
    // Over a root element and the schema set of its document (tests).
    CyImportTableScenarioStore(const Ref<IyDOMNode> &Root, const Ref<IySchemaSet> &Schemas)
        : _XMLDOMNode(Root), _Schemas(Schemas) {}
    virtual Ref<IyImportTableScenario> ViewRecord(const Ref<IyDOMNode> &Record) = 0;
    // The texts of a new record's children in the schema's order.
    virtual TyArrayOfString NewRecordValues(const QString &ID) = 0;

private:
    Ref<IyDOMNode> Record(int32_t Index);
    Ref<IyDOMNode> _XMLDOMNode;
    Ref<IySchemaSet> _Schemas;
};
