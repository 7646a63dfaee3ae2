/*
 * Shows clusters of error lists as a tree, one row per error, and ties the error rows to markers
 * kept by a host through callbacks. Open turns a cluster into groups of items and hands them to
 * the model in one reset; making an error item asks the host for its marker, and Close gives the
 * markers back after the model has been emptied. The items compute their column texts on first use
 * and cache them, and the model passes those texts to the view. Moving the current row,
 * double-clicking and clicking a link run through the items back to the host's callbacks.
 * UpdateColors runs before painting and prepares the icons and palettes that the model and the
 * view share.
 */
#include "Windows/Views/XMLErrorTreeView_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Coloring/ColorManager_y.h"
#include "Drawing/Clipboard_y.h"
#include "Drawing/Colors_y.h"
#include "Drawing/SVGImageList_y.h"
#include "Drawing/ThemeColors_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/URL_y.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "XML/XMLErrs_y.h"

#include <QAbstractItemModel>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

const ResourceString SMessages("XMLErrorTreeView_y", "Messages");
const ResourceString SDetails("XMLErrorTreeView_y", "Details");
const ResourceString SProcessor("XMLErrorTreeView_y", "Processor");

// The order is a contract: ImageIndexOfSeverity returns positions in this array, and the model's
// Icons array has room for the same three.
const char *const cSeveritySVGs[3] = {
    // Warning.
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><path d='M8 1.5 15 14.5H1Z' fill='#E8A317'/>"
    "<path d='M7.25 5.5h1.5v5h-1.5zM7.25 11.75h1.5v1.5h-1.5z' fill='#FFF'/></svg>",
    // Error.
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><circle cx='8' cy='8' r='7' fill='#D9342B'/>"
    "<path d='M5 5l6 6M11 5l-6 6' stroke='#FFF' stroke-width='1.75'/></svg>",
    // Success.
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><circle cx='8' cy='8' r='7' fill='#2E8B3A'/>"
    "<path d='M4.5 8.25l2.5 2.5 4.5-5' fill='none' stroke='#FFF' stroke-width='1.75'/></svg>"};

// The width of the first column when it carries the expand buttons.
constexpr int cButtonsWidth = 25;
// Room added to the Details column after fitting it.
constexpr int cDetailsExtra = 25;
// The rows the Details and Processor columns are fitted to.
constexpr int cFitRows = 200;

// Six severities share three pictures: the three error grades give 1, and errInfo gives 2 just as
// errOk does. The switch has no default, so a value outside the listed ones falls through to the
// exception.
int32_t ImageIndexOfSeverity(TyXMLErrSeverity Severity) {
    switch (Severity) {
    case TyXMLErrSeverity::errWarning:
        return 0;
    case TyXMLErrSeverity::errError:
    case TyXMLErrSeverity::errFatal:
    case TyXMLErrSeverity::errTermination:
        return 1;
    case TyXMLErrSeverity::errInfo:
    case TyXMLErrSeverity::errOk:
        return 2;
    }
    throw CyShouldNeverHappenException();
}

} // namespace

// Appends to the list without clearing it. The tree looks the pictures up as 0 to 2, so a list
// meant for setSeverityImages needs these three in front: after two other pictures a warning would
// sit at 2 and be asked for at 0.
void AddXMLErrorSeverityImages(TySVGImageList &Images) {
    for (const char *SVG : cSeveritySVGs)
        Images.AddSVG(QString::fromLatin1(SVG));
}

// ---------------------------------------------------------------------------
// The items.

CyXMLErrorTreeViewItemXMLErr::CyXMLErrorTreeViewItemXMLErr(TyXMLErrorTreeView *XMLErrorTreeView,
                                                           const Ref<IyXMLErr> &XMLErr)
    : _XMLErr(XMLErr), _XMLErrorTreeView(XMLErrorTreeView), _XMLErrGiven(XMLErr) {
    // The host is called while the item is still being constructed, so the tree pointer and the
    // given error must be set by the initialisers before this.
    RenewMarker();
}

// Starts again from the error first given, not from the host's last answer, so repeated renewals
// do not build on each other. The old marker is let go here without a call to OnDestroyMarker.
void CyXMLErrorTreeViewItemXMLErr::RenewMarker() {
    _XMLMarker = nullptr;
    _XMLErr = _XMLErrGiven;
    // The host may fill in both the marker and a replacement error; without a handler the marker
    // stays null and the error stays the given one.
    _XMLErrorTreeView->DoCreateMarkerEvent(_XMLErrGiven, _XMLMarker, _XMLErr);
    // A host that answers no error keeps the one it was given.
    if (!_XMLErr)
        _XMLErr = _XMLErrGiven;
    // The place may have moved: the cached values follow the error.
    _Column3Location = nullptr;
    // These texts are derived from the location. Close also reads the location again to tell the
    // host which URL a marker belongs to, so a stale one would name the wrong document.
    _Column3URL.clear();
    _Column3FileNameExt.clear();
    _Column3FileNameExtLocation.clear();
    _Column3URLLocation.clear();
}

