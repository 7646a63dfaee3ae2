#include "ToolWindows/MainToolWindow_y.h"

#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/EditWPopupMenu_y.h"
#include "Controls/PageControl_y.h"
#include "Controls/StatusBar_y.h"
#include "Controls/VCLFIX_y.h"
#include "Dialogs/MessageBox_y.h"
#include "Drawing/DropTarget_y.h"
#include "IO/Decoder_y.h"
#include "IO/PathOrURL_y.h"
#include "ModelView/ModelD_y.h"
#include "ModelView/ModelM_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/CommandPrompt_y.h"
#include "System/Command_xI.h"
#include "System/DDEServer_y.h"
#include "System/Settings_y.h"
#include "System/Tarnwick_y.h"
#include "System/Terminator_y.h"
#include "System/WebBrowsers_y.h"
#include "Text/TextItems_xI.h"
#include "Text/XMLFormattingOptions_y.h"
#include "ToolWindows/ArchiveToolWindow_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "ToolWindows/ErrorsToolWindow_y.h"
#include "ToolWindows/MainToolWindowActions_y.h"
#include "ToolWindows/OutputToolWindow_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/EditorHyperlinkLocation_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Workbench/FontManager_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLDOMNodeList_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

TyMainToolWindow *yMainToolWindow = nullptr;
bool CloseConfirmed = false;

namespace {

const ResourceString SRefusedLink("MainToolWindow_y",
                                  "\"%s\" is not opened in the web browser: only http, https and mailto "
                                  "addresses are.");
const ResourceString SCannotOpenLink("MainToolWindow_y", "Cannot open \"%s\" in the web browser.");
const ResourceString SSettingsNotWritten("MainToolWindow_y",
                                         "These settings could not be written and keep their previous "
                                         "values: %s.");

// The row texts of an editor group list that are not read back.
const QString cScrollbar = QStringLiteral("scrollbar");
const QString cSelection = QStringLiteral("selection");
const QString cXPath = QStringLiteral("xpath");
// Sixty seconds after the start, once.
constexpr int cAutoUpdateDelayMS = 60000;

void ShowMainWarning(const QString &Text) { ShowMessageText(Text, TyMessageKind::mkWarning); }

// A file-type icon: a page with its kind written across it.
QString FiletypeSVG(const char *Label, const char *Color) {
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'>"
                          "<path d='M3 .5h7l3.5 3.5v11.5H3Z' fill='#FFF' stroke='#777'/>"
                          "<rect x='1' y='8' width='14' height='6' fill='%2'/>"
                          "<text x='8' y='13' font-family='sans-serif' font-size='5' font-weight='bold' "
                          "text-anchor='middle' fill='#FFF'>%1</text></svg>")
        .arg(QLatin1String(Label), QLatin1String(Color));
}

// The actions' icons, then the file-type icons from index 29.
void FillSVGImageList(TySVGImageList &Images, int Size) {
    static const struct {
        const char *Label, *Color;
    } cFiletypes[] = {{"DTD", "#8A5A00"}, {"HTM", "#C0392B"}, {"TXT", "#606060"},
                      {"XML", "#1F6FB2"}, {"XSD", "#6A3FA0"}, {"XSL", "#1E8449"},
                      {"RNG", "#A04000"}, {"SCH", "#117A8B"}, {"RNC", "#A04000"}};
    Images.setSize(Size, Size);
    for (int i = 0; i < 29; ++i)
        Images.AddSVG(ActionImageSVG(i));
    for (const auto &type : cFiletypes)
        Images.AddSVG(FiletypeSVG(type.Label, type.Color));
}

// The declared name a link leads to: a line and the columns (from 1) of its
// first character and of the one after it.
struct TyDeclarationName {
    int32_t Line = 0, Head = 0, Tail = 0;
};

bool DeclarationPlaceBefore(int32_t L1, int32_t C1, int32_t L2, int32_t C2) { return L1 < L2 || (L1 == L2 && C1 < C2); }

QString DeclarationLine(const Ref<IxTextItems> &Items, int32_t Line) {
    const TyLineUnits units(Items->getItems(Line)->TextUTF16);
    return units.getView().toString();
}

// A name is never blank and never runs over a line's end.
bool IsDeclaredName(const QString &Text, int32_t Line1, int32_t Line2) {
    return Line1 == Line2 && !Text.trimmed().isEmpty();
}

// In a grammar or stylesheet written as XML: the value of the name attribute
// of the start tag the place ends, read by the editor's own parser.
bool FindMarkupDeclarationName(TxEditor *Editor, int32_t Line, int32_t Linepos, TyDeclarationName &Name) {
    const Ref<IxTextItems> items = Editor->getTextItems();
    // Asked at the last character inside the tag: before its ">" and the
    // "/" of an empty element's "/>", whose end would close the element.
    int32_t line = Line, column = Linepos - 1;
    const QString text = DeclarationLine(items, line);
    if (column >= 1 && column <= text.size() && text[column - 1] == u'>')
        --column;
    if (column >= 1 && column < text.size() && text[column - 1] == u'/' && text[column] == u'>')
        --column;
    if (column < 1) {
        // The tag's last character ends the line before: the whole of it
        // lies before the place.
        if (line == 1)
            return false;
        --line;
        column = int32_t(items->getItems(line)->TextUTF16.Count) + 1;
    }
    Ref<IxXMLParser> parser = Editor->getXMLParser();
    if (!parser)
        parser = New<TxXMLParser>();
    Ref<IxXMLNode> node;
    New<CyXMLUAEditorFront>(parser, items, column, line)
        ->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, node);
    if (!node || node->getType_() != TxXMLType::xmlTypeELEMENT)
        return false;
    // The place lies in the start tag or right after its ">".
    const TPoint end = node->getCaseTail(TxXMLNodeHitType::hitStructureOpenTag);
    if (end.X == -1 || end.Y == -1 || DeclarationPlaceBefore(end.Y, end.X, Line, Linepos))
        return false;
    int32_t where = 0;
    if (!node->getAttributes()->Find(QStringLiteral("name"), where))
        return false;
    const Ref<IxXMLNode> attribute = node->getAttributes()->getAttributes(where);
    const TPoint head = attribute->getCaseIntHead(TxXMLNodeHitType::hitStructureCloseTag);
    const TPoint tail = attribute->getCaseIntTail(TxXMLNodeHitType::hitStructureCloseTag);
    if (head.X < 1 || tail.X <= head.X || !IsDeclaredName(attribute->getValue(), head.Y, tail.Y))
        return false;
    Name = {head.Y, head.X, tail.X};
    return true;
}

