#include "Windows/Views/XMLErrorTreeView_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Drawing/Colors_y.h"
#include "Drawing/SVGImageList_y.h"
#include "Drawing/ThemeColors_y.h"
#include "IO/URL_y.h"
#include "System/Command_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "XML/XMLErrs_y.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>

namespace {

const ResourceString SReason("XMLErrorTreeView_y", "Reason");
const ResourceString SFile("XMLErrorTreeView_y", "File");
const ResourceString SLine("XMLErrorTreeView_y", "Line");
const ResourceString SColumn("XMLErrorTreeView_y", "Column");

// The number of the row's error in _XMLErrs; list nodes have none.
constexpr int cXMLErrRole = Qt::UserRole + 1;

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

// The last segment of a URL's text, or the text when it has none.
QString FileNameOf(const QString &URL) {
    const Ref<IyURL> Parsed = URL.isEmpty() ? nullptr : CyURL::TryNew(URL);
    const QString Name = Parsed ? Parsed->getFileNameExt() : QString();
    return Name.isEmpty() ? URL : Name;
}

QString NumberOrNothing(int32_t Value) { return Value > 0 ? QString::number(Value) : QString(); }

// A success record ("x is valid.") names a document, not a place in it.
bool IsSuccess(const Ref<IyXMLErr> &XMLErr) { return XMLErr->getSeverity() == TyXMLErrSeverity::errOk; }

} // namespace

void AddXMLErrorSeverityImages(TySVGImageList &Images) {
    for (const char *SVG : cSeveritySVGs)
        Images.AddSVG(QString::fromLatin1(SVG));
}

TyXMLErrorTreeViewW::TyXMLErrorTreeViewW(QWidget *Owner) : QTreeView(Owner), _Model(new QStandardItemModel(this)) {
    setModel(_Model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
    setFrameShape(QFrame::NoFrame);
    header()->setStretchLastSection(false);
    Close();
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &Index) {
        if (const Ref<IyXMLErr> XMLErr = getXMLErr(Index))
            GoToXMLErr(XMLErr);
    });
}

TyXMLErrorTreeViewW::~TyXMLErrorTreeViewW() = default;

void TyXMLErrorTreeViewW::setSeverityImages(TySVGImageList *Value) {
    _SeverityImages = Value;
    _ColorsMade = false;
    update();
}

void TyXMLErrorTreeViewW::Open(const Ref<IyXMLErrCluster> &XMLErrCluster, bool JumpToFirstErrorGranted) {
    std::vector<Ref<IyXMLErrs>> Lists;
    if (XMLErrCluster)
        for (int32_t i = 0; i < XMLErrCluster->getCount(); ++i)
            Lists.push_back(XMLErrCluster->getXMLErrs(i));
    Fill(Lists, JumpToFirstErrorGranted);
}

void TyXMLErrorTreeViewW::Open(const Ref<IyXMLErrs> &XMLErrs, bool JumpToFirstErrorGranted) {
    std::vector<Ref<IyXMLErrs>> Lists;
    if (XMLErrs)
        Lists.push_back(XMLErrs);
    Fill(Lists, JumpToFirstErrorGranted);
}

void TyXMLErrorTreeViewW::Close() {
    _Model->clear();
    _XMLErrs.clear();
    _Model->setHorizontalHeaderLabels({SReason.get(), SFile.get(), SLine.get(), SColumn.get()});
    header()->setSectionResizeMode(colReason, QHeaderView::Stretch);
    for (int Column : {colFile, colLine, colColumn})
        header()->setSectionResizeMode(Column, QHeaderView::ResizeToContents);
}

void TyXMLErrorTreeViewW::Fill(const std::vector<Ref<IyXMLErrs>> &Lists, bool JumpToFirstErrorGranted) {
    Close();
    UpdateColors();
    // One list needs no node of its own.
    const bool Nodes = Lists.size() > 1;
    setRootIsDecorated(Nodes);
    for (const Ref<IyXMLErrs> &XMLErrs : Lists) {
        if (!Nodes) {
            AppendErrors(_Model->invisibleRootItem(), XMLErrs);
            continue;
        }
        QString Description = XMLErrs->getDescription();
        if (Description.isEmpty() && XMLErrs->getCount() > 0)
            Description = FileNameOf(XMLErrs->getXMLErr(0)->getLocation()->getURL());
        auto *Node = new QStandardItem(Description);
        QList<QStandardItem *> Row{Node};
        for (int Column = colFile; Column < colCount; ++Column)
            Row << new QStandardItem();
        _Model->appendRow(Row);
        AppendErrors(Node, XMLErrs);
    }
    expandAll();
    if (!JumpToFirstErrorGranted || !_AutoJumpToFirstError)
        return;
    // The first error in reading order that is no success record.
    for (int32_t Number = 0; Number < int32_t(_XMLErrs.size()); ++Number) {
        if (IsSuccess(_XMLErrs[size_t(Number)]))
            continue;
        const QModelIndexList Found = _Model->match(_Model->index(0, colReason), cXMLErrRole, Number, 1,
                                                    Qt::MatchExactly | Qt::MatchRecursive);
        if (Found.isEmpty())
            break;
        setCurrentIndex(Found.first());
        scrollTo(Found.first());
        break;
    }
}

