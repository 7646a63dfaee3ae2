#include "Windows/ModelView/ModelA_y.h"

#include "XML/MSXMLHexDecoder_y.h"

#include <algorithm>

namespace {

// The rows as a string table; its columns are as many as the widest row has.
class CyModelAViewNode : public CyObject, public virtual IyModelViewNode {
public:
    explicit CyModelAViewNode(const QList<QStringList> &Rows) : _Rows(Rows) {}
    Ref<IyStringList> getAsList() override {
        qsizetype columns = 1;
        for (const QStringList &row : _Rows)
            columns = std::max(columns, row.size());
        const Ref<CyStringList> list = New<CyStringList>(int32_t(columns));
        for (const QStringList &row : _Rows)
            list->InsertAtEnd(TyArrayOfString(row.begin(), row.end()));
        return list;
    }
    Ref<IyStringObject> getAsObject(const QString &) override { return New<CyNilStringObject>(); }

private:
    QList<QStringList> _Rows;
};

QList<Ref<IyDOMNode>> ChildElements(const Ref<IyDOMNode> &Node) {
    QList<Ref<IyDOMNode>> result;
    const Ref<IyDOMNodeList> children = Node->getChildNodes();
    for (int32_t i = 0; children && i < children->getLength(); ++i)
        if (const Ref<IyDOMNode> child = children->getItem(i);
            child && child->getNodeType() == TyDOMNodeType::ntElement)
            result << child;
    return result;
}

} // namespace

void TyModelA::Synchronize(bool) {
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    const Ref<IyDOMElement> root = document->createElement(QStringLiteral("items"));
    document->setDocumentElement(root);
    if (OnCreateXMLDataEvent)
        OnCreateXMLDataEvent(this, root);
    QList<QStringList> rows;
    for (const Ref<IyDOMNode> &item : ChildElements(root)) {
        QStringList row;
        for (const Ref<IyDOMNode> &column : ChildElements(item))
            row << CyMSXMLHexDecoder::Decode(column->getText());
        rows << row;
    }
    if (rows == _Rows)
        return;
    _Rows = rows;
    ++_ChangeCount;
}

Ref<IyModelViewNode> TyModelA::GetAsMV() { return New<CyModelAViewNode>(_Rows); }