// In a DTD: the name after the keyword of the markup declaration the place
// ends, read by the DTD tokenizer from the state the line records keep.
bool FindDTDDeclarationName(TxEditor *Editor, int32_t Line, int32_t Linepos, TyDeclarationName &Name) {
    using G = TyXMLParserGroup;
    using S = TyXMLParserSymbol;
    // A declaration spans a few lines at most: the walk starts that far up.
    constexpr int32_t cReach = 64;
    const Ref<IxTextItems> items = Editor->getTextItems();
    // The character before the place: the declaration's ">" or inside it.
    const int32_t at = std::max(Linepos - 1, 1);
    int32_t first = std::max(1, Line - cReach);
    Int64 stackG = items->getItems(first)->getStackG(), stackS = items->getItems(first)->getStackS();
    if (stackG == 0 || stackG == cNotScanned || stackS == cNotScanned) {
        // Lines not read yet: from the start.
        first = 1;
        stackG = XMLParserStackGExternalDTD;
        stackS = XMLParserStackSExternalDTD;
    }
    const Ref<IxXMLParser> parser = New<TxXMLParser>();
    const int32_t count = int32_t(items->getCount());
    bool open = false;
    TyDeclarationName name;
    QString nameText;
    int32_t openLine = 0, openColumn = 0;
    TyLineUnits units;
    for (int32_t l = first; l <= Line; ++l) {
        IxXMLParser &p = *parser;
        for (p.First(units.Set(items->getItems(l)->TextUTF16), l == count, stackG, stackS); !p.getIsDone(); p.Next()) {
            const int32_t g = p.getGroup0();
            if (g != +G::DT_DECL_ELEMENT && g != +G::DT_DECL_ATTLIST && g != +G::DT_DECL_ENTITY &&
                g != +G::DT_DECL_NOTATION)
                continue;
            const int32_t s = p.getSymbol0();
            if (s == +S::OPEN) {
                open = true;
                name = {};
                nameText.clear();
                openLine = l;
                openColumn = p.getOffset0();
            } else if (open && s == +S::ATTRIBUTE_NAME && name.Line == 0) {
                // <!ELEMENT name ...>, <!ATTLIST name ...>, <!ENTITY % name ...>
                nameText = QString::fromUtf16(p.getText(), p.getCount());
                if (nameText != u"%")
                    name = {l, p.getOffset0(), p.getOffset1()};
            } else if (open && s == +S::CLOSE) {
                open = false;
                // The declaration runs from its "<" to its ">".
                if (!DeclarationPlaceBefore(Line, at, openLine, openColumn) &&
                    DeclarationPlaceBefore(Line, at, l, p.getOffset1()))
                    if (name.Line != 0 && IsDeclaredName(nameText, name.Line, name.Line)) {
                        Name = name;
                        return true;
                    }
            }
        }
        stackG = p.getStackG1();
        stackS = p.getStackS1();
    }
    return false;
}

// A link to a declaration leads to where its start tag or markup declaration
// ends: the grammar and stylesheet readers give the place they stand at, on
// the ">" or just past it. What the user looks for is the name declared
// there: the value of the tag's name attribute, or the name after a DTD
// declaration's keyword. False when no such markup ends there (the text
// changed since it was read, or the place is of another kind).
bool FindDeclarationName(TxEditor *Editor, int32_t Line, int32_t Linepos, TyDeclarationName &Name) {
    if (Line < 1 || Line > Editor->getTextItems()->getCount() || Linepos < 1)
        return false;
    const Ref<IyFiletype> filetype = Editor->getFiletypeRecord();
    if (filetype && filetype->getID() == TyFiletypeID::idDTD)
        return FindDTDDeclarationName(Editor, Line, Linepos, Name);
    return FindMarkupDeclarationName(Editor, Line, Linepos, Name);
}

TyModelD *NewModelD(QObject *Owner, const char *FileName, const char *XPath) {
    auto *model = new TyModelD(Owner);
    model->setFileName(QString::fromLatin1(FileName));
    model->setXPath(QString::fromLatin1(XPath));
    return model;
}

TyModelM *NewModelM(QObject *Owner, TyModelD *Model, const char *XPath) {
    auto *model = new TyModelM(Owner);
    model->setModel(Model);
    model->setXPath(QString::fromLatin1(XPath));
    return model;
}

Ref<IyStringObject> ObjectOf(TyModelD *Model, const QString &Node) { return Model->GetAsMV()->getAsObject(Node); }

template <typename E> struct TyFlag {
    const char *Name;
    E Member;
};

// One member per Boolean setting, in the table's order.
template <typename E> TySet<E> ReadFlags(TyModelD *Model, const QString &Node, std::initializer_list<TyFlag<E>> Rows) {
    const Ref<IyStringObject> data = ObjectOf(Model, Node);
    TySet<E> set;
    for (const TyFlag<E> &row : Rows)
        if (yString::ToBoolean(data->getProperties(QString::fromLatin1(row.Name))))
            set += row.Member;
    return set;
}