// Orders by file name, then line, then position in the line, the last two as numbers: "a.xml" 3:7
// comes before "a.xml" 12:1. Both items must be error rows, since the casts are used unchecked.
int32_t CyXMLErrorTreeViewItemXMLErr::CompareItems(const Ref<IyXMLErrorTreeViewItem> &Item1,
                                                   const Ref<IyXMLErrorTreeViewItem> &Item2, int32_t) {
    const Ref<IyXMLErrorTreeViewItemXMLErr> A = Item1.as<IyXMLErrorTreeViewItemXMLErr>();
    const Ref<IyXMLErrorTreeViewItemXMLErr> B = Item2.as<IyXMLErrorTreeViewItemXMLErr>();
    if (const int Names = A->getColumn3FileNameExt().compare(B->getColumn3FileNameExt()); Names != 0)
        return Names < 0 ? -1 : 1;
    const Ref<IyXMLLocation> L1 = A->getColumn3Location(), L2 = B->getColumn3Location();
    // An error without a location counts as line -1 and so sorts ahead of errors with a line in
    // the same file.
    const int32_t Line1 = L1 ? L1->getLine() : -1, Line2 = L2 ? L2->getLine() : -1;
    if (Line1 != Line2)
        return Line1 < Line2 ? -1 : 1;
    const int32_t Pos1 = L1 ? L1->getLinepos() : -1, Pos2 = L2 ? L2->getLinepos() : -1;
    return Pos1 == Pos2 ? 0 : (Pos1 < Pos2 ? -1 : 1);
}

// Writes a fixed record of five lines, even where a value is empty, so a given value keeps its
// place in each record. The closing empty string separates one record from the next.
void CyXMLErrorTreeViewItemXMLErr::DumpForClipboard(const Ref<IyFastStringList> &Clipboard) {
    Clipboard->InsertAtEnd(getColumn1Description());
    Clipboard->InsertAtEnd(getColumn2DetailsReasonDoc());
    Clipboard->InsertAtEnd(getColumn3URLLocation());
    Clipboard->InsertAtEnd(getColumn3Processor());
    Clipboard->InsertAtEnd(QString());
}

// Column -1 is accepted and gives no text, as does the column of expand buttons; any other unknown
// column is a programming error and throws.
QString CyXMLErrorTreeViewItemXMLErr::GetText(int32_t Column) {
    switch (Column) {
    case -1:
    case TyXMLErrorTreeViewW::colButtons:
        return QString();
    case TyXMLErrorTreeViewW::colMessages:
        return getColumn1Description();
    case TyXMLErrorTreeViewW::colDetails:
        return getColumn2Details();
    case TyXMLErrorTreeViewW::colProcessor:
        return getColumn3Processor();
    }
    throw CyShouldNeverHappenException();
}

// The icon belongs to the message column; -1 tells the model that a cell has none.
int32_t CyXMLErrorTreeViewItemXMLErr::GetImageIndex(int32_t Column) {
    return Column == TyXMLErrorTreeViewW::colMessages ? ImageIndexOfSeverity(getColumn0Severity()) : -1;
}

// Does nothing when the error has no URL or the host set no handler, so callers need not test
// first. The marker goes along and may be null.
void CyXMLErrorTreeViewItemXMLErr::Jump(bool HyperAllowed, bool FocusEditor) {
    if (!CanJump(HyperAllowed) || !_XMLErrorTreeView->OnJump)
        return;
    _XMLErrorTreeView->OnJump(_XMLErrorTreeView, getColumn3URL(), getColumn0Severity(), HyperAllowed, _XMLMarker,
                              FocusEditor);
}

// A URL is all a jump needs; the parameter has no influence on the answer here.
bool CyXMLErrorTreeViewItemXMLErr::CanJump(bool) { return !getColumn3URL().isEmpty(); }

// Used to pick the first error to jump to: an OK message with a URL can be jumped to by hand but
// is passed over by the automatic jump.
bool CyXMLErrorTreeViewItemXMLErr::CanJumpAndIsError(bool HyperAllowed) {
    return CanJump(HyperAllowed) && getColumn0Severity() != TyXMLErrSeverity::errOk;
}

void CyXMLErrorTreeViewItemXMLErr::OpenDoc() {
    if (_XMLErrorTreeView->OnOpenDoc)
        _XMLErrorTreeView->OnOpenDoc(_XMLErrorTreeView, _XMLErr->getReasonDoc());
}

// Also decides whether the Details cell is drawn underlined and reacts to a click, so what looks
// like a link and what opens are the same cells.
bool CyXMLErrorTreeViewItemXMLErr::CanOpenDoc() { return CyURLSyntax::IsValidURL(_XMLErr->getReasonDoc()); }

// The value errOk doubles as "not read yet". An error that really is errOk is therefore read again
// on each call, with the same result.
TyXMLErrSeverity CyXMLErrorTreeViewItemXMLErr::getColumn0Severity() {
    if (_Column0Severity == TyXMLErrSeverity::errOk)
        _Column0Severity = _XMLErr->getSeverity();
    return _Column0Severity;
}

QString CyXMLErrorTreeViewItemXMLErr::getColumn1Description() {
    // One line per row: a CR LF pair reads as a space; a lone CR or LF stays.
    if (_Column1Description.isEmpty())
        _Column1Description = _XMLErr->getReason().replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return _Column1Description;
}

// As in the other cached columns, an empty string means "not computed yet", so an error without an
// ID asks again each time.
QString CyXMLErrorTreeViewItemXMLErr::getColumn2Details() {
    if (_Column2Details.isEmpty())
        _Column2Details = _XMLErr->getReasonID();
    return _Column2Details;
}

// The form for the clipboard, where no link can be clicked: the ID, a space and the documentation
// address. Without an address it is the ID alone, with no trailing space.
QString CyXMLErrorTreeViewItemXMLErr::getColumn2DetailsReasonDoc() {
    if (_Column2DetailsReasonDoc.isEmpty()) {
        const QString Doc = _XMLErr->getReasonDoc();
        _Column2DetailsReasonDoc = Doc.isEmpty() ? getColumn2Details() : getColumn2Details() + u' ' + Doc;
    }
    return _Column2DetailsReasonDoc;
}

