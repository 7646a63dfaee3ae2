#include "Controls/XMLTagsListBox_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"

namespace {
const ResourceString SXMLTagsListBoxName("XMLTagsListBox_xT", "Name");
const ResourceString SXMLTagsListBoxText("XMLTagsListBox_xT", "Text");
} // namespace

TxXMLTagsListBox::TxXMLTagsListBox(QWidget *Owner) : TListBoxW(Owner) {}

void TxXMLTagsListBox::Open(const Ref<IyDOMNode> &Syntax) {
    if (Syntax) {
        const Ref<IyDOMNodeList> Elements = GetXMLSyntaxElementDeclarations(Syntax);
        _Syntax = Syntax;
        _XMLDOMElementList = Elements;
    } else {
        _Syntax = nullptr;
        _XMLDOMElementList = nullptr;
    }
    Refresh();
}

QString TxXMLTagsListBox::TagText(const Ref<IyDOMNode> &ElementDeclaration) {
    const QString Name = GetXMLSyntaxDeclarationName(ElementDeclaration);
    QString Attributes;
    for (const QString &Mandatory : GetXMLSyntaxMandatoryAttributeNames(ElementDeclaration))
        Attributes += u' ' + Mandatory + QStringLiteral("=\"\"");
    return QStringLiteral("<%1%2></%1>").arg(Name, Attributes);
}

void TxXMLTagsListBox::DoGetColumnCount(int32_t &ColumnCount) { ColumnCount = 2; }

void TxXMLTagsListBox::DoGetColumnCaption(int32_t iColumn, QString &ColumnCaption) {
    ColumnCaption = iColumn == 0 ? SXMLTagsListBoxName.get() : SXMLTagsListBoxText.get();
}

void TxXMLTagsListBox::DoGetColumnWidth(int32_t, int32_t &ColumnWidth) { ColumnWidth = 100; }

void TxXMLTagsListBox::DoGetItemCount(int32_t &ItemCount) {
    ItemCount = _XMLDOMElementList ? _XMLDOMElementList->getLength() : 0;
}

void TxXMLTagsListBox::DoGetItemText(int32_t iColumn, int32_t iItem, QString &ItemText) {
    ItemText.clear();
    const Ref<IyDOMNode> Declaration = _XMLDOMElementList ? _XMLDOMElementList->getItem(iItem) : nullptr;
    if (!Declaration)
        return;
    ItemText = iColumn == 0 ? GetXMLSyntaxDeclarationName(Declaration) : TagText(Declaration);
}

QString TxXMLTagsListBox::SelectedTagText() { return getItemText(getSelectedIndex(), 1); }

void TxXMLTagsListBox::CollectOLEActiveDragDropClipData(int32_t X, int32_t Y, const Ref<IyClipData> &ClipData) {
    TListBoxW::CollectOLEActiveDragDropClipData(X, Y, ClipData);
    const QString Text = SelectedTagText();
    if (!Text.isEmpty())
        ClipData->AddText(Text);
}

void TxXMLTagsListBox::StartOLEActiveDragDrop(int32_t, int32_t, const Ref<IyClipData> &ClipData) {
    // The rows may have changed since the press: the tag is read now, from
    // what the list shows.
    ClipData->Clear();
    const QString Text = SelectedTagText();
    if (!Text.isEmpty())
        ClipData->AddText(Text);
}