// Collects the names of the settings that could not be written, so that
// one message names them all and every other setting is still written.
class TySettingsWriter {
public:
    void Write(TyModelD *Model, const QString &Node, const char *Name, const QString &Value) {
        try {
            ObjectOf(Model, Node)->setProperties(QString::fromLatin1(Name), Value);
        } catch (const std::exception &) {
            _Failed << QString::fromLatin1(Name);
        }
    }
    template <typename E>
    void WriteFlags(TyModelD *Model, const QString &Node, TySet<E> Set, std::initializer_list<TyFlag<E>> Rows) {
        for (const TyFlag<E> &row : Rows)
            Write(Model, Node, row.Name, Set.contains(row.Member) ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void Run(const char *Name, const std::function<void()> &Step) {
        try {
            Step();
        } catch (const std::exception &) {
            _Failed << QString::fromLatin1(Name);
        }
    }
    void Report() {
        if (!_Failed.isEmpty())
            ShowMessageFormat(SSettingsNotWritten.get(), {_Failed.join(QStringLiteral(", "))},
                              TyMessageKind::mkWarning);
    }

private:
    QStringList _Failed;
};

const QString cSelf = QStringLiteral(".");
const QString cMargin = QStringLiteral("TN:margin");

using enum TxWorkspaceOption;
using enum TxMarginOption;
using enum TxTextOption;
using enum TxIndentationOption;
using enum TxXMLCompletionOption;
using enum TyXMLFormattingOption;
using enum TyXMLLayoutOption;

const std::initializer_list<TyFlag<TxWorkspaceOption>> cWorkspaceFlags = {{"toolbar_visible", woToolbarVisible},
                                                                          {"toolbar_large_icons", woLargeToolbarIcons},
                                                                          {"status_bar_visible", woStatusBarVisible}};
const std::initializer_list<TyFlag<TxMarginOption>> cMarginFlags = {
    {"indent_guides", moIndentGuides}, {"line_numbers", moLineNumbers}, {"visible", moMarginVisible}};
const std::initializer_list<TyFlag<TxTextOption>> cTextFlags = {
    {"automatic_validation", toXMLErrorBarVisible},
    {"block_undo_redo", toBlockUndoRedo},
    {"folding", toFolding},
    {"hyperlink_detection", toHyperlinkDetection},
    {"text_wrap", toTextWrap},
    {"whitespace_visible", toWhitespaceVisible},
    {"xml_navigator_visible", toXMLElementNavigatorVisible}};
const std::initializer_list<TyFlag<TxIndentationOption>> cIndentationFlags = {
    {"auto_detect", ioAutoDetect},
    {"auto_indent_on_enter", ioIndentOnEnter},
    {"auto_smart_indent_on_enter", ioSmartIndentOnEnter}};
const std::initializer_list<TyFlag<TxXMLCompletionOption>> cXMLCompletionFlags = {
    {"add_closing_tag", coAddClosingTag},
    {"add_mandatory_attributes", coAddMandatoryAttributes},
    {"add_mandatory_elements", coAddMandatoryElements},
    {"auto_close_tag", coAutoCloseTag},
    {"learn_structure", coLearnStructure},
    {"xml_completion", coXMLCompletionEnabled},
    {"xpath_completion", coXPathCompletion},
    {"xslt_completion_add_default_namespaces", coXSLTCompletionAddDefaultNamespaces},
    {"xslt_completion_add_output_namespace", coXSLTCompletionAddOutputNamespace}};
const std::initializer_list<TyFlag<TyXMLFormattingOption>> cXMLFormattingFlags = {
    {"clear_whitespace_only_elements", xfoClearWhitespaceOnlyElements},
    {"format_attributes", xfoFormatAttributes},
    {"format_empty_elements", xfoFormatEmptyElements},
    {"format_text", xfoFormatText},
    {"remove_whitespace_only_lines", xfoRemoveWhitespaceOnlyLines}};
const std::initializer_list<TyFlag<TyXMLLayoutOption>> cXMLLayoutFlags = {
    {"attributes_inline", xloAttributesInline},
    {"empty_element_add_space_before_slash", xloEmptyElementAddSpaceBeforeSlash},
    {"empty_element_expand", xloEmptyElementExpand},
    {"preserve_verbatim", xloPreserveVerbatim},
    {"text_inline", xloTextInline}};

// Only these leave the program for the browser; a file or any other scheme
// named in a document could run or reveal something on this machine.
bool IsBrowserScheme(const QUrl &URL) {
    const QString scheme = URL.scheme().toLower();
    return URL.isValid() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"));
}

} // namespace

TyMainToolWindow::TyMainToolWindow() {
    yMainToolWindow = this;
    setWindowTitle(Caption());
    resize(960, 640);
    // Its children paint the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto *mainMenuBar = new TActionMainMenuBarW(this);
    _MenuBar = mainMenuBar;
    _ActionManagerW = new TActionManagerW(this);
    auto *images = new TySVGImageListComponent(this);
    FillSVGImageList(*images, 16);
    _ActionManagerW->setImages(images);
    // The edits' context menus show this window's images.
    SetEditWPopupMenuActionManager(_ActionManagerW);
    _SVGImageListLarge = new TySVGImageListComponent(this);
    FillSVGImageList(*_SVGImageListLarge, 24);
    _Toolbar = new TActionToolBarW(this);
    _Toolbar->setActionManagerW(_ActionManagerW);
    _Elbow = new TyElbow(this);
    _Elbow->setBorder(true);
    _Elbow->setDirection(TyDockHostDirection::dirHorizontal);
    _StatusBar = new TxStatusBar(this);
    _StatusBar->setFixedHeight(24);

    _WorkspaceModel = NewModelD(this, "Workspace.xml", "TN:workspace");
    _FileHistoryModel = NewModelM(this, _WorkspaceModel, "TN:file_history");
    _WorkspaceEditorGroupModels[0] = NewModelM(this, _WorkspaceModel, "TN:editor_groups/TN:editor_group_1");
    _WorkspaceEditorGroupModels[1] = NewModelM(this, _WorkspaceModel, "TN:editor_groups/TN:editor_group_2");
    _WorkspaceEditorGroupModels[2] = NewModelM(this, _WorkspaceModel, "TN:editor_groups/TN:editor_group_3");
    _GeneralSettingsModel = NewModelD(this, "Preferences.xml", "TN:preferences/TN:general");
    _EditorSettingsModel = NewModelD(this, "Preferences.xml", "TN:preferences/TN:editor");
    _FontSettingsModel = NewModelD(this, "Preferences.xml", "TN:preferences/TN:font");
    _IndentationSettingsModel = NewModelD(this, "Preferences.xml", "TN:preferences/TN:indentation");
    _XMLCompletionSettingsModel = NewModelD(this, "Preferences.xml", "TN:preferences/TN:xml_completion");
    _XMLFormattingSettingsModel = NewModelD(this, "Preferences.xml", "TN:preferences/TN:xml_formatting");
    _BarsSettingsModel = NewModelD(this, "Preferences.xml", "TN:preferences/TN:bars");
    _ServersModel = NewModelD(this, "Servers.xml", "TN:servers");
    _SnippetsModel = NewModelD(this, "Snippets.xml", "TN:snippets");
    _XMLCatalogsModel = NewModelD(this, "XMLCatalogs.xml", "TN:xml_catalogs");
    _FrameworksModel = NewModelD(this, "Frameworks.xml", "TN:frameworks");
    _ScenariosByXMLModel = NewModelD(this, "Scenarios.xml", "TN:scenarios/TN:xml_x_xslt_scenarios");
    _ScenariosByXSLTModel = NewModelD(this, "Scenarios.xml", "TN:scenarios/TN:xslt_x_xml_scenarios");
    _EditorHelper = new TxEditorHelper(this);
    _EditorHelper->setModel(_EditorSettingsModel);
    _EditorHelper->OnChanged = [this](QObject *) { EditorHelperChanged(); };

    TyApplicationFacadeTargets targets = ApplicationFacadeTargets();
    targets.ServersModel = [this] { return _ServersModel; };
    targets.SnippetsModel = [this] { return _SnippetsModel; };
    targets.WorkspaceModel = [this] { return _WorkspaceModel; };
    targets.ActionManagerW = [this] { return getActionManagerW(); };
    targets.ActiveEditorSetFocus = [] {
        if (TxEditor *editor = FilesAssigned() ? Files()->getActive()->getEditor() : nullptr)
            editor->setFocus();
    };
    SetApplicationFacadeTargets(targets);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(_MenuBar);
    layout->addWidget(_Toolbar);
    layout->addWidget(_Elbow, 1);
    layout->addWidget(_StatusBar);

    _AutoUpdate = NewAutoUpdate();
    if (_AutoUpdate) {
        _AutoUpdate->setOnReady([this](IxAutoUpdate *Sender, bool Silent) { AutoUpdateReady(Sender, Silent); });
        _AutoUpdate->setOnError([this](IxAutoUpdate *Sender, bool Silent, const QString &Error) {
            AutoUpdateError(Sender, Silent, Error);
        });
    }
    _TimerAutoUpdate = new QTimer(this);
    _TimerAutoUpdate->setInterval(cAutoUpdateDelayMS);
    connect(_TimerAutoUpdate, &QTimer::timeout, this, &TyMainToolWindow::TimerAutoUpdateTimer);
    _TimerAutoUpdate->start();

    // Activation and deactivation of the program fade the workbench in and
    // out and tell the command layer; the documents shown are checked for
    // changes made outside.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState State) {
        WindowManager()->getWindows()->UpdateVisibility();
        if (!FilesAssigned())
            return;
        if (State != Qt::ApplicationActive) {
            Files()->DeactivateEvent();
            return;
        }
        Files()->ActivateEvent();
        if (!isEnabled() || QApplication::activeModalWidget())
            return;
        const Ref<IyEditorGroups> groups = EditorGroups();
        for (int32_t i = 1; i <= groups->getFileCount(); ++i) {
            const Ref<IxFile> file = groups->getFiles(i);
            if (TPageW *page = file->getPage(); page && page->getIsActivePage())
                file->CheckReloadFromURLNeeded();
        }
    });
    connect(qApp, &QGuiApplication::screenAdded, this, [this] { ScreensChanged(); });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { ScreensChanged(); });
    qApp->installEventFilter(this);

    InitializeMenuBarCues(menuBar());
    mainMenuBar->setActionManagerW(_ActionManagerW);
    _Actions = new TyMainToolWindowActions(this, _ActionManagerW, mainMenuBar, _Toolbar);
    // The fonts are known before any window is shown (the start-up gives
    // them to the windows it reads before it shows them), not only when this
    // window opens with the rest of its settings.
    ReadFontSettings(ObjectOf(_FontSettingsModel, cSelf));
}

