#pragma once
// The element declarations of a grammar document in two columns, the name
// and a ready-made tag with the element's mandatory attributes, which the
// user drags out of the list into a text.

#include "Controls/ListBoxW_y.h"
#include "DOM/MSXML/DOM.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"

#include <vector>

class TxXMLTagsListBox : public TListBoxW {
    Q_OBJECT
public:
    explicit TxXMLTagsListBox(QWidget *Owner = nullptr);

    // Shows the element declarations under Syntax, the root of a grammar
    // document; none without one. The list keeps their values: the node is
    // only where they are read from.
    virtual void Open(const Ref<IyDOMNode> &Syntax) {
        _Syntax = Syntax;
        Show(Syntax ? GetXMLSyntaxElementDeclarations(Syntax) : std::vector<TyXMLSyntaxElementDeclaration>());
    }
    Ref<IyDOMNode> getSyntax() const { return _Syntax; }

    // The tag of an element declaration: "<name a=\"\" b=\"\"></name>" with
    // its mandatory attributes in document order.
    static QString TagText(const TyXMLSyntaxElementDeclaration &ElementDeclaration);

protected:
    void DoGetColumnCount(int32_t &ColumnCount) override;
    void DoGetColumnCaption(int32_t iColumn, QString &ColumnCaption) override;
    void DoGetColumnWidth(int32_t iColumn, int32_t &ColumnWidth) override;
    void DoGetItemCount(int32_t &ItemCount) override;
    void DoGetItemText(int32_t iColumn, int32_t iItem, QString &ItemText) override;
    void CollectOLEActiveDragDropClipData(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) override;
    void StartOLEActiveDragDrop(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) override;

private:
    void Show(std::vector<TyXMLSyntaxElementDeclaration> Declarations);
    // The selected row's tag, from the rows as the list shows them: empty
    // when nothing is selected or the row went with a refresh.
    QString SelectedTagText();

    Ref<IyDOMNode> _Syntax;
    std::vector<TyXMLSyntaxElementDeclaration> _XMLDOMElementList;
};