Ref<IyXMLLocation> CyXMLErrorTreeViewItemXMLErr::getColumn3Location() {
    if (!_Column3Location)
        _Column3Location = _XMLErr->getLocation();
    return _Column3Location;
}

// Stays empty when the error has no location, and an empty URL is what makes CanJump refuse.
QString CyXMLErrorTreeViewItemXMLErr::getColumn3URL() {
    if (_Column3URL.isEmpty())
        if (const Ref<IyXMLLocation> Location = getColumn3Location())
            _Column3URL = Location->getURL();
    return _Column3URL;
}

// Finds a short name in steps: a URL that is not hierarchical is taken whole, otherwise the file
// name is used. If the URL cannot be parsed or ends without a file name, the protocol and host
// stand in, so that the row still names its source.
QString CyXMLErrorTreeViewItemXMLErr::getColumn3FileNameExt() {
    if (!_Column3FileNameExt.isEmpty())
        return _Column3FileNameExt;
    const QString URL = getColumn3URL();
    if (!CyURLSyntax::IsHierarchicalURL(URL)) {
        _Column3FileNameExt = URL;
        return URL;
    }
    const Ref<IyURL> Parsed = CyURL::TryNew(URL);
    _Column3FileNameExt = Parsed ? Parsed->getFileNameExt() : QString();
    if (_Column3FileNameExt.isEmpty())
        _Column3FileNameExt = CyURLSyntax::GetParts(TNeededURLSyntaxParts{TNeededURLSyntaxPart::NeedURLSyntaxProtocol,
                                                                          TNeededURLSyntaxPart::NeedURLSyntaxHostName},
                                                    URL, true);
    return _Column3FileNameExt;
}

QString CyXMLErrorTreeViewItemXMLErr::WithLocation(const QString &Text) {
    const Ref<IyXMLLocation> Location = getColumn3Location();
    if (!Location || Location->getLine() == -1)
        return Text;
    if (Location->getLinepos() == -1)
        return Text + u' ' + QString::number(Location->getLine());
    return Text + u' ' + QString::number(Location->getLine()) + u':' + QString::number(Location->getLinepos());
}

// The URL is tested first so that an error without one gives an empty text instead of a bare line
// number.
QString CyXMLErrorTreeViewItemXMLErr::getColumn3FileNameExtLocation() {
    if (_Column3FileNameExtLocation.isEmpty() && !getColumn3URL().isEmpty())
        _Column3FileNameExtLocation = WithLocation(getColumn3FileNameExt());
    return _Column3FileNameExtLocation;
}

QString CyXMLErrorTreeViewItemXMLErr::getColumn3URLLocation() {
    if (_Column3URLLocation.isEmpty() && !getColumn3URL().isEmpty())
        _Column3URLLocation = WithLocation(getColumn3URL());
    return _Column3URLLocation;
}

// The processor information is optional; without it the column stays empty.
QString CyXMLErrorTreeViewItemXMLErr::getColumn3Processor() {
    if (_Column3Processor.isEmpty())
        if (const Ref<IyProcessorInfo> Info = _XMLErr->getProcessorInfo())
            _Column3Processor = ProcessorShownName(Info->getName());
    return _Column3Processor;
}

CyXMLErrorTreeViewItemXMLErrs::CyXMLErrorTreeViewItemXMLErrs(TyXMLErrorTreeView *XMLErrorTreeView,
                                                             const Ref<IyXMLErrs> &XMLErrs)
    : _XMLErrorTreeView(XMLErrorTreeView), _XMLErrs(XMLErrs) {}

// Lists are ordered by their description alone. The comparison result is reduced to -1, 0 or 1.
int32_t CyXMLErrorTreeViewItemXMLErrs::CompareItems(const Ref<IyXMLErrorTreeViewItem> &Item1,
                                                    const Ref<IyXMLErrorTreeViewItem> &Item2, int32_t) {
    const int Result = Item1.as<IyXMLErrorTreeViewItemXMLErrs>()->getColumn1Description().compare(
        Item2.as<IyXMLErrorTreeViewItemXMLErrs>()->getColumn1Description());
    return Result == 0 ? 0 : (Result < 0 ? -1 : 1);
}

// A list's row fills the message column and leaves the others empty, which matters when Open fits
// the Details and Processor columns: their widths come from the error rows.
QString CyXMLErrorTreeViewItemXMLErrs::GetText(int32_t Column) {
    switch (Column) {
    case -1:
    case TyXMLErrorTreeViewW::colButtons:
    case TyXMLErrorTreeViewW::colDetails:
    case TyXMLErrorTreeViewW::colProcessor:
        return QString();
    case TyXMLErrorTreeViewW::colMessages:
        return getColumn1Description();
    }
    throw CyShouldNeverHappenException();
}

// ---------------------------------------------------------------------------
// The host's side.

void TyXMLErrorTreeView::DoCreateMarkerEvent(const Ref<IyXMLErr> &XMLErr, Ref<IyGUID> &Marker,
                                             Ref<IyXMLErr> &XMLErrImproved) {
    if (OnCreateMarker)
        OnCreateMarker(this, XMLErr, Marker, XMLErrImproved);
}

// A row for which the host made no marker is skipped. An error without a location is reported with
// an empty URL, so the handler must be ready for that.
void TyXMLErrorTreeView::DoDestroyMarkerEvent(const Ref<IyXMLLocation> &Location, const Ref<IyGUID> &Marker) {
    if (OnDestroyMarker && Marker)
        OnDestroyMarker(this, Location ? Location->getURL() : QString(), Marker);
}

void TyXMLErrorTreeView::DoJumpEvent(const Ref<IyXMLErrorTreeViewItem> &Item, bool HyperAllowed, bool FocusEditor) {
    if (Item)
        Item->Jump(HyperAllowed, FocusEditor);
}