void TyXMLErrorTreeViewW::AppendErrors(QStandardItem *Parent, const Ref<IyXMLErrs> &XMLErrs) {
    for (int32_t i = 0; i < XMLErrs->getCount(); ++i) {
        const Ref<IyXMLErr> XMLErr = XMLErrs->getXMLErr(i);
        const Ref<IyXMLLocation> Location = XMLErr->getLocation();
        const QString URL = Location ? Location->getURL() : QString();
        auto *Reason = new QStandardItem(XMLErr->getReason());
        Reason->setData(int(_XMLErrs.size()), cXMLErrRole);
        Reason->setToolTip(XMLErr->getReason());
        const int32_t ImageIndex = TyXMLErrorBar::SeverityImageIndex(XMLErr->getSeverity());
        TySVGImageList *Images = _SeverityImages ? _SeverityImages : _OwnSeverityImages.get();
        if (Images && ImageIndex >= 0 && ImageIndex < Images->getCount()) {
            const qreal Ratio = devicePixelRatioF();
            QPixmap Icon(QSize(Images->getWidth(), Images->getHeight()) * Ratio);
            Icon.setDevicePixelRatio(Ratio);
            Icon.fill(Qt::transparent);
            {
                QPainter Painter(&Icon);
                Images->DoDraw(ImageIndex, &Painter, 0, 0, true);
            }
            Reason->setIcon(QIcon(Icon));
        }
        auto *File = new QStandardItem(FileNameOf(URL));
        File->setToolTip(URL);
        // A success record's place is its document alone.
        const bool Place = Location && !IsSuccess(XMLErr);
        auto *Line = new QStandardItem(Place ? NumberOrNothing(Location->getLine()) : QString());
        auto *Column = new QStandardItem(Place ? NumberOrNothing(Location->getLinepos()) : QString());
        Line->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Column->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Parent->appendRow({Reason, File, Line, Column});
        _XMLErrs.push_back(XMLErr);
    }
}

Ref<IyXMLErr> TyXMLErrorTreeViewW::getXMLErr(const QModelIndex &Index) const {
    if (!Index.isValid())
        return nullptr;
    const QVariant Number = Index.siblingAtColumn(colReason).data(cXMLErrRole);
    if (!Number.isValid() || Number.toInt() < 0 || Number.toInt() >= int(_XMLErrs.size()))
        return nullptr;
    return _XMLErrs[size_t(Number.toInt())];
}

Ref<IyXMLErr> TyXMLErrorTreeViewW::getSelectedXMLErr() const { return getXMLErr(currentIndex()); }

bool TyXMLErrorTreeViewW::GoToXMLErr(const Ref<IyXMLErr> &XMLErr) {
    if (!XMLErr || IsSuccess(XMLErr) || !FilesAssigned())
        return false;
    const Ref<IyXMLLocation> Location = XMLErr->getLocation();
    const QString URL = Location ? Location->getURL() : QString();
    if (URL.isEmpty())
        return false;
    const Ref<IxFiles> Files_ = Files();
    Ref<IyInteger> Where;
    if (!Files_->Find(URL, Where)) {
        const Ref<IyURL> Parsed = CyURL::TryNew(URL);
        QString Error;
        if (!Parsed || !Files_->OpenURL(Parsed, Error, nullptr) || !Files_->Find(URL, Where)) {
            if (!Error.isEmpty())
                ShowMessageText(Error, TyMessageKind::mkError);
            return false;
        }
    }
    const Ref<IxFile> File = Files_->getFiles(Where->getValue());
    TxEditor *Editor = File->getEditor();
    if (!Editor)
        return false;
    File->setIsActive(true);
    // Places are counted from 1; an unknown line or column is the start.
    Editor->GoToLine(std::max(1, Location->getLine()), std::max(1, Location->getLinepos()));
    Editor->EnsureCaretIsVisible();
    Editor->setFocus();
    return true;
}

void TyXMLErrorTreeViewW::paintEvent(QPaintEvent *Event) {
    UpdateColors();
    QTreeView::paintEvent(Event);
}

void TyXMLErrorTreeViewW::UpdateColors() {
    const TyThemeColors &Colors = Theme();
    const bool Dark = IsDarkColor(ColorToRGB(Colors.Window));
    if (_ColorsMade && Dark == _DarkModeShown)
        return;
    _ColorsMade = true;
    _DarkModeShown = Dark;
    if (!_SeverityImages && !_OwnSeverityImages) {
        _OwnSeverityImages = std::make_unique<TySVGImageList>();
        _OwnSeverityImages->setSize(16, 16);
        AddXMLErrorSeverityImages(*_OwnSeverityImages);
    }
    QPalette Palette = palette();
    for (QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive}) {
        Palette.setColor(Group, QPalette::Base, ToQColor(Colors.Window));
        Palette.setColor(Group, QPalette::Window, ToQColor(Colors.Window));
        Palette.setColor(Group, QPalette::AlternateBase, ToQColor(Colors.Window));
        Palette.setColor(Group, QPalette::Text, ToQColor(Colors.WindowText));
        Palette.setColor(Group, QPalette::WindowText, ToQColor(Colors.WindowText));
        Palette.setColor(Group, QPalette::ButtonText, ToQColor(Colors.WindowText));
        Palette.setColor(Group, QPalette::Button, ToQColor(Colors.BtnFace));
        Palette.setColor(Group, QPalette::Highlight, ToQColor(Colors.Highlight));
        Palette.setColor(Group, QPalette::HighlightedText, ToQColor(Colors.HighlightText));
    }
    setPalette(Palette);
    viewport()->setAutoFillBackground(true);
    header()->setPalette(Palette);
}