TyMainToolWindow::~TyMainToolWindow() {
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    if (_AutoUpdate) {
        _AutoUpdate->setOnReady(nullptr);
        _AutoUpdate->setOnError(nullptr);
    }
    TyApplicationFacadeTargets targets = ApplicationFacadeTargets();
    targets.ServersModel = nullptr;
    targets.SnippetsModel = nullptr;
    targets.WorkspaceModel = nullptr;
    targets.ActionManagerW = nullptr;
    targets.ActiveEditorSetFocus = nullptr;
    SetApplicationFacadeTargets(targets);
    if (_Shown) {
        TNWK33ToTNWK66SyntaxManager()->setOnBuilding(nullptr);
        if (const Ref<IyDDEServer> server = DDEServer())
            server->setOnDDE(nullptr);
    }
    if (yMainToolWindow == this)
        yMainToolWindow = nullptr;
}

bool TyMainToolWindow::IsEmbedding() { return CommandPrompt()->getIsEmbedding(); }

Ref<IyFastObjectList<IyURL>> TyMainToolWindow::CommandLineURLs() { return CommandPrompt()->getURLs(); }

void TyMainToolWindow::UpdateToolbars() {
    const TxWorkspaceOptions workspace = Files()->getWorkspaceOptions();
    _ActionManagerW->setLargeImages(workspace.contains(woLargeToolbarIcons) ? _SVGImageListLarge : nullptr);
    _Toolbar->setVisible(workspace.contains(woToolbarVisible));
    _StatusBar->setVisible(workspace.contains(woStatusBarVisible));
    const TxTextOptions text = Files()->getTextOptions();
    Files()->setIsXMLElementNavigatorVisible(text.contains(toXMLElementNavigatorVisible));
    Files()->setIsXMLErrorBarVisible(text.contains(toXMLErrorBarVisible));
}

void TyMainToolWindow::UpdateRealTextWrapOption() {
    if (yString::ToBoolean(ObjectOf(_EditorSettingsModel, cSelf)->getProperties(QStringLiteral("text_wrap"))))
        Files()->setTextOptions(Files()->getTextOptions() + toTextWrap);
}

void TyMainToolWindow::UpdateXMLCatalog() { Files()->UpdateXMLCatalog(_XMLCatalogsModel); }

void TyMainToolWindow::ReadSettings() {
    const Ref<IxFiles> files = Files();
    files->setWorkspaceOptions(ReadFlags(_BarsSettingsModel, cSelf, cWorkspaceFlags));
    files->setMarginOptions(ReadFlags(_EditorSettingsModel, cMargin, cMarginFlags));
    // Text wrap comes only once the layout exists (UpdateRealTextWrapOption).
    files->setTextOptions(ReadFlags(_EditorSettingsModel, cSelf, cTextFlags) - toTextWrap);
    // The fonts were read when the window was made.
    files->setIndentationOptions(ReadFlags(_IndentationSettingsModel, cSelf, cIndentationFlags));
    const Ref<IyStringObject> indentation = ObjectOf(_IndentationSettingsModel, cSelf);
    files->setIndentUsingSpaces(yString::ToBoolean(indentation->getProperties(QStringLiteral("indent_using_spaces"))));
    files->setIndentWidth(yString::ToInteger(indentation->getProperties(QStringLiteral("indent_width"))));
    files->setXMLCompletionOptions(ReadFlags(_XMLCompletionSettingsModel, cSelf, cXMLCompletionFlags));
    files->setXMLFormattingOptions(ReadFlags(_XMLFormattingSettingsModel, cSelf, cXMLFormattingFlags));
    const Ref<IyStringObject> formatting = ObjectOf(_XMLFormattingSettingsModel, cSelf);
    files->setXMLFormattingTextDefault(formatting->getProperties(QStringLiteral("xml_formatting_text_default")));
    files->setXMLFormattingTextPreserve(formatting->getProperties(QStringLiteral("xml_formatting_text_preserve")));
    files->setXMLLayoutOptions(ReadFlags(_XMLFormattingSettingsModel, cSelf, cXMLLayoutFlags));
}

