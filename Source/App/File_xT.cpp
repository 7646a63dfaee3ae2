#include "App/File_xT.h"

#include "App/Command_xT.h"
#include "Collections/Assert_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/Encoding_y.h"
#include "IO/URLSyntax_y.h"
#include "System/Settings_y.h"
#include "Windows/Controls/PageControl_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLElementNavigator_y.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "XML/Filetype_y.h"

namespace {

const ResourceString SBinary("File_xT", "Binary");
const ResourceString SModified("File_xT", "Modified");
const ResourceString SOverwrite("File_xT", "Overwrite");
const ResourceString SInsert("File_xT", "Insert");
const ResourceString SBOM("File_xT", "BOM");
const ResourceString SOneTab("File_xT", "1 Tab");
const ResourceString SOneSpace("File_xT", "1 Space");
const ResourceString SSpaces("File_xT", "%d Spaces");
const ResourceString SDefinedBy("File_xT", "defined by");
const ResourceString
    SModifiedOutside("File_xT",
                     "%s\r\n\r\nThe file has been modified outside of %s.\r\n\r\nDo you want to reload it?\r\nAll your "
                     "unsaved changes to this file will be lost!\r\n\r\nDo you want to reload it anyway?");

const QString cWorkspace = QStringLiteral("Workspace.xml");
const QString cLastActivePath = QStringLiteral("TN:workspace/TN:file_last_active/TN:path");
const QString cLastActiveURL = QStringLiteral("TN:workspace/TN:file_last_active/TN:url");

// The text of the editor's URL, empty when there is none or it cannot be read.
QString URLTextOf(TxEditor *Editor) {
    try {
        const Ref<IyURL> url = Editor->getURL();
        return url ? url->getToStr() : QString();
    } catch (const std::exception &) {
        // Recording the last active file never fails: such a URL is not recorded.
        return {};
    }
}

void WriteWorkspace(const QString &XPath, const QString &Text) {
    if (const Ref<IyDOMNode> node = Settings()->Open(cWorkspace, false)->Open(XPath))
        node->setText(Text);
}

} // namespace

TxFile::TxFile(TxFiles *Files, TPageW *Page) : _Files(Files), _Page(Page) {}

template <class T> T *TxFile::Child(int Index) {
    int widgets = 0;
    T *child = nullptr;
    for (QObject *o : _Page->children())
        if (o->isWidgetType() && widgets++ == Index) {
            child = qobject_cast<T *>(o);
            break;
        }
    yAssert(child != nullptr, __FILE__, __LINE__);
    return child;
}

void TxFile::CheckReloadFromURLNeeded() {
    if (_Files && _Files->getIsReloading())
        return;
    TxEditor *editor = getEditor();
    if (!editor->CheckReloadFromURLNeeded())
        return;
    // Reset first, so that the question comes once per change.
    editor->ResetReloadFromURLNeeded();
    if (!editor->getIsDirty()) {
        ReloadFromURLWithoutAsking();
        return;
    }
    _Page->SetFocus();
    if (MessageBoxFormat(SModifiedOutside, {editor->getCaptionLong(), ProductName()}, TyMessageKind::mkWarning,
                         {TyMessageButton::mbtYes, TyMessageButton::mbtNo}) == idYes)
        ReloadFromURLWithoutAsking();
}

void TxFile::UpdateAfterActivation() {
    if (!getEditor()->getIsUntitled())
        UpdateAfterSaveAs();
}

void TxFile::UpdateAfterSave() {}

void TxFile::UpdateAfterSaveAs() {
    // A password never goes into the settings, which are plain files that a
    // project may share.
    const QString url = CyURLSyntax::StripPassword(URLTextOf(getEditor()));
    QString path;
    try {
        path = url.isEmpty() ? QString() : CyURLSyntax::ToPathSyntax(url);
    } catch (const std::exception &) {
        // A URL without a path form (a server's) records no path.
    }
    if (!path.isEmpty())
        WriteWorkspace(cLastActivePath, path);
    if (!url.isEmpty())
        WriteWorkspace(cLastActiveURL, url);
}

void TxFile::UpdateFiletypeAfterChangeInSettings() { getEditor()->UpdateFiletype(true, true); }

bool TxFile::getIsActive() { return _Page->getIsActivePage(); }

void TxFile::setIsActive(bool IsActive) { _Page->setIsActivePage(IsActive); }

bool TxFile::getIsBinary() { return getEditor()->getIsBinary(); }

bool TxFile::getIsFocused() { return getEditor()->hasFocus(); }

bool TxFile::getIsReadOnly() { return getEditor()->getIsReadOnly(); }

TxIndentationOptions TxFile::getIndentationOptions() { return getEditor()->getIndentationOptions(); }

void TxFile::setIndentationOptions(TxIndentationOptions IndentationOptions) {
    getEditor()->setIndentationOptions(IndentationOptions);
}

TxMarginOptions TxFile::getMarginOptions() { return getEditor()->getMarginOptions(); }

void TxFile::setMarginOptions(TxMarginOptions MarginOptions) { getEditor()->setMarginOptions(MarginOptions); }

TxTextOptions TxFile::getTextOptions() { return getEditor()->getTextOptions(); }

