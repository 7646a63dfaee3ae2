#pragma once
// The error tree of a result window: the errors of one check, validation or
// transformation run, each row tied to a marker in its document's editor.
// The view asks its host to make and remove the markers and to jump; the
// hosts pass those requests on to the document command layer.

#include "Collections/Fast/FastList_y.h"
#include "Collections/GUID_y.h"
#include "Drawing/Colors_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"

#include <QTreeView>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TySVGImageList;
class TyXMLErrorTreeModel;

class TyXMLErrorTreeView;

// One row of the tree: a list's row or an error's row.
class IyXMLErrorTreeViewItem : public virtual IyObject {
public:
    // Orders two items of the same kind; the column is not looked at.
    virtual int32_t CompareItems(const Ref<IyXMLErrorTreeViewItem> &Item1, const Ref<IyXMLErrorTreeViewItem> &Item2,
                                 int32_t Column) = 0;
    virtual void DumpForClipboard(const Ref<IyFastStringList> &Clipboard) = 0;
    // Column -1 counts as column 0; a column past 3 is an internal error.
    virtual QString GetText(int32_t Column) = 0;
    // -1 for none.
    virtual int32_t GetImageIndex(int32_t Column) = 0;
    virtual int32_t InitChildren() = 0;
    virtual void Jump(bool HyperAllowed, bool FocusEditor) = 0;
    virtual bool CanJump(bool HyperAllowed) = 0;
    virtual bool CanJumpAndIsError(bool HyperAllowed) = 0;
    virtual void OpenDoc() = 0;
    virtual bool CanOpenDoc() = 0;
};

class IyXMLErrorTreeViewItemXMLErr : public virtual IyXMLErrorTreeViewItem {
public:
    virtual TyXMLErrSeverity getColumn0Severity() = 0;
    virtual QString getColumn1Description() = 0;
    virtual QString getColumn2Details() = 0;
    virtual QString getColumn2DetailsReasonDoc() = 0;
    virtual QString getColumn3FileNameExt() = 0;
    virtual QString getColumn3FileNameExtLocation() = 0;
    virtual Ref<IyXMLLocation> getColumn3Location() = 0;
    virtual QString getColumn3Processor() = 0;
    virtual QString getColumn3URL() = 0;
    virtual QString getColumn3URLLocation() = 0;
    // The error as the host improved it when making its marker.
    virtual Ref<IyXMLErr> getXMLErr() = 0;
};

class IyXMLErrorTreeViewItemXMLErrs : public virtual IyXMLErrorTreeViewItem {
public:
    virtual QString getColumn1Description() = 0;
};

// An error's row. Its column values are computed on first request and kept;
// one that comes out empty is computed again next time. Making it asks the
// view's host for the error's marker, which may replace the error by the one
// moved onto its exact token.
class CyXMLErrorTreeViewItemXMLErr : public CyObject, public virtual IyXMLErrorTreeViewItemXMLErr {
public:
    CyXMLErrorTreeViewItemXMLErr(TyXMLErrorTreeView *XMLErrorTreeView, const Ref<IyXMLErr> &XMLErr);

    int32_t CompareItems(const Ref<IyXMLErrorTreeViewItem> &Item1, const Ref<IyXMLErrorTreeViewItem> &Item2,
                         int32_t Column) override;
    void DumpForClipboard(const Ref<IyFastStringList> &Clipboard) override;
    QString GetText(int32_t Column) override;
    int32_t GetImageIndex(int32_t Column) override;
    int32_t InitChildren() override { return 0; }
    void Jump(bool HyperAllowed, bool FocusEditor) override;
    bool CanJump(bool HyperAllowed) override;
    bool CanJumpAndIsError(bool HyperAllowed) override;
    void OpenDoc() override;
    bool CanOpenDoc() override;

    TyXMLErrSeverity getColumn0Severity() override;
    QString getColumn1Description() override;
    QString getColumn2Details() override;
    QString getColumn2DetailsReasonDoc() override;
    QString getColumn3FileNameExt() override;
    QString getColumn3FileNameExtLocation() override;
    Ref<IyXMLLocation> getColumn3Location() override;
    QString getColumn3Processor() override;
    QString getColumn3URL() override;
    QString getColumn3URLLocation() override;
    Ref<IyXMLErr> getXMLErr() override { return _XMLErr; }
    Ref<IyGUID> getXMLMarker() const { return _XMLMarker; }
    Ref<IyXMLErr> getXMLErrGiven() const { return _XMLErrGiven; }
    // Asks the host for the marker again, from the error as it came: for a
    // document whose markers another run has replaced since.
    void RenewMarker();

private:
    QString WithLocation(const QString &Text);