void TyMainToolWindow::WriteSettings() {
    const Ref<IxFiles> files = Files();
    const TyEditorOptions options = files->getEditorOptions();
    TySettingsWriter writer;
    writer.WriteFlags(_BarsSettingsModel, cSelf, files->getWorkspaceOptions(), cWorkspaceFlags);
    writer.WriteFlags(_EditorSettingsModel, cMargin, options.MarginOptions, cMarginFlags);
    writer.WriteFlags(_EditorSettingsModel, cSelf, options.TextOptions, cTextFlags);
    writer.Run("font", [this] { WriteFontSettings(ObjectOf(_FontSettingsModel, cSelf)); });
    writer.WriteFlags(_IndentationSettingsModel, cSelf, options.IndentationOptions, cIndentationFlags);
    writer.Write(_IndentationSettingsModel, cSelf, "indent_using_spaces", yBoolean::ToStr(options.IndentUsingSpaces));
    writer.Write(_IndentationSettingsModel, cSelf, "indent_width", yInteger::ToStr(options.IndentWidth));
    writer.WriteFlags(_XMLCompletionSettingsModel, cSelf, options.XMLCompletionOptions, cXMLCompletionFlags);
    writer.WriteFlags(_XMLFormattingSettingsModel, cSelf, options.XMLFormattingOptions, cXMLFormattingFlags);
    writer.Write(_XMLFormattingSettingsModel, cSelf, "xml_formatting_text_default", options.XMLFormattingTextDefault);
    writer.Write(_XMLFormattingSettingsModel, cSelf, "xml_formatting_text_preserve", options.XMLFormattingTextPreserve);
    writer.WriteFlags(_XMLFormattingSettingsModel, cSelf, options.XMLLayoutOptions, cXMLLayoutFlags);
    writer.Report();
}

void TyMainToolWindow::OpenWindowReadSettingsEvent() {
    ReadSettings();
    UpdateToolbars();
    if (IsEmbedding())
        return;
    // Once the window is shown and the loop runs: loading waits with events
    // running, which must not happen inside the show, and warnings about the
    // documents come up over the window.
    QTimer::singleShot(0, this, [this] {
        // What the turn's earlier events gave to deleteLater() goes first
        // (they have returned, so it is what Qt deletes after this one):
        // until then a question asked during the opens (a host key, a
        // certificate) ran a loop that found those deletions always due and
        // not yet allowed, and spun a whole core while the question waited.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Its questions are asked by no action: an end of the session
        // waits for them as for a command.
        const TyCommandRunning running;
        ReopenEditorGroups();
        OpenCommandLineURLs();
    });
}

bool TyMainToolWindow::OpenURL(const Ref<IyURL> &URL) {
    QString error;
    bool opened = false;
    try {
        opened = Files()->OpenURL(URL, error, nullptr);
    } catch (const std::exception &e) {
        error = GetExceptionMessage(e);
    }
    if (!opened) {
        ShowMainWarning(error);
        return false;
    }
    _OpenedURLs << URL->getToStr();
    return true;
}

void TyMainToolWindow::OpenCommandLineURLs() {
    const Ref<IyFastObjectList<IyURL>> urls = CommandLineURLs();
    for (int32_t i = 0; urls && i < urls->getCount(); ++i)
        OpenURL(urls->getItems(i));
}

