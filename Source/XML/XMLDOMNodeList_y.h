#pragma once
// A table of strings kept in a DOM node N of a settings document: each child
// of N is a row; the schema declares the row element (the first particle of
// N's content model) and, for a complex row type, the columns (the particles
// of the row's content model, one child element each, in schema order). A
// column of complex type holds an XML fragment; every other cell holds its
// value as escaped text. A row of simple type holds one value as its text.
//
// Every operation reads or changes the DOM at once; the view keeps only the
// schema objects found at creation (or, given a source of the schema set, at
// the first operation that needs them) and the column count once asked.

#include "Collections/StringList_y.h"
#include "DOM/MSXML/DOM.h"
#include "DOM/SchemaModel/SchemaModel.h"

#include <functional>

// Where a list finds its schema set when it first needs the declarations.
struct TySchemaSetSource {
    std::function<Ref<IySchemaSet>()> Read;
};

class CyXMLDOMNodeList : public CyCustomStringList {
public:
    using CyCustomStringList::Find;

    // Schemas: the schema set of the node's document; null when it has none,
    // and the list then works without declarations.
    CyXMLDOMNodeList(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IySchemaSet> &Schemas);
    // The same with the schema set asked of Schemas only when an operation
    // needs the declarations: reading a schema set loads the schema reader,
    // and counting or emptying the rows, the whole use of an empty table,
    // needs none.
    CyXMLDOMNodeList(const Ref<IyDOMNode> &XMLDOMNode, TySchemaSetSource Schemas);

    Ref<IyStringList> Clone() override;
    int32_t InsertBefore(int32_t Index, const TyArrayOfString &Value) override;
    void Remove(int32_t Index) override;
    void Clear(int32_t Count) override;
    [[noreturn]] void Resize(int32_t Count, const TyArrayOfString &Value) override;
    bool Find(const QString &Value, int32_t &Where, int32_t ID) override;
    int32_t getCount0() override;
    int32_t getCount1() override;
    QString getValueByIndex(int32_t Index0, int32_t Index1) override;
    void setValueByIndex(int32_t Index0, int32_t Index1, const QString &Value) override;
    QString getValueByName(int32_t Index0, const QString &Name1) override;
    void setValueByName(int32_t Index0, const QString &Name1, const QString &Value) override;

    // Over another node with the schema objects of Schema (for Clone: a copy
    // outside the tree has no path from which to find its declarations).
    CyXMLDOMNodeList(const Ref<IyDOMNode> &XMLDOMNode, const CyXMLDOMNodeList &Schema);

private:
    void SetUp();
    // Runs SetUp with the schema set of the source, the first time.
    void Declarations();
    Ref<IyDOMNode> Row(int32_t Index0);
    Ref<IyDOMNode> CellByIndex(int32_t Index0, int32_t Index1, bool Create);
    Ref<IyDOMNode> CellByName(int32_t Index0, const QString &Name1);
    bool IsComplexCell(const Ref<IyDOMNode> &Cell);
    QString ReadCell(const Ref<IyDOMNode> &Cell, bool ByType);
    void WriteCell(const Ref<IyDOMNode> &Cell, const QString &Value, bool ByType);
    Ref<IyDOMNode> NewElement(const QString &Name);
    QString SettingsNamespace();

    Ref<IySchemaSet> _XMLDOMNamespaces;
    TySchemaSetSource _XMLDOMNamespacesSource;
    Ref<IyDOMNode> _XMLDOMNode;
    Ref<IySchemaElement> _XMLDOMNodeSchemaElement;
    Ref<IySchemaComplexType> _XMLDOMNodeSchemaComplexType;
    Ref<IySchemaModelGroup> _XMLDOMNodeSchemaModelGroup;
    Ref<IySchemaElement> _XMLDOMNodeSchemaElement_X_;
    Ref<IySchemaComplexType> _XMLDOMNodeSchemaComplexType_X_;
    Ref<IySchemaModelGroup> _XMLDOMNodeSchemaModelGroup_X_;
    // The column particles of the row content model, in schema order.
    std::vector<Ref<IySchemaElement>> _Columns;
    bool _XMLDOMNodeSchemaModelGroupParticlesAreAllSimple_X_ = true;
    int32_t _Count1 = -1;
};