void TxFile::setTextOptions(TxTextOptions TextOptions) { getEditor()->setTextOptions(TextOptions); }

TxXMLCompletionOptions TxFile::getXMLCompletionOptions() { return getEditor()->getXMLCompletionOptions(); }

void TxFile::setXMLCompletionOptions(TxXMLCompletionOptions XMLCompletionOptions) {
    getEditor()->setXMLCompletionOptions(XMLCompletionOptions);
}

TyXMLFormattingOptions TxFile::getXMLFormattingOptions() { return getEditor()->getXMLFormattingOptions(); }

void TxFile::setXMLFormattingOptions(TyXMLFormattingOptions XMLFormattingOptions) {
    getEditor()->setXMLFormattingOptions(XMLFormattingOptions);
}

QString TxFile::getXMLFormattingTextDefault() { return getEditor()->getXMLFormattingTextDefault(); }

void TxFile::setXMLFormattingTextDefault(const QString &XMLFormattingTextDefault) {
    getEditor()->setXMLFormattingTextDefault(XMLFormattingTextDefault);
}

QString TxFile::getXMLFormattingTextPreserve() { return getEditor()->getXMLFormattingTextPreserve(); }

void TxFile::setXMLFormattingTextPreserve(const QString &XMLFormattingTextPreserve) {
    getEditor()->setXMLFormattingTextPreserve(XMLFormattingTextPreserve);
}

TyXMLLayoutOptions TxFile::getXMLLayoutOptions() { return getEditor()->getXMLLayoutOptions(); }

void TxFile::setXMLLayoutOptions(TyXMLLayoutOptions XMLLayoutOptions) {
    getEditor()->setXMLLayoutOptions(XMLLayoutOptions);
}

// The page's own bar and navigator: inactive pages are hidden, so the
// controls' own flags, not their visibility on screen, are the answer.
bool TxFile::getIsXMLElementNavigatorVisible() { return getXMLElementNavigator()->getVisible(); }

void TxFile::setIsXMLElementNavigatorVisible(bool IsXMLElementNavigatorVisible) {
    const Ref<IyFiletype> filetype = getEditor()->getFiletypeRecord();
    const bool isXML = filetype && filetype->getID() == TyFiletypeID::idXML;
    getXMLElementNavigator()->setVisible_(isXML && IsXMLElementNavigatorVisible);
}

bool TxFile::getIsXMLErrorBarVisible() { return getXMLErrorBar()->getVisible(); }

void TxFile::setIsXMLErrorBarVisible(bool IsXMLErrorBarVisible) {
    getXMLErrorBar()->setVisible_(getEditor()->getCanAutomaticValidate() && IsXMLErrorBarVisible);
}

bool TxFile::getIndentUsingSpaces() { return getEditor()->getIndentUsingSpaces(); }

void TxFile::setIndentUsingSpaces(bool IndentUsingSpaces) { getEditor()->setIndentUsingSpaces(IndentUsingSpaces); }

int32_t TxFile::getIndentWidth() { return getEditor()->getIndentWidth(); }

void TxFile::setIndentWidth(int32_t IndentWidth) {
    TxEditor *editor = getEditor();
    editor->setIndentWidth(IndentWidth);
    editor->setTabWidth(editor->getIndentWidth());
}

QString TxFile::getCaptionLong() { return getEditor()->getCaptionLong(); }

QString TxFile::getCaptionShortUSER() { return getEditor()->getCaptionShortUSER(); }

TyArrayOfString TxFile::getStatus() {
    TxEditor *editor = getEditor();
    const Ref<IyFiletype> filetype = editor->getFiletypeRecord();
    if (filetype && filetype->getID() == TyFiletypeID::idBinary)
        return {SBinary};
    QString encoding;
    if (const Ref<IyEncoding> e = filetype ? filetype->getEncoding() : nullptr) {
        encoding = e->getName();
        if (filetype->getBOM())
            encoding += QStringLiteral(" (") + SBOM + u')';
        if (!e->getSupported())
            encoding += u'?';
    }
    const QString indentation = editor->getIndentation();
    QString indent = SOneTab;
    if (indentation.startsWith(u' '))
        indent = indentation.size() == 1 ? SOneSpace.get() : yString::Format(SSpaces, {int32_t(indentation.size())});
    return {QString::number(editor->getLine()) + u':' + QString::number(editor->getLinepos()),
            editor->getCharacterCodeUnderCursor(),
            editor->getIsDirty() ? SModified.get() : QString(),
            editor->getOverwrite() ? SOverwrite.get() : SInsert.get(),
            encoding,
            indent,
            editor->getPlatform(),
            filetype ? filetype->getDisplayNameLong(SDefinedBy) : QString(),
            editor->getPanic() ? QStringLiteral("!") : QString()};
}

TxEditor *TxFile::getEditor() { return Child<TxEditor>(0); }

TyXMLElementNavigator *TxFile::getXMLElementNavigator() { return Child<TyXMLElementNavigator>(1); }

TyXMLErrorBar *TxFile::getXMLErrorBar() { return Child<TyXMLErrorBar>(2); }

TPageW *TxFile::getPage() { return _Page; }