namespace {

// Documents of the previous run wait at most this long for a window that
// does not paint (started hidden, or minimised).
constexpr int cReopenWaitLimitMs = 2000;

// Opens the waiting documents of the previous run once the main window has
// painted, or at once when the user does anything first: whatever the user
// reaches then (a tab, the Window menu, a search over the open documents,
// saving or closing) finds every document of the last run.
class TyReopenTrigger : public QObject {
public:
    explicit TyReopenTrigger(TyMainToolWindow *Window) : QObject(Window), _Window(Window) {
        qApp->installEventFilter(this);
        QTimer::singleShot(cReopenWaitLimitMs, this, [this] { _Window->FinishReopening(); });
    }
    ~TyReopenTrigger() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override {
        switch (Event->type()) {
        case QEvent::Paint:
            if (auto *widget = qobject_cast<QWidget *>(Watched); !_Painted && widget && widget->window() == _Window) {
                _Painted = true;
                // Behind what the first paint queued itself, so that the
                // window is on the screen and settled first.
                QTimer::singleShot(0, this,
                                   [this] { QTimer::singleShot(0, this, [this] { _Window->FinishReopening(); }); });
            }
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::TouchBegin:
            _Window->FinishReopening();
            break;
        default:
            break;
        }
        return false;
    }

private:
    TyMainToolWindow *_Window;
    bool _Painted = false;
};

// Opens a document of the last run into Pages at local index At (-1: after
// the last page). One that cannot be opened again is skipped without a word;
// the others follow.
bool OpenLastRunDocument(const Ref<IxFiles> &Files, TPageControlW *Pages, int32_t At, const Ref<IyURL> &URL) {
    QString error;
    try {
        return Files->OpenURL(New<CyPageIndex_GLOBAL_>(Pages, New<CyPageIndex_LOCAL_>(At)), URL, error,
                              New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail));
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

void TyMainToolWindow::ReopenEditorGroups() {
    if (ObjectOf(_GeneralSettingsModel, cSelf)->getProperties(QStringLiteral("reopen_files")) != QLatin1String("true"))
        return;
    const QString lastActive = _WorkspaceModel->GetAsMV()
                                   ->getAsObject(QStringLiteral("TN:file_last_active"))
                                   ->getProperties(QStringLiteral("url"));
    const Ref<IxFiles> files = Files();
    const Ref<IyEditorGroups> groups = EditorGroups();
    bool validation = false;
    files->BeginNoAutomaticValidation(validation);
    {
        TyScopeGuard endValidation([&] { files->EndNoAutomaticValidation(validation); });
        for (int32_t k = 0; k < 3; ++k) {
            // Only read, and every column is a plain value in a fixed order:
            // the rows need no declarations, whose schema would start the
            // schema model on the way to the first paint.
            const Ref<IyDOMNode> list = _WorkspaceEditorGroupModels[k]->GetAsMV()->getXMLData();
            const Ref<IyStringList> rows = list ? Ref<IyStringList>(New<CyXMLDOMNodeList>(list, nullptr))
                                                : Ref<IyStringList>(New<CyNilStringList>());
            const int32_t count = rows->getCount0();
            if (count == 0 || k >= groups->getFileGroupCount())
                continue;
            TPageControlW *pages = groups->getFileGroups(k)->getPageControl();
            if (!pages)
                continue;
            // A row that is no path or URL is skipped without a word, as one
            // that cannot be opened; the others follow.
            std::vector<Ref<IyURL>> urls(size_t(count), nullptr);
            int32_t front = -1;
            for (int32_t row = 0; row < count; ++row) {
                const QString text = rows->getValueByIndex(row, 2);
                try {
                    urls[size_t(row)] = PathOrURLToIyURL(text);
                } catch (const std::exception &) {
                    // See above.
                }
                if (front < 0 && urls[size_t(row)] && !lastActive.isEmpty() &&
                    (text == lastActive || urls[size_t(row)]->getToStr() == lastActive))
                    front = row;
            }
            pages->BeginBulkUpdate();
            pages->BeginNoPaint();
            TyScopeGuard endBrackets([&] {
                if (pages->getPageCount() > 0)
                    pages->setActivePageIndex(0);
                pages->EndBulkUpdate();
                pages->EndNoPaint();
                ++_ReopenLayoutCount;
            });
            const auto open = [&](int32_t Row) {
                const bool opened = OpenLastRunDocument(files, pages, -1, urls[size_t(Row)]);
                if (!opened)
                    urls[size_t(Row)] = nullptr;
                return opened;
            };
            // The page the group shows: the last active document where it is
            // in this group, else its first page.
            int32_t shown = front >= 0 && open(front) ? front : -1;
            for (int32_t row = 0; shown < 0 && row < count; ++row)
                if (urls[size_t(row)] && open(row))
                    shown = row;
            endBrackets.Done();
            if (shown < 0)
                continue;
            TyPendingReopen pending{pages, {}, std::vector<bool>(size_t(count), false)};
            pending.Opened[size_t(shown)] = true;
            for (int32_t row = 0; row < count; ++row)
                if (row != shown && urls[size_t(row)])
                    pending.Rows.emplace_back(row, urls[size_t(row)]);
            if (!pending.Rows.empty())
                _PendingReopen.push_back(std::move(pending));
        }
        endValidation.Done();
    }
    Ref<IyInteger> where;
    if (!lastActive.isEmpty() && files->Find(lastActive, where) && where)
        groups->ActivateAndFocusPage(where);
    if (!_PendingReopen.empty() && !_ReopenTrigger)
        _ReopenTrigger = new TyReopenTrigger(this);
}

void TyMainToolWindow::FinishReopening() {
    if (_ReopenTrigger) {
        qApp->removeEventFilter(_ReopenTrigger);
        _ReopenTrigger->deleteLater();
        _ReopenTrigger = nullptr;
    }
    if (_PendingReopen.empty())
        return;
    // Taken first: loading runs events, and an event may ask again.
    const std::vector<TyPendingReopen> pending = std::exchange(_PendingReopen, {});
    const Ref<IxFiles> files = Files();
    const Ref<IyEditorGroups> groups = EditorGroups();
    // Opening into a group focuses it: the page and the focus of before come
    // back at the end.
    TPageControlW *activePages = groups->getActivePageControl();
    const QPointer<TPageW> activePage = activePages ? activePages->getActivePage() : nullptr;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    bool validation = false;
    files->BeginNoAutomaticValidation(validation);
    {
        TyScopeGuard endValidation([&] { files->EndNoAutomaticValidation(validation); });
        for (const TyPendingReopen &group : pending) {
            TPageControlW *pages = group.Pages;
            if (!pages)
                continue;
            const QPointer<TPageW> shown = pages->getActivePage();
            pages->BeginBulkUpdate();
            pages->BeginNoPaint();
            TyScopeGuard endBrackets([&] {
                if (shown && pages->getActivePage() != shown)
                    pages->setActivePage(shown);
                pages->EndBulkUpdate();
                pages->EndNoPaint();
                ++_ReopenLayoutCount;
            });
            std::vector<bool> opened = group.Opened;
            for (const auto &[row, url] : group.Rows) {
                // Behind the rows before it that are open: the group's order
                // of the last run.
                const auto at = int32_t(std::count(opened.begin(), opened.begin() + row, true));
                opened[size_t(row)] = OpenLastRunDocument(files, pages, at, url);
            }
            endBrackets.Done();
        }
        endValidation.Done();
    }
    if (activePage)
        if (const Ref<IyInteger> where = groups->HACK2__GET_INDEX__(activePage); where && where->getValue() >= 1)
            groups->ActivateAndFocusPage(where);
    if (focus && focus != QApplication::focusWidget() && (!activePage || !activePage->isAncestorOf(focus)))
        focus->setFocus();
}

void TyMainToolWindow::WriteEditorGroups(const QStringList URLs[3]) {
    if (ObjectOf(_GeneralSettingsModel, cSelf)->getProperties(QStringLiteral("reopen_files")) != QLatin1String("true"))
        return;
    for (int32_t k = 0; k < 3; ++k) {
        const Ref<IyStringList> rows = _WorkspaceEditorGroupModels[k]->GetAsMV()->getAsList();
        rows->Clear(0);
        for (const QString &url : URLs[k])
            rows->InsertAtEnd({cScrollbar, cSelection, url, cXPath});
    }
}

void TyMainToolWindow::CloseWindowWriteSettingsEvent() {
    // The lists are written from the groups' pages: the documents still
    // waiting take their places first.
    FinishReopening();
    TySettingsWriter groupsWriter;
    groupsWriter.Run("editor_groups", [this] {
        QStringList urls[3];
        const Ref<IyEditorGroups> groups = EditorGroups();
        for (int32_t k = 0; k < 3 && k < groups->getFileGroupCount(); ++k) {
            const Ref<IyFastObjectList<IyURL>> list = groups->getFileGroups(k)->getURLs(true);
            for (int32_t i = 0; list && i < list->getCount(); ++i)
                urls[k] << list->getItems(i)->getToStr();
        }
        WriteEditorGroups(urls);
    });
    groupsWriter.Run("scenarios", [] {
        Files()->CleanUpXMLScenarios();
        Files()->CleanUpXSLTScenarios();
    });
    groupsWriter.Report();
    WriteSettings();
    // Nothing of an archive is remembered, so the window must not come back
    // empty at the next start.
    HideArchiveToolWindow();
    SaveWindows();
}

void TyMainToolWindow::CloseWindowCloseEvent() {
    Files()->CloseAllWithoutAsking(true, true);
    // After the layout was saved: the next start still shows them as they
    // were.
    for (TyToolWindow *window :
         {static_cast<TyToolWindow *>(yErrorsToolWindow), static_cast<TyToolWindow *>(yOutputToolWindow)})
        if (window)
            if (const Ref<IyWindowManagerWindowID> id = window->getWindowID())
                WindowManager()->getWindows()->Hide(id);
}

void TyMainToolWindow::ShowWindowEvent() {
    if (_Shown)
        return;
    _Shown = true;
    _Actions->AddSecondaryShortCuts();
    _Actions->UpdateBookmarks();
    TNWK33ToTNWK66SyntaxManager()->setOnBuilding(
        [Self = QPointer<TyMainToolWindow>(this)](const Ref<IyObject> &, const QString &Message) {
            if (Self)
                Self->XMLSyntaxManagerBuildingEvent(Message);
        });
    try {
        UpdateXMLCatalog();
    } catch (const std::exception &e) {
        // The catalogs of the last run stay in use; the user is told why.
        ShowException(e);
    }
    if (const Ref<IyDDEServer> server = DDEServer())
        server->setOnDDE([this](const Ref<IyDDEServer> &, const QString &PathOrURL) { DDEEvent(PathOrURL); });
}

void TyMainToolWindow::XMLSyntaxManagerBuildingEvent(const QString &Text) {
    _StatusBar->Open(Text);
    _StatusBar->repaint();
}

void TyMainToolWindow::DDEEvent(const QString &PathOrURL) {
    if (PathOrURL.isEmpty())
        return;
    // A command whose box is open goes on, after it, with the documents it
    // began with: a document handed over meanwhile opens once it returned.
    if (CommandsOrBoxesOpen()) {
        QTimer::singleShot(100, this, [this, PathOrURL] { DDEEvent(PathOrURL); });
        return;
    }
    // The documents of the last run first, so that one of them asked for
    // again is found in its place.
    FinishReopening();
    // Neither a path nor a URL: nothing to open.
    if (const Ref<IyURL> url = PathOrURLToIyURL(PathOrURL))
        OpenURL(url);
}

TySVGImageList *TyMainToolWindow::getSmallSVGImageList() { return _ActionManagerW->getSmallSVGImageList(); }

Ref<IyStringList> TyMainToolWindow::getFileHistoryList() { return _FileHistoryModel->GetAsMV()->getAsList(); }

void TyMainToolWindow::EditorDragDropEvent(TxEditor *Sender, const Ref<IyObject> &DragDropEvent, bool &Accept) {
    const Ref<IyDragDropEvent> event = DragDropEvent.as<IyDragDropEvent>();
    auto *page = Sender ? qobject_cast<TPageW *>(Sender->parentWidget()) : nullptr;
    // As if it had been dropped on the page control itself.
    if (const Ref<CyDropTarget> target = event && page && page->getPageControl()
                                             ? page->getPageControl()->getDropTarget().as<CyDropTarget>()
                                             : nullptr)
        target->DragDrop(event, Accept);
}

void TyMainToolWindow::EditorOpenHyperlinkEvent(TxEditor *, const Ref<IyObject> &HyperlinkLocationTarget,
                                                bool ShowInBrowser) {
    const Ref<IyEditorHyperlinkLocation> target = HyperlinkLocationTarget.as<IyEditorHyperlinkLocation>();
    if (!target || !target->getURL())
        return;
    if (ShowInBrowser) {
        const QString text = target->getURL()->getToStr();
        const QUrl url(text, QUrl::StrictMode);
        if (!IsBrowserScheme(url))
            ShowMessageFormat(SRefusedLink.get(), {text}, TyMessageKind::mkWarning);
        // A mail address goes to the desktop's mail program, a page to the
        // browser (which tells its own failure).
        else if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
            ShowInDefaultWebBrowser(text);
        else if (!QDesktopServices::openUrl(url))
            ShowMessageFormat(SCannotOpenLink.get(), {text}, TyMessageKind::mkWarning);
        return;
    }
    QString error;
    bool opened = false;
    try {
        opened = Files()->OpenURL(target->getURL(), error, nullptr);
    } catch (const std::exception &e) {
        error = GetExceptionMessage(e);
    }
    if (!opened) {
        ShowMainWarning(error);
        return;
    }
    TxEditor *editor = Files()->getActive()->getEditor();
    if (!editor || target->getLine() < 1)
        return;
    TyDeclarationName name;
    if (FindDeclarationName(editor, target->getLine(), target->getLinepos(), name)) {
        editor->Select(name.Tail, name.Line, name.Head, name.Line);
        return;
    }
    // The commands run on the editor itself: its Exec event only tells
    // listeners of a command, and nothing would move.
    if (editor->getCanSelectCurrentElement()) {
        editor->Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretTo>(
            {std::max(1, target->getLinepos()), target->getLine(), false, false}));
        editor->SelectCurrentElement();
    } else {
        editor->Exec(NewEditorCMD<TxEditorCommand::cmdSelectLine>({target->getLine()}));
    }
}

void TyMainToolWindow::TimerAutoUpdateTimer() {
    _TimerAutoUpdate->stop();
    if (!_AutoUpdate)
        return;
    const Ref<IyStringObject> update = ObjectOf(_GeneralSettingsModel, QStringLiteral("TN:update"));
    if (update->getProperties(QStringLiteral("check")) == QLatin1String("true"))
        _AutoUpdate->Check(false);
}

void TyMainToolWindow::StoreVersions(bool Latest, const QString &Version) {
    const Ref<IyStringObject> update = ObjectOf(_GeneralSettingsModel, QStringLiteral("TN:update"));
    update->setProperties(QStringLiteral("current_version"), ApplicationInfo()->getVersion(TyVersionInfos{
                                                                 TyVersionInfo::viMajor, TyVersionInfo::viBuild}));
    if (Latest)
        update->setProperties(QStringLiteral("latest_version"), Version);
}

void TyMainToolWindow::AutoUpdateReady(IxAutoUpdate *Sender, bool Silent) {
    const QString version = Sender->getVersion();
    const QString stored =
        ObjectOf(_GeneralSettingsModel, QStringLiteral("TN:update"))->getProperties(QStringLiteral("latest_version"));
    if (!Silent || (Sender->getMustShow() && version != stored))
        ShowMessageText(Sender->getText(), TyMessageKind::mkInformation);
    StoreVersions(true, version);
}

void TyMainToolWindow::AutoUpdateError(IxAutoUpdate *, bool Silent, const QString &Error) {
    if (!Silent)
        ShowMainWarning(Error);
    StoreVersions(false, QString());
}

QString TyMainToolWindow::Caption() {
    QStringList parts;
    const TyProjectType type = Settings()->getProjectType();
    if (type == TyProjectType::ptProject || type == TyProjectType::ptProjectUntitled)
        parts << QStringLiteral("(") + Settings()->getProjectName() + QStringLiteral(")");
    parts << ApplicationInfo()->getNameWinXX();
    return parts.join(QStringLiteral(" - "));
}

TyWindowClass TyMainToolWindow::WindowClass() {
    return {QStringLiteral("TyMainToolWindow"), [] { return static_cast<TyWindow *>(new TyMainToolWindow); }};
}

QStringList TyMainToolWindow::getOpenedURLs() const { return _OpenedURLs; }

void TyMainToolWindow::EditorHelperChanged() {
    const Ref<IyEditorGroups> groups = EditorGroups();
    for (int32_t i = 0; i < groups->HACK4a__PAGECONTROL_COUNT__(); ++i)
        if (TyEditorToolWindow *window = groups->HACK4b__GET_EDITOR_TOOL_WINDOW__(i))
            if (TxEditor *editor = window->getActiveEditor())
                editor->update();
}

void TyMainToolWindow::ScreensChanged() {
    // Each top-level window learns its screen again.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (QWindow *window = widget->windowHandle())
            widget->setScreen(window->screen());
}

bool TyMainToolWindow::FormCloseQuery() {
    if (!ApplicationRunning)
        return false;
    if (CloseConfirmed)
        return true;
    const Ref<IxFiles> files = Files();
    if (!files->SaveAllWithAsking(true) || !files->SaveProjectIfUntitled())
        return false;
    CloseConfirmed = true;
    return true;
}

namespace {

// The open boxes and menus, top one first, each as its Cancel (or its
// window's close) would end it.
void CancelOpenBoxes() {
    for (int32_t i = 0; i < 64; ++i) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
        if (popup->isVisible())
            popup->hide();
    }
    for (int32_t i = 0; i < 64; ++i) {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || box == yMainToolWindow)
            break;
        if (auto *dialog = qobject_cast<QDialog *>(box))
            dialog->done(QDialog::Rejected);
        else
            box->close();
        if (box->isVisible())
            box->hide();
    }
}

} // namespace

