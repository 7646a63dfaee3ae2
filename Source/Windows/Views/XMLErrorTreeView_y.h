#pragma once
// The error tree of a result window as its producers reach it: it shows the
// errors of a run and marks them in their editors. Producers make the
// editor's markers themselves.

#include "XMLProcessor/XMLErrCluster_y.h"

#include <QTreeView>

#include <memory>
#include <vector>

class QStandardItem;
class QStandardItemModel;
class TySVGImageList;

class TyXMLErrorTreeView {
public:
    virtual ~TyXMLErrorTreeView() = default;
    // Shows the errors in place of the previous ones; with
    // JumpToFirstErrorGranted the first one is selected and shown.
    virtual void Open(const Ref<IyXMLErrCluster> &XMLErrCluster, bool JumpToFirstErrorGranted) = 0;
    virtual void Open(const Ref<IyXMLErrs> &XMLErrs, bool JumpToFirstErrorGranted) = 0;
    // Empties the tree.
    virtual void Close() = 0;
};

// The tree the Errors and Output windows show: with one list, one row per
// error; with several, a node per list holding its errors. A row shows the
// reason with its severity icon, then the file, line and column of its place
// (empty where the place has none). A double click on an error selects its
// place in the editor of its document, opening the document first when it
// is not open.
class TyXMLErrorTreeViewW : public QTreeView, public TyXMLErrorTreeView {
    Q_OBJECT
public:
    enum TyColumn { colReason, colFile, colLine, colColumn, colCount };

    explicit TyXMLErrorTreeViewW(QWidget *Owner = nullptr);
    ~TyXMLErrorTreeViewW() override;

    void Open(const Ref<IyXMLErrCluster> &XMLErrCluster, bool JumpToFirstErrorGranted) override;
    void Open(const Ref<IyXMLErrs> &XMLErrs, bool JumpToFirstErrorGranted) override;
    void Close() override;

    // Whether Open may jump at all (on by default).
    bool getAutoJumpToFirstError() const { return _AutoJumpToFirstError; }
    void setAutoJumpToFirstError(bool Value) { _AutoJumpToFirstError = Value; }
    // The icons by TyXMLErrorBar::SeverityImageIndex; the tree's own set
    // until one is given (not owned).
    void setSeverityImages(TySVGImageList *Value);

    // The error of a row; none for a list's node or an invalid index.
    Ref<IyXMLErr> getXMLErr(const QModelIndex &Index) const;
    // The error of the selected row; none.
    Ref<IyXMLErr> getSelectedXMLErr() const;
    // Selects the error's place in its document's editor, which becomes the
    // active page and takes the focus. An error without a place, or a
    // success record, goes nowhere; false then, or when the document cannot
    // be opened (the user is told why).
    bool GoToXMLErr(const Ref<IyXMLErr> &XMLErr);

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    void Fill(const std::vector<Ref<IyXMLErrs>> &Lists, bool JumpToFirstErrorGranted);
    void AppendErrors(QStandardItem *Parent, const Ref<IyXMLErrs> &XMLErrs);
    // The scheme may change between paints: palette and icons follow it.
    void UpdateColors();

    QStandardItemModel *_Model;
    // The errors shown, by the number stored in their rows.
    std::vector<Ref<IyXMLErr>> _XMLErrs;
    bool _AutoJumpToFirstError = true;
    TySVGImageList *_SeverityImages = nullptr;
    std::unique_ptr<TySVGImageList> _OwnSeverityImages;
    bool _DarkModeShown = false;
    bool _ColorsMade = false;
};

// The warning, error and success icons in the order of
// TyXMLErrorBar::SeverityImageIndex.
void AddXMLErrorSeverityImages(TySVGImageList &Images);