// ---------------------------------------------------------------------------
// The rows: a list's row has the internal ID 0 at the top, an error's row
// under a list the list's row plus 1. Items are made when the tree is opened
// (every row is expanded, so every row is met at once) and dropped with it.

class TyXMLErrorTreeModel : public QAbstractItemModel {
public:
    // One list with its errors, both in display order. ListItem is null when the cluster holds a
    // single list, because no row is shown for it then; Errors may be empty.
    struct TyGroup {
        Ref<IyXMLErrorTreeViewItemXMLErrs> ListItem;
        std::vector<Ref<CyXMLErrorTreeViewItemXMLErr>> Errors;
    };

    explicit TyXMLErrorTreeModel(QObject *Owner) : QAbstractItemModel(Owner) {}

    // One list is shown flat, as its errors alone.
    bool Flat() const { return Groups.size() == 1; }

    // Turns an index into its item without checking the row against the vectors, so the index must
    // come from the present Groups. An index kept across a reset must not be used.
    Ref<IyXMLErrorTreeViewItem> ItemOf(const QModelIndex &Index) const {
        if (!Index.isValid())
            return nullptr;
        const quintptr ID = Index.internalId();
        // Example: ID 3 with row 4 is the fifth error of the third list, Groups[2].Errors[4].
        if (ID != 0)
            return Groups[ID - 1].Errors[size_t(Index.row())];
        // ID 0 marks a top row, and what that is depends on the mode: an error in a flat tree, a
        // list otherwise.
        if (Flat())
            return Groups[0].Errors[size_t(Index.row())];
        return Groups[size_t(Index.row())].ListItem;
    }