    TyXMLErrSeverity _Column0Severity = TyXMLErrSeverity::errOk;
    QString _Column1Description, _Column2Details, _Column2DetailsReasonDoc, _Column3FileNameExt,
        _Column3FileNameExtLocation;
    Ref<IyXMLLocation> _Column3Location;
    QString _Column3Processor, _Column3URL, _Column3URLLocation;
    Ref<IyXMLErr> _XMLErr;
    TyXMLErrorTreeView *_XMLErrorTreeView;
    Ref<IyGUID> _XMLMarker;
    Ref<IyXMLErr> _XMLErrGiven;
};

// A list's row when the tree shows several lists.
class CyXMLErrorTreeViewItemXMLErrs : public CyObject, public virtual IyXMLErrorTreeViewItemXMLErrs {
public:
    CyXMLErrorTreeViewItemXMLErrs(TyXMLErrorTreeView *XMLErrorTreeView, const Ref<IyXMLErrs> &XMLErrs);

    int32_t CompareItems(const Ref<IyXMLErrorTreeViewItem> &Item1, const Ref<IyXMLErrorTreeViewItem> &Item2,
                         int32_t Column) override;
    void DumpForClipboard(const Ref<IyFastStringList> &) override {}
    QString GetText(int32_t Column) override;
    int32_t GetImageIndex(int32_t) override { return -1; }
    int32_t InitChildren() override { return _XMLErrs->getCount(); }
    void Jump(bool, bool) override {}
    bool CanJump(bool) override { return false; }
    bool CanJumpAndIsError(bool) override { return false; }
    void OpenDoc() override {}
    bool CanOpenDoc() override { return false; }
    QString getColumn1Description() override { return _XMLErrs->getDescription(); }

private:
    TyXMLErrorTreeView *_XMLErrorTreeView;
    Ref<IyXMLErrs> _XMLErrs;
};

// The host's side of the tree; each is optional (none: that step does
// nothing).
using TyXMLErrorTreeViewCreateMarkerEvent = std::function<void(TyXMLErrorTreeView *Sender, const Ref<IyXMLErr> &XMLErr,
                                                               Ref<IyGUID> &Marker, Ref<IyXMLErr> &XMLErrImproved)>;
// The marker made for XMLErr, improved into XMLErrShown, is what making it
// now would give.
using TyXMLErrorTreeViewMarkerIsCurrentEvent =
    std::function<bool(TyXMLErrorTreeView *Sender, const Ref<IyXMLErr> &XMLErr, const Ref<IyGUID> &Marker,
                       const Ref<IyXMLErr> &XMLErrShown)>;
// The marker a row made in the document at URL goes.
using TyXMLErrorTreeViewDestroyMarkerEvent =
    std::function<void(TyXMLErrorTreeView *Sender, const QString &URL, const Ref<IyGUID> &Marker)>;
using TyXMLErrorTreeViewJumpEvent =
    std::function<void(TyXMLErrorTreeView *Sender, const QString &URL, TyXMLErrSeverity ErrSeverity, bool HyperAllowed,
                       const Ref<IyGUID> &Marker, bool FocusEditor)>;
using TyXMLErrorTreeViewOpenDocEvent = std::function<void(TyXMLErrorTreeView *Sender, const QString &URL)>;

// The tree as its producers and hosts reach it.
class TyXMLErrorTreeView {
public:
    virtual ~TyXMLErrorTreeView() = default;
    // Shows the cluster in place of the previous one; with the jump granted
    // (and AutoJumpToFirstError on) the first error is focused. A cluster
    // that shows what is shown, with every marker as making it now would
    // give, leaves rows, markers and focus as they are: checking as one
    // types mostly finds the same.
    virtual void Open(const Ref<IyXMLErrCluster> &XMLErrCluster, bool JumpToFirstErrorGranted) = 0;
    // The list as a cluster of its own (which shows at most 100 errors).
    virtual void Open(const Ref<IyXMLErrs> &XMLErrs, bool JumpToFirstErrorGranted) = 0;
    // Empties the tree; every error row asks for the marker it made to go
    // (the document's other markers stay).
    virtual void Close() = 0;
    virtual void JumpToFirstError() = 0;
    virtual void SelectAll() = 0;
    // The selected errors, five lines each, on the clipboard.
    virtual void CopyToClipboard() = 0;
    virtual bool CanCopyToClipboard() = 0;
    virtual Ref<IyXMLErrCluster> getXMLErrCluster() const = 0;