bool CommandsOrBoxesOpen() {
    return TyCommandRunning::Count() > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

void CloseMainWindowAfterCommands(std::function<void()> BeforeClose) {
    if (CommandsOrBoxesOpen()) {
        CancelOpenBoxes();
        // Again once the boxes' loops and their commands have returned.
        QTimer::singleShot(50, qApp,
                           [BeforeClose = std::move(BeforeClose)] { CloseMainWindowAfterCommands(BeforeClose); });
        return;
    }
    if (BeforeClose)
        BeforeClose();
    if (yMainToolWindow)
        yMainToolWindow->close();
}

void TyMainToolWindow::closeEvent(QCloseEvent *Event) {
    bool canClose = false;
    try {
        canClose = FormCloseQuery();
    } catch (const std::exception &e) {
        // Whatever failed, the documents stay open.
        ShowException(e);
    }
    if (!canClose) {
        Event->ignore();
        return;
    }
    try {
        WindowManager()->getWindows()->CloseAll();
    } catch (const std::exception &e) {
        // The settings stay as they were; closing goes on.
        ShowException(e);
    }
    Event->accept();
    QCoreApplication::quit();
}

void TyMainToolWindow::changeEvent(QEvent *Event) {
    TyWindow::changeEvent(Event);
    switch (Event->type()) {
    case QEvent::WindowStateChange:
        // Maximising and restoring realign the docked windows.
        if (layout())
            layout()->invalidate();
        break;
    case QEvent::ThemeChange:
    case QEvent::PaletteChange:
        // The bars take the new colours.
        _Toolbar->update();
        _StatusBar->update();
        break;
    default:
        break;
    }
}

void TyMainToolWindow::resizeEvent(QResizeEvent *Event) {
    if (!ApplicationRunning) {
        TyWindow::resizeEvent(Event);
        return;
    }
    // Each docked window is realigned once, at the end.
    const Ref<IyWindowManagerWindows> windows = WindowManager()->getWindows();
    windows->BeginNoAlign();
    TyScopeGuard endNoAlign([&] { windows->EndNoAlign(); });
    TyWindow::resizeEvent(Event);
    endNoAlign.Done();
}

bool TyMainToolWindow::eventFilter(QObject *Watched, QEvent *Event) {
    // The Quit key ends the program from a box too, where the main window's
    // shortcuts do not reach: the box is cancelled, its command returns, and
    // the usual close follows.
    if (Event->type() == QEvent::KeyPress && QApplication::activeModalWidget() &&
        static_cast<QKeyEvent *>(Event)->matches(QKeySequence::Quit)) {
        CloseMainWindowAfterCommands();
        return true;
    }
    // A mouse move that repeats the last one (same window, place, buttons and
    // keys) is dropped before any widget sees it.
    if (Event->type() == QEvent::MouseMove && Watched->isWindowType()) {
        const auto *move = static_cast<QMouseEvent *>(Event);
        const QPoint pos = move->globalPosition().toPoint();
        const qint64 state = qint64(move->buttons()) | (qint64(move->modifiers()) << 32);
        const bool repeated = Watched == _LastMouseMoveReceiver && pos == _LastMouseMovePos &&
                              state == _LastMouseMoveButtons;
        _LastMouseMoveReceiver = Watched;
        _LastMouseMovePos = pos;
        _LastMouseMoveButtons = state;
        if (repeated)
            return true;
    }
    return TyWindow::eventFilter(Watched, Event);
}