    // The bounds check also keeps a flat tree flat: rowCount gives 0 below its rows, so no child
    // index can be made there.
    QModelIndex index(int Row, int Column, const QModelIndex &Parent = {}) const override {
        if (Row < 0 || Column < 0 || Column >= TyXMLErrorTreeViewW::colCount || Row >= rowCount(Parent))
            return {};
        // The ID stores the parent's row and not a pointer, so nothing has to be freed. The plus 1
        // keeps the first list's errors, with ID 1, apart from the top rows with ID 0.
        return createIndex(Row, Column, Parent.isValid() ? quintptr(Parent.row() + 1) : quintptr(0));
    }
    // Reverses what index() stored: an error with ID 3 has its parent at row 2. The parent is
    // given in column 0, the column in which rowCount reports children.
    QModelIndex parent(const QModelIndex &Child) const override {
        if (!Child.isValid() || Child.internalId() == 0)
            return {};
        return createIndex(int(Child.internalId() - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex &Parent = {}) const override {
        if (!Parent.isValid())
            return Flat() ? int(Groups[0].Errors.size()) : int(Groups.size());
        // An error has no children, and neither does a list's cell outside column 0.
        if (Flat() || Parent.internalId() != 0 || Parent.column() != 0)
            return 0;
        return int(Groups[size_t(Parent.row())].Errors.size());
    }
    int columnCount(const QModelIndex & = {}) const override { return TyXMLErrorTreeViewW::colCount; }
    // An error's row never has children: the tree then keeps no expansion
    // state for it, which made expanding ten thousand rows slow.
    Qt::ItemFlags flags(const QModelIndex &Index) const override {
        Qt::ItemFlags Flags = QAbstractItemModel::flags(Index);
        if (Index.isValid() && (Flat() || Index.internalId() != 0))
            Flags |= Qt::ItemNeverHasChildren;
        return Flags;
    }

    // The full text serves as the tooltip too, so a message cut off by the column width can still
    // be read.
    QVariant data(const QModelIndex &Index, int Role) const override {
        const Ref<IyXMLErrorTreeViewItem> Item = ItemOf(Index);
        if (!Item)
            return {};
        switch (Role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return Item->GetText(Index.column());
        case Qt::DecorationRole: {
            const int32_t Image = Item->GetImageIndex(Index.column());
            // Covers both -1 for "no icon" and an index beyond the array.
            return Image >= 0 && Image < int32_t(Icons.size()) ? QVariant(Icons[size_t(Image)]) : QVariant();
        }
        case Qt::FontRole:
            if (Index.column() == TyXMLErrorTreeViewW::colDetails && Item->CanOpenDoc())
                return LinkFont;
            return {};
        default:
            return {};
        }
    }
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
        if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
            return {};
        switch (Section) {
        case TyXMLErrorTreeViewW::colMessages:
            return SMessages.get();
        case TyXMLErrorTreeViewW::colDetails:
            return SDetails.get();
        case TyXMLErrorTreeViewW::colProcessor:
            return SProcessor.get();
        default:
            return QString();
        }
    }

    // The rows shown before.
    std::vector<TyGroup> Reset(std::vector<TyGroup> Value) {
        // The groups are exchanged between the two reset calls, so the view drops its old indexes
        // before it asks about the new rows. The old groups are returned instead of destroyed,
        // since Close still needs their markers.
        beginResetModel();
        std::swap(Groups, Value);
        endResetModel();
        return Value;
    }

    // The position in this vector is the list's row, and the internal IDs are built on it.
    // Changing it outside Reset would leave the view with indexes that point to other items.
    std::vector<TyGroup> Groups;
    // Drawn by UpdateColors and indexed by an item's GetImageIndex; the icons are null until that
    // has run.
    std::array<QIcon, 3> Icons;
    // The tree's font underlined, kept in step by UpdateFontMetrics.
    QFont LinkFont;
};

// ---------------------------------------------------------------------------
// The widget.

TyXMLErrorTreeViewW::TyXMLErrorTreeViewW(QWidget *Owner) : QTreeView(Owner), _Model(new TyXMLErrorTreeModel(this)) {
    setModel(_Model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Lets the view measure one row and use that height for all of them, which counts with
    // thousands of expanded rows. It requires that no row be taller than the others.
    setUniformRowHeights(true);
    setFrameShape(QFrame::NoFrame);
    setAllColumnsShowFocus(true);
    // Without tracking, mouseMoveEvent would come only while a button is held, and the hand cursor
    // over links would not appear.
    setMouseTracking(true);
    setItemsExpandable(true);
    setSortingEnabled(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    // A flat tree's first column has no width at all.
    header()->setMinimumSectionSize(0);
    // Columns are fitted to the first rows: a long run's rows read alike.
    header()->setResizeContentsPrecision(cFitRows);
    header()->setSectionResizeMode(colButtons, QHeaderView::Fixed);
    header()->setSectionResizeMode(colMessages, QHeaderView::Stretch);
    header()->setSectionResizeMode(colDetails, QHeaderView::Interactive);
    header()->setSectionResizeMode(colProcessor, QHeaderView::Interactive);
    setColumnWidth(colButtons, cButtonsWidth);
    setColumnWidth(colDetails, 150);
    UpdateFontMetrics();
    // The clicked index is ignored and the selection decides. With several rows selected the
    // topmost one is jumped to, in contrast to a mere change of row with hyper jumps allowed and
    // the editor focused. In a flat tree the inner loop finds no rows.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) {
        // The first selected row in reading order.
        for (int Top = 0; Top < _Model->rowCount(); ++Top) {
            const QModelIndex TopIndex = _Model->index(Top, 0);
            if (selectionModel()->isRowSelected(Top, {})) {
                DoJumpEvent(getItem(TopIndex), true, true);
                return;
            }
            for (int Row = 0; Row < _Model->rowCount(TopIndex); ++Row)
                if (selectionModel()->isRowSelected(Row, TopIndex)) {
                    DoJumpEvent(getItem(_Model->index(Row, 0, TopIndex)), true, true);
                    return;
                }
        }
    });
}

TyXMLErrorTreeViewW::~TyXMLErrorTreeViewW() {
    // The hosts close the tree while they can still reach the editors; at
    // this point they may be gone, so the rows go without asking them.
    OnCreateMarker = nullptr;
    OnDestroyMarker = nullptr;
    OnJump = nullptr;
    OnFocusChanged = nullptr;
}

// The tree keeps the bare pointer and draws from it later, so the list must stay alive while it is
// set. Null brings back the built-in pictures. Clearing _ColorsMade is what makes the next paint
// draw the icons again.
void TyXMLErrorTreeViewW::setSeverityImages(TySVGImageList *Value) {
    _SeverityImages = Value;
    _ColorsMade = false;
    update();
}

// Compares the new cluster with the rows on show so that an unchanged result leaves selection,
// scroll position and markers alone. It must answer false in doubt, since true makes Open skip the
// rebuilding.
bool TyXMLErrorTreeViewW::ShowsAlready(const Ref<IyXMLErrCluster> &XMLErrCluster, bool Jumps) {
    const std::vector<TyXMLErrorTreeModel::TyGroup> &Groups = _Model->Groups;
    const int32_t Count = XMLErrCluster ? XMLErrCluster->getCount() : 0;
    // With no cluster open, as after Close, the answer is false; changeEvent relies on this to
    // force new rows.
    if (!_XMLErrCluster || !XMLErrCluster || size_t(Count) != Groups.size())
        return false;
    for (int32_t i = 0; i < Count; ++i) {
        const Ref<IyXMLErrs> XMLErrs = XMLErrCluster->getXMLErrs(i);
        const TyXMLErrorTreeModel::TyGroup &Group = Groups[size_t(i)];
        // A single list has no row of its own, so a changed description makes no visible
        // difference there and is not compared.
        if (Group.ListItem && Group.ListItem->getColumn1Description() != XMLErrs->getDescription())
            return false;
        if (size_t(XMLErrs->getCount()) != Group.Errors.size())
            return false;
        for (int32_t j = 0; j < XMLErrs->getCount(); ++j) {
            const Ref<CyXMLErrorTreeViewItemXMLErr> &Item = Group.Errors[size_t(j)];
            const Ref<IyXMLErr> XMLErr = XMLErrs->getXMLErr(j);
            // The comparison uses the error as it was given to the row; the host's replacement
            // could differ from it even though nothing has changed.
            if (!XMLErrsAreAlike(XMLErr, Item->getXMLErrGiven()))
                return false;
            // A focus set anew jumps to its error: the rows are made again.
            if (Jumps && Item->CanJumpAndIsError(false))
                return false;
            // When the host makes markers, it must also confirm that each is still current. A host
            // that sets OnCreateMarker without OnMarkerIsCurrent therefore gets new rows on each
            // Open that has errors to show.
            if (OnCreateMarker &&
                (!OnMarkerIsCurrent || !OnMarkerIsCurrent(this, XMLErr, Item->getXMLMarker(), Item->getXMLErr())))
                return false;
        }
    }
    return true;
}

// A null cluster is allowed and leaves an empty tree. The jump needs both the caller's grant and
// the tree's own setting.
void TyXMLErrorTreeViewW::Open(const Ref<IyXMLErrCluster> &XMLErrCluster, bool JumpToFirstErrorGranted) {
    if (ShowsAlready(XMLErrCluster, _AutoJumpToFirstError && JumpToFirstErrorGranted)) {
        // The new cluster is kept even though the rows stay, so a later font change rebuilds from
        // the latest one.
        _XMLErrCluster = XMLErrCluster;
        return;
    }
    // The old markers go back to the host before the loop below asks for new ones.
    Close();
    _XMLErrCluster = XMLErrCluster;
    UpdateColors();
    std::vector<TyXMLErrorTreeModel::TyGroup> Groups;
    const int32_t Count = XMLErrCluster ? XMLErrCluster->getCount() : 0;
    Groups.reserve(size_t(Count));
    for (int32_t i = 0; i < Count; ++i) {
        const Ref<IyXMLErrs> XMLErrs = XMLErrCluster->getXMLErrs(i);
        TyXMLErrorTreeModel::TyGroup Group;
        // For one list the item is left out, which goes together with Flat() reading the groups'
        // count as 1.
        if (Count != 1)
            Group.ListItem = New<CyXMLErrorTreeViewItemXMLErrs>(this, XMLErrs);
        const int32_t Errors = XMLErrs->getCount();
        Group.Errors.reserve(size_t(Errors));
        for (int32_t j = 0; j < Errors; ++j)
            Group.Errors.push_back(New<CyXMLErrorTreeViewItemXMLErr>(this, XMLErrs->getXMLErr(j)));
        Groups.push_back(std::move(Group));
    }
    // Holds currentChanged back while rows are exchanged and columns fitted, so that the view's
    // own moves of the current row do not send the host to an error.
    _Reopening = true;
    _Model->Reset(std::move(Groups));
    const bool Flat = _Model->Flat();
    setRootIsDecorated(!Flat);
    // A flat tree has nothing to expand, so the button column shrinks to nothing; it is restored
    // when several lists are shown again.
    setColumnWidth(colButtons, Flat ? 0 : cButtonsWidth);
    // Must come before the fitting: columns are measured on rows that are laid out, and the
    // Details and Processor texts sit on the error rows beneath the lists.
    expandAll();
    resizeColumnToContents(colDetails);
    setColumnWidth(colDetails, columnWidth(colDetails) + cDetailsExtra);
    resizeColumnToContents(colProcessor);
    // Has to be cleared before JumpToFirstError, whose jump is made by currentChanged.
    _Reopening = false;
    if (_AutoJumpToFirstError && JumpToFirstErrorGranted)
        JumpToFirstError();
}

// Wraps the list in a cluster of one, so it is shown flat; a null list becomes a null cluster and
// empties the tree.
void TyXMLErrorTreeViewW::Open(const Ref<IyXMLErrs> &XMLErrs, bool JumpToFirstErrorGranted) {
    Open(XMLErrs ? Ref<IyXMLErrCluster>(New<CyXMLErrCluster>(XMLErrs)) : Ref<IyXMLErrCluster>(),
         JumpToFirstErrorGranted);
}

void TyXMLErrorTreeViewW::Close() {
    _XMLErrCluster = nullptr;
    _Reopening = true;
    // The model is emptied first and the old items are held here, so a host called back below
    // finds a tree without rows and not one half taken apart.
    const std::vector<TyXMLErrorTreeModel::TyGroup> Old = _Model->Reset({});
    _Reopening = false;
    // Each error row takes the marker it made with it; the document's own
    // marks (the check as one types) are not the rows' to take.
    for (const TyXMLErrorTreeModel::TyGroup &Group : Old)
        for (const Ref<CyXMLErrorTreeViewItemXMLErr> &Item : Group.Errors)
            DoDestroyMarkerEvent(Item->getColumn3Location(), Item->getXMLMarker());
}

// Selects the first error, in reading order, that has a URL and is not an OK message. It makes no
// jump itself: setting the current index leads to currentChanged, which does. If no row qualifies,
// nothing changes.
void TyXMLErrorTreeViewW::JumpToFirstError() {
    const auto Take = [this](const QModelIndex &Index) {
        if (!getItem(Index)->CanJumpAndIsError(false))
            return false;
        setCurrentIndex(Index);
        scrollTo(Index);
        return true;
    };
    for (int Top = 0; Top < _Model->rowCount(); ++Top) {
        const QModelIndex TopIndex = _Model->index(Top, 0);
        if (_Model->Flat()) {
            if (Take(TopIndex))
                return;
            continue;
        }
        for (int Row = 0; Row < _Model->rowCount(TopIndex); ++Row)
            if (Take(_Model->index(Row, 0, TopIndex)))
                return;
    }
}

void TyXMLErrorTreeViewW::SelectAll() { selectAll(); }

// Copies in display order, whatever the order of selecting. A row is written once even if it and
// its list are both selected: a selected list of three errors with one of them selected too gives
// three records, not four.
void TyXMLErrorTreeViewW::CopyToClipboard() {
    const Ref<IyFastStringList> Lines = New<CyFastStringList>();
    QItemSelectionModel *Selection = selectionModel();
    for (int Top = 0; Top < _Model->rowCount(); ++Top) {
        const QModelIndex TopIndex = _Model->index(Top, 0);
        const bool TopSelected = Selection->isRowSelected(Top, {});
        if (_Model->Flat()) {
            if (TopSelected)
                getItem(TopIndex)->DumpForClipboard(Lines);
            continue;
        }
        // A selected list copies all its errors.
        for (int Row = 0; Row < _Model->rowCount(TopIndex); ++Row)
            if (TopSelected || Selection->isRowSelected(Row, TopIndex))
                getItem(_Model->index(Row, 0, TopIndex))->DumpForClipboard(Lines);
    }
    ClipboardCopyText(Lines->getText(QStringLiteral("\r\n")));
}

// The whole selection counts here, while getSelectedXMLErr looks at the current row.
bool TyXMLErrorTreeViewW::CanCopyToClipboard() { return selectionModel()->hasSelection(); }

// An invalid index has no model, so it gives null as an index of another model does; ItemOf would
// otherwise read the groups by a foreign row.
Ref<IyXMLErrorTreeViewItem> TyXMLErrorTreeViewW::getItem(const QModelIndex &Index) const {
    return Index.model() == _Model ? _Model->ItemOf(Index) : nullptr;
}

// Gives the error the host may have replaced, not the one first given. A list's row is no error
// and yields null.
Ref<IyXMLErr> TyXMLErrorTreeViewW::getXMLErr(const QModelIndex &Index) const {
    const Ref<IyXMLErrorTreeViewItemXMLErr> Item = getItem(Index).as<IyXMLErrorTreeViewItemXMLErr>();
    return Item ? Item->getXMLErr() : nullptr;
}

// The current row need not be selected, as after a Ctrl+click that deselects it, and then there is
// no answer. Selection is tested in column 0, since whole rows are selected.
Ref<IyXMLErr> TyXMLErrorTreeViewW::getSelectedXMLErr() const {
    const QModelIndex Current = currentIndex();
    return Current.isValid() && selectionModel()->isSelected(Current.siblingAtColumn(0)) ? getXMLErr(Current) : nullptr;
}

// For a host whose marker no longer holds: finds the row by comparing identifiers, not references,
// and returns the marker made anew. Null comes back for a null or unknown marker, and also when
// the host makes none this time.
Ref<IyGUID> TyXMLErrorTreeViewW::RenewMarker(const Ref<IyGUID> &Marker) {
    if (!Marker)
        return nullptr;
    for (const TyXMLErrorTreeModel::TyGroup &Group : _Model->Groups)
        for (const Ref<CyXMLErrorTreeViewItemXMLErr> &Item : Group.Errors)
            if (Item->getXMLMarker() && Item->getXMLMarker()->CompareToObject(Marker) == 0) {
                Item->RenewMarker();
                return Item->getXMLMarker();
            }
    return nullptr;
}

// Tests the column before the item, so a click elsewhere in a row with documentation does not open
// it.
bool TyXMLErrorTreeViewW::IsLink(const QModelIndex &Index) const {
    if (!Index.isValid() || Index.column() != colDetails)
        return false;
    const Ref<IyXMLErrorTreeViewItem> Item = getItem(Index);
    return Item && Item->CanOpenDoc();
}

void TyXMLErrorTreeViewW::currentChanged(const QModelIndex &Current, const QModelIndex &Previous) {
    QTreeView::currentChanged(Current, Previous);
    // A reset moves the focus off rows that are gone; nothing to follow then.
    if (_Reopening)
        return;
    // Following the current row allows no hyper jump and asks for the focus to stay out of the
    // editor, so the arrow keys can go on walking through the errors.
    DoJumpEvent(getItem(Current), false, false);
    if (OnFocusChanged)
        OnFocusChanged(this);
}

// The base class goes first, so the row is already selected when the documentation opens. Other
// buttons do not follow links.
void TyXMLErrorTreeViewW::mouseReleaseEvent(QMouseEvent *Event) {
    QTreeView::mouseReleaseEvent(Event);
    const QModelIndex Index = indexAt(Event->position().toPoint());
    if (Event->button() == Qt::LeftButton && IsLink(Index))
        getItem(Index)->OpenDoc();
}

// Removes the cursor again as soon as the mouse is off a link, or the hand would stay over the
// rest of the tree.
void TyXMLErrorTreeViewW::mouseMoveEvent(QMouseEvent *Event) {
    QTreeView::mouseMoveEvent(Event);
    if (IsLink(indexAt(Event->position().toPoint())))
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

// Without a menu set, nothing is shown. popup() returns at once and does not wait for a choice.
void TyXMLErrorTreeViewW::contextMenuEvent(QContextMenuEvent *Event) {
    if (_PopupMenu)
        _PopupMenu->popup(Event->globalPos());
}

void TyXMLErrorTreeViewW::changeEvent(QEvent *Event) {
    QTreeView::changeEvent(Event);
    if (Event->type() != QEvent::FontChange)
        return;
    UpdateFontMetrics();
    // The items are made anew, and with them their markers.
    if (const Ref<IyXMLErrCluster> Cluster = _XMLErrCluster) {
        // Close clears _XMLErrCluster, so the local reference is what keeps the cluster for Open.
        // The cleared member also makes ShowsAlready answer false, without which the equal cluster
        // would change nothing.
        Close();
        Open(Cluster, true);
    }
}

// Placing the header measures its titles in its font made bold, which loads
// that font: a tree not shown yet places it once, when shown, in the font it
// has then, not in each font the start-up passes it on the way.
void TyXMLErrorTreeViewW::updateGeometries() {
    // Skipping the work is safe only together with the flag: showEvent makes up for it, or the
    // header would remain unplaced.
    if (!isVisible()) {
        _GeometriesPending = true;
        return;
    }
    _GeometriesPending = false;
    QTreeView::updateGeometries();
}

// Qt marks the widget visible before it sends this event, so the call below passes the test in
// updateGeometries.
void TyXMLErrorTreeViewW::showEvent(QShowEvent *Event) {
    QTreeView::showEvent(Event);
    if (_GeometriesPending)
        updateGeometries();
}

// The model hands the link font out by itself, and the header is given its font explicitly, so
// both must be refreshed whenever the tree's font changes.
void TyXMLErrorTreeViewW::UpdateFontMetrics() {
    _Model->LinkFont = font();
    _Model->LinkFont.setUnderline(true);
    header()->setFont(font());
}

// Checking at each paint means that changed colours need no notification; the early return in
// UpdateColors keeps this cheap.
void TyXMLErrorTreeViewW::paintEvent(QPaintEvent *Event) {
    UpdateColors();
    QTreeView::paintEvent(Event);
}

void TyXMLErrorTreeViewW::UpdateColors() {
    const TyThemeColors &Colors = Theme();
    const bool Dark = IsDarkColor(ColorToRGB(Colors.Window));
    // The rows show a document's errors: they take the editor's text,
    // background and selection colours, the header the theme's. A text
    // colour the rows could not be read in (one the user chose near the
    // background) gives way to black or white.
    const Ref<IyColorManagerGroup> Group = ColorManager()->getGroups(TyColorGroup::colGroupB);
    const TColor Background = ColorToRGB(Group->getNormalBackgroundColor());
    const TColor Selection = ColorToRGB(Group->getFocusedSelectionBackgroundColor());
    // Without a separate selection text colour the normal one is used, and the line below tests it
    // against the selection background, not the normal one.
    const TColor SelectionText = Group->getUseSelectionTextColor() ? Group->getFocusedSelectionTextColor()
                                                                   : Group->getNormalTextColor();
    // The positions are used again when the palette is filled: 0 background, 1 text, 2 selection,
    // 3 selected text.
    const std::array<TColor, 4> Shown = {Background, ReadableTextColor(Group->getNormalTextColor(), Background),
                                         Selection, ReadableTextColor(SelectionText, Selection)};
    // Besides saving work this ends a circle: setting the palette below can bring on another
    // paint, which calls this method again and must then find nothing to do.
    if (_ColorsMade && Dark == _DarkModeShown && Shown == _ColorsShown)
        return;
    // Read before the fields are updated. If just the editor's colours changed, the icons are
    // kept; a switch between dark and light, or new images, has them drawn again.
    const bool IconsMade = _ColorsMade && Dark == _DarkModeShown;
    _ColorsMade = true;
    _DarkModeShown = Dark;
    _ColorsShown = Shown;
    // The built-in pictures are made on first need and then kept, so a host with its own list does
    // not pay for them.
    if (!_SeverityImages && !_OwnSeverityImages) {
        _OwnSeverityImages = std::make_unique<TySVGImageList>();
        _OwnSeverityImages->setSize(16, 16);
        AddXMLErrorSeverityImages(*_OwnSeverityImages);
    }
    TySVGImageList *Images = _SeverityImages ? _SeverityImages : _OwnSeverityImages.get();
    const qreal Ratio = devicePixelRatioF();
    for (int32_t Index = 0; !IconsMade && Index < int32_t(_Model->Icons.size()); ++Index) {
        // A host's list may hold fewer than three pictures; the rest become null icons, which also
        // clears any left from a former list.
        if (Index >= Images->getCount()) {
            _Model->Icons[size_t(Index)] = QIcon();
            continue;
        }
        // Sized in device pixels for a sharp picture: 16 by 16 at a ratio of 1.5 gives 24 by 24.
        // The ratio set on the pixmap lets the drawing below go on in logical units.
        QPixmap Icon(QSize(Images->getWidth(), Images->getHeight()) * Ratio);
        Icon.setDevicePixelRatio(Ratio);
        Icon.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is copied into the icon; a pixmap
            // should not be copied while it is being painted on.
            QPainter Painter(&Icon);
            Images->DoDraw(Index, &Painter, 0, 0, true);
        }
        _Model->Icons[size_t(Index)] = QIcon(Icon);
    }
    QPalette HeaderPalette = palette();
    for (QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive}) {
        HeaderPalette.setColor(Group, QPalette::Base, ToQColor(Colors.Window));
        HeaderPalette.setColor(Group, QPalette::Window, ToQColor(Colors.Window));
        HeaderPalette.setColor(Group, QPalette::AlternateBase, ToQColor(Colors.Window));
        HeaderPalette.setColor(Group, QPalette::Text, ToQColor(Colors.WindowText));
        HeaderPalette.setColor(Group, QPalette::WindowText, ToQColor(Colors.WindowText));
        HeaderPalette.setColor(Group, QPalette::ButtonText, ToQColor(Colors.WindowText));
        HeaderPalette.setColor(Group, QPalette::Button, ToQColor(Colors.BtnFace));
        HeaderPalette.setColor(Group, QPalette::Highlight, ToQColor(Colors.Highlight));
        HeaderPalette.setColor(Group, QPalette::HighlightedText, ToQColor(Colors.HighlightText));
    }
    // Starts as a copy of the header's palette, so the button colours remain the theme's while the
    // colours of the rows are replaced by the editor's. The disabled group is changed in neither
    // palette.
    QPalette Palette = HeaderPalette;
    for (QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive}) {
        Palette.setColor(Group, QPalette::Base, ToQColor(Shown[0]));
        Palette.setColor(Group, QPalette::Window, ToQColor(Shown[0]));
        Palette.setColor(Group, QPalette::AlternateBase, ToQColor(Shown[0]));
        Palette.setColor(Group, QPalette::Text, ToQColor(Shown[1]));
        Palette.setColor(Group, QPalette::WindowText, ToQColor(Shown[1]));
        Palette.setColor(Group, QPalette::Highlight, ToQColor(Shown[2]));
        Palette.setColor(Group, QPalette::HighlightedText, ToQColor(Shown[3]));
    }
    setPalette(Palette);
    viewport()->setAutoFillBackground(true);
    // Set after the tree's own palette, and explicitly, because a child widget otherwise takes its
    // colours from its parent and the header would show the editor's.
    header()->setPalette(HeaderPalette);
}