    // What the items ask of the host.
    void DoCreateMarkerEvent(const Ref<IyXMLErr> &XMLErr, Ref<IyGUID> &Marker, Ref<IyXMLErr> &XMLErrImproved);
    void DoDestroyMarkerEvent(const Ref<IyXMLLocation> &Location, const Ref<IyGUID> &Marker);
    void DoJumpEvent(const Ref<IyXMLErrorTreeViewItem> &Item, bool HyperAllowed, bool FocusEditor);

    TyXMLErrorTreeViewCreateMarkerEvent OnCreateMarker;
    // None with OnCreateMarker set: every marker is made anew.
    TyXMLErrorTreeViewMarkerIsCurrentEvent OnMarkerIsCurrent;
    TyXMLErrorTreeViewDestroyMarkerEvent OnDestroyMarker;
    TyXMLErrorTreeViewJumpEvent OnJump;
    TyXMLErrorTreeViewOpenDocEvent OnOpenDoc;
    std::function<void(TyXMLErrorTreeView *Sender)> OnFocusChanged;
};

// The tree the Errors and Output windows show: with one list, one row per
// error and an empty first column of no width; with several (or none), a
// row per list holding its errors, all expanded. Columns: the expand
// buttons, "Messages" (the reason with its severity icon), "Details" (the
// reason ID, underlined and a link when the reason's documentation is an
// address) and "Processor". Focusing a row jumps to its error without taking
// the focus; a double click also focuses the editor.
class TyXMLErrorTreeViewW : public QTreeView, public TyXMLErrorTreeView {
    Q_OBJECT
public:
    enum TyColumn { colButtons, colMessages, colDetails, colProcessor, colCount };

    explicit TyXMLErrorTreeViewW(QWidget *Owner = nullptr);
    ~TyXMLErrorTreeViewW() override;

    void Open(const Ref<IyXMLErrCluster> &XMLErrCluster, bool JumpToFirstErrorGranted) override;
    void Open(const Ref<IyXMLErrs> &XMLErrs, bool JumpToFirstErrorGranted) override;
    void Close() override;
    void JumpToFirstError() override;
    void SelectAll() override;
    void CopyToClipboard() override;
    bool CanCopyToClipboard() override;
    Ref<IyXMLErrCluster> getXMLErrCluster() const override { return _XMLErrCluster; }

    // Off at creation; the hosts turn it on where they want the jump.
    bool getAutoJumpToFirstError() const { return _AutoJumpToFirstError; }
    void setAutoJumpToFirstError(bool Value) { _AutoJumpToFirstError = Value; }
    // The icons by TyXMLErrorBar::SeverityImageIndex; the tree's own set
    // until one is given (not owned).
    void setSeverityImages(TySVGImageList *Value);
    // The context menu of the rows; none by default (not owned).
    void setPopupMenu(QMenu *Value) { _PopupMenu = Value; }

    // The item of a row; none for an invalid index.
    Ref<IyXMLErrorTreeViewItem> getItem(const QModelIndex &Index) const;
    // The (possibly improved) error of a row; none for a list's row.
    Ref<IyXMLErr> getXMLErr(const QModelIndex &Index) const;
    // The error of the focused row; none.
    Ref<IyXMLErr> getSelectedXMLErr() const;
    // The marker made anew for the row whose marker is Marker; none when no
    // row has it.
    Ref<IyGUID> RenewMarker(const Ref<IyGUID> &Marker);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void currentChanged(const QModelIndex &Current, const QModelIndex &Previous) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void updateGeometries() override;

private:
    void UpdateColors();
    void UpdateFontMetrics();
    bool IsLink(const QModelIndex &Index) const;
    // The rows show the cluster's errors as they are, with their markers
    // current; Jumps: opening it would focus its first error.
    bool ShowsAlready(const Ref<IyXMLErrCluster> &XMLErrCluster, bool Jumps);

    TyXMLErrorTreeModel *_Model;
    Ref<IyXMLErrCluster> _XMLErrCluster;
    bool _AutoJumpToFirstError = false;
    TySVGImageList *_SeverityImages = nullptr;
    std::unique_ptr<TySVGImageList> _OwnSeverityImages;
    QMenu *_PopupMenu = nullptr;
    bool _DarkModeShown = false;
    bool _ColorsMade = false;
    // Background, text, selection background and text the palette was made of.
    std::array<TColor, 4> _ColorsShown{};
    bool _Reopening = false;
    bool _GeometriesPending = false;
};

// The warning, error and success icons in the order of
// TyXMLErrorBar::SeverityImageIndex.
void AddXMLErrorSeverityImages(TySVGImageList &Images);
