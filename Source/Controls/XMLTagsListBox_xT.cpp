/*
 * Feeds a two-column list from a vector of element declarations, which Show replaces before it
 * refreshes. The DoGet overrides answer from that vector by row index, and the second column's tag
 * is built on each request. A drag takes the same second-column text for the selected row, so what
 * is dropped matches what is shown.
 */
#include "Controls/XMLTagsListBox_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"

namespace {
const ResourceString SXMLTagsListBoxName("XMLTagsListBox_xT", "Name");
const ResourceString SXMLTagsListBoxText("XMLTagsListBox_xT", "Text");
} // namespace

TxXMLTagsListBox::TxXMLTagsListBox(QWidget *Owner) : TListBoxW(Owner) {}

void TxXMLTagsListBox::Show(std::vector<TyXMLSyntaxElementDeclaration> Declarations) {
    _XMLDOMElementList = std::move(Declarations);
    Refresh();
}

QString TxXMLTagsListBox::TagText(const TyXMLSyntaxElementDeclaration &ElementDeclaration) {
    QString Attributes;
    for (const QString &Mandatory : GetXMLSyntaxMandatoryAttributeNames(ElementDeclaration))
        Attributes += u' ' + Mandatory + QStringLiteral("=\"\"");
    // The two-argument arg fills all markers in one pass, so a percent sign inside a name is not
    // expanded again. The first marker stands twice, for the opening and the closing name.
    return QStringLiteral("<%1%2></%1>").arg(ElementDeclaration.Name, Attributes);
}

void TxXMLTagsListBox::DoGetColumnCount(int32_t &ColumnCount) { ColumnCount = 2; }

void TxXMLTagsListBox::DoGetColumnCaption(int32_t iColumn, QString &ColumnCaption) {
    ColumnCaption = iColumn == 0 ? SXMLTagsListBoxName.get() : SXMLTagsListBoxText.get();
}

void TxXMLTagsListBox::DoGetColumnWidth(int32_t, int32_t &ColumnWidth) { ColumnWidth = 100; }

void TxXMLTagsListBox::DoGetItemCount(int32_t &ItemCount) { ItemCount = int32_t(_XMLDOMElementList.size()); }

void TxXMLTagsListBox::DoGetItemText(int32_t iColumn, int32_t iItem, QString &ItemText) {
    ItemText.clear();
    // A row index outside the vector gives an empty text, which both drag methods take as nothing
    // to add.
    if (iItem < 0 || size_t(iItem) >= _XMLDOMElementList.size())
        return;
    const TyXMLSyntaxElementDeclaration &Declaration = _XMLDOMElementList[size_t(iItem)];
    ItemText = iColumn == 0 ? Declaration.Name : TagText(Declaration);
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
