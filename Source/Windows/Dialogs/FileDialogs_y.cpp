/*
 * Runs the open and save dialogs behind two wrapper objects that hold the settings. Execute either
 * hands the wrapper to an installed answer hook or builds a TyFileDialogForm on the stack for that
 * one run, then copies the accepted choice back into the wrapper. The form turns file types into
 * Qt name filters on the way in and turns the selected filter back into a 1-based index on the way
 * out, so both directions depend on the order of the filter list. The folder string owned by the
 * caller is read when its pointer is set and written only after an accepted choice.
 */
#include "Windows/Dialogs/FileDialogs_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/PathSyntax_y.h"
#include "System/Folders_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

static const ResourceString SReplaceExistingFile("FileDialogs_y",
                                                 "%s\r\n\r\nThe file already exists.\r\nDo you want to replace it?");

// ---------------------------------------------------------------------------
// Helpers shared by the wrappers.

bool AskReplaceExistingFile(const QString &Path) {
    // Only Yes replaces; any other answer (a closed box included) keeps the
    // file and lets the user pick another name.
    return MessageBoxFormat(SReplaceExistingFile, {Path}, TyMessageKind::mkConfirmation,
                            {TyMessageButton::mbtYes, TyMessageButton::mbtNo}) == idYes;
}

QString FolderOfChosenFile(const QString &Path) {
    using enum TNeededPathSyntaxPart;
    return CyPathSyntax::GetParts({NeedPathSyntaxDrive, NeedPathSyntaxFolders}, Path, true);
}

QString LongAbsolutePath(const QString &Path) {
    // Empty means no file; resolving it against the current folder would turn it into that
    // folder's own path.
    if (Path.isEmpty())
        return Path;
    const QString Absolute = QDir::isAbsolutePath(Path) ? Path : QDir::current().absoluteFilePath(Path);
    return CyPathSyntax::GetLongPath(Absolute);
}

static QString DesktopFolder() { return DesktopPath(TyTrailingDelimiter::tdInclude); }

// ---------------------------------------------------------------------------
// Filter text.

TyFileTypes FileTypesOfFilter(const QString &Filter) {
    // "A|*.a|B" splits into three parts: i = 0 takes the pair A and *.a, then i = 2 fails the test
    // 3 < 3 and B is dropped. An empty filter splits into one empty part, so it yields no types.
    TyFileTypes Types;
    const QStringList Parts = Filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < Parts.size(); i += 2)
        Types.push_back({Parts[i], Parts[i + 1]});
    return Types;
}

QString FilterOfFileTypes(const TyFileTypes &Types) {
    QString Result;
    for (const TyFileType &Type : Types)
        Result += Type.Description + QLatin1Char('|') + Type.Pattern + QLatin1Char('|');
    // The loop ends each entry with "|", so the last one is cut: two types give "A|*.a|B|*.b".
    // Without types there is nothing to cut.
    Result.chop(Result.isEmpty() ? 0 : 1);
    return Result;
}

// ---------------------------------------------------------------------------
// TyFileDialogForm

namespace {

// Qt's file model writes sizes and dates by the system's locale; the list
// shows them in the program's language instead, as it shows the types.
class TyFileListLocaleTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Replaces only the display text of two columns, size (1) and date (3). Other roles and
    // columns, and the size of a folder, fall through to the base class.
    QVariant data(const QModelIndex &Index, int Role) const override {
        if (Role == Qt::DisplayRole && Index.isValid())
            if (const auto *Files = qobject_cast<const QFileSystemModel *>(sourceModel())) {
                // The file model understands only its own indexes, so the proxy's index is mapped
                // back before the model is asked.
                const QModelIndex Source = mapToSource(Index);
                if (Index.column() == 1 && !Files->isDir(Source))
                    return QLocale().formattedDataSize(Files->size(Source));
                if (Index.column() == 3)
                    return QLocale().toString(Files->lastModified(Source), QLocale::ShortFormat);
            }
        return QIdentityProxyModel::data(Index, Role);
    }
};

} // namespace

TyFileDialogForm::TyFileDialogForm(const QString &Title, const TyFileTypes &Types, int32_t FilterIndex,
                                   const QString &InitialDir, const QString &FileName, const QString &DefaultExt)
    : QFileDialog(QApplication::activeWindow()) {
    // Portals host no widgets of ours, and the overwrite question is ours.
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    // The options above must be set first: Qt ignores a proxy model while the native dialog is in
    // use.
    setProxyModel(new TyFileListLocaleTexts(this));
    setWindowTitle(Title);
    const QStringList Filters = NameFiltersOf(Types);
    if (!Filters.isEmpty()) {
        setNameFilters(Filters);
        // The index counts from 1, so 2 selects Filters[1]. An index of 0 or past the end leaves
        // Qt's own selection in place.
        if (FilterIndex >= 1 && FilterIndex <= Filters.size())
            selectNameFilter(Filters[FilterIndex - 1]);
    }
    if (!InitialDir.isEmpty())
        setDirectory(InitialDir);
    // ".xml" and "xml" both end up as "xml".
    QString Suffix = DefaultExt;
    if (Suffix.startsWith(QLatin1Char('.')))
        Suffix.remove(0, 1);
    setDefaultSuffix(Suffix);
    // This comes after the folder is set, because a file name with a full path moves the dialog to
    // that file's folder and so outranks InitialDir.
    if (!FileName.isEmpty())
        selectFile(FileName);
    // The form is the connection's context object, so the lambda is no longer called once the form
    // is gone.
    if (auto *Model = findChild<QFileSystemModel *>())
        connect(Model, &QFileSystemModel::directoryLoaded, this, [this] { FitColumnsToTexts(); });
}

// What the header and the listed rows (the first thousand) of Column need.
static int32_t FileListColumnWidth(const QTreeView *List, int Column) {
    const QAbstractItemModel *Model = List->model();
    // The list shows the children of this index, so rows are counted and addressed below it and
    // not below the model's top.
    const QModelIndex Root = List->rootIndex();
    // Starting from the header's own need keeps the caption readable in an empty folder.
    int32_t Width = List->header()->sectionSizeHint(Column);
    for (int Row = 0, Rows = std::min(Model->rowCount(Root), 1000); Row < Rows; ++Row)
        Width = std::max(Width, List->sizeHintForIndex(Model->index(Row, Column, Root)).width());
    return Width;
}

// Measures and sets each visible column, adds up the widths, then widens the form if the list is
// too narrow for the sum. It never makes the form smaller.
void TyFileDialogForm::FitColumnsToTexts() {
    // This is the object name of the detail list inside Qt's own dialog. If there is no such
    // child, the widths stay as they are.
    auto *List = findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!List)
        return;
    QHeaderView *Header = List->header();
    int32_t Columns = 0;
    for (int Column = 0; Column < Header->count(); ++Column) {
        if (Header->isSectionHidden(Column))
            continue;
        const int32_t Text = FileListColumnWidth(List, Column);
        // The name column keeps what it had when the names need less.
        const int32_t Width = Column == 0 ? std::max(Text, Header->sectionSize(Column)) : Text;
        List->setColumnWidth(Column, Width);
        Columns += Width;
    }
    // The list needs room for its frame on both sides and for the vertical scroll bar, besides the
    // columns.
    const int32_t Frame = 2 * List->frameWidth() + List->verticalScrollBar()->sizeHint().width();
    // The cap of three quarters applies to the list: on a work area 1920 wide it gets at most
    // 1440. A list of 500 that wants 700 makes a form of 900 grow to 1100.
    int32_t Wanted = Columns + Frame;
    if (const QScreen *Screen = screen())
        Wanted = std::min(Wanted, Screen->availableGeometry().width() * 3 / 4);
    // The form grows by what the list lacks; the list gets the growth.
    if (const int32_t Lacking = Wanted - List->width(); Lacking > 0)
        resize(width() + Lacking, height());
}

// Gives exactly one filter for each type, in the same order; getChosenFilterIndex relies on that.
// "XML File (*.xml)" with "*.xml" becomes "XML File (*.xml)", not a text with the pattern twice.
QStringList TyFileDialogForm::NameFiltersOf(const TyFileTypes &Types) {
    QStringList Result;
    for (const TyFileType &Type : Types) {
        QString Description = Type.Description.trimmed();
        // The descriptions already name their patterns; Qt wants them once.
        if (Description.endsWith(QLatin1Char(')'))) {
            // The last opening bracket counts, so "Text (old) (*.txt)" keeps "Text (old)".
            const qsizetype Open = Description.lastIndexOf(QLatin1String(" ("));
            if (Open > 0)
                Description.truncate(Open);
        }
        QStringList Patterns;
        for (QString Pattern : Type.Pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            Pattern = Pattern.trimmed();
            // "*.*" means every file, names without a dot included.
            Patterns << (Pattern == QLatin1String("*.*") ? QStringLiteral("*") : Pattern);
        }
        // A type without a pattern accepts every file, and a type without a description is named
        // by its patterns.
        if (Patterns.isEmpty())
            Patterns << QStringLiteral("*");
        if (Description.isEmpty())
            Description = Patterns.join(QLatin1Char(' '));
        Result << Description + QStringLiteral(" (") + Patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return Result;
}

int32_t TyFileDialogForm::getChosenFilterIndex() const {
    // A selected filter that is not in the list gives -1 + 1 = 0. Of two identical filters the
    // first one's index is reported.
    return int32_t(nameFilters().indexOf(selectedNameFilter()) + 1);
}

TyArrayOfString TyFileDialogForm::getChosenFiles() const {
    TyArrayOfString Files;
    for (const QString &File : selectedFiles())
        Files.push_back(LongAbsolutePath(File));
    return Files;
}

// Returning without calling the base class keeps the dialog open with the name still in it.
void TyFileDialogForm::accept() {
    if (_OverwritePrompt && acceptMode() == QFileDialog::AcceptSave) {
        const QStringList Files = selectedFiles();
        if (!Files.isEmpty()) {
            // A folder is not asked about; it goes on to Qt's own handling.
            const QFileInfo Info(Files.first());
            if (Info.exists() && !Info.isDir() && !AskReplaceExistingFile(QDir::toNativeSeparators(Files.first())))
                return;
        }
    }
    QFileDialog::accept();
}

// ---------------------------------------------------------------------------
// TOpenFileDialog

TOpenFileDialog::TOpenFileDialog(QObject *Owner) : QObject(Owner) {}

// A remembered folder that is not empty wins; otherwise an initial folder already set stays, and
// the desktop is the last resort. The pointer is kept for Execute to write through, so the string
// must outlive its use here.
void TOpenFileDialog::setInitialDirWStorage(PUnicodeString Value) {
    _InitialDirWStorage = Value;
    if (Value && !Value->isEmpty())
        _InitialDirW = *Value;
    else if (_InitialDirW.isEmpty())
        _InitialDirW = DesktopFolder();
}

bool TOpenFileDialog::Execute() {
    // Cleared first, so that a choice from an earlier run cannot pass for an answer to this one.
    _SelectedFiles.clear();
    bool Accepted = false;
    int32_t ChosenFilterIndex = _FilterIndex;
    // An installed hook answers instead of the form. It supplies the files through
    // setSelectedFiles; accepting without any still counts as cancelled below.
    if (const auto &Hook = DialogAnswerHook()) {
        Accepted = Hook(*this) != 0;
    } else {
        TyFileDialogForm Form(_TitleW, FileTypesOfFilter(_FilterW), _FilterIndex, _InitialDirW, _FileNameW,
                              _DefaultExtW);
        Form.setAcceptMode(QFileDialog::AcceptOpen);
        Form.setFileMode(_MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        Accepted = Form.exec() == QDialog::Accepted;
        if (Accepted) {
            _SelectedFiles = Form.getChosenFiles();
            ChosenFilterIndex = Form.getChosenFilterIndex();
        }
    }
    if (!Accepted || _SelectedFiles.empty())
        return false;
    TyArrayOfString Paths;
    // A hook may give relative names, so the paths are made absolute here whichever way they came.
    for (const QString &File : _SelectedFiles)
        Paths.push_back(LongAbsolutePath(File));
    _Paths = Paths;
    _FileNameW = _Paths.front();
    // 0 means that the form had no file type to report, and the previous index stays.
    if (ChosenFilterIndex >= 1)
        _FilterIndex = ChosenFilterIndex;
    // With several files chosen, the folder of the first is remembered.
    if (_InitialDirWStorage)
        *_InitialDirWStorage = FolderOfChosenFile(_Paths.front());
    return true;
}

// Each call builds a new list from the last accepted paths; changing the returned list leaves
// _Paths alone.
Ref<IyPaths> TOpenFileDialog::getPaths2() const { return New<CyPaths>(_Paths); }

Ref<IyURLs> TOpenFileDialog::getURLs() const { return New<CyURLs>(getPaths2()); }

// ---------------------------------------------------------------------------
// TSaveFileDialog

TSaveFileDialog::TSaveFileDialog(QObject *Owner) : QObject(Owner) {}

// Follows the same order of preference as the open dialog's setter: remembered folder, folder
// already set, desktop.
void TSaveFileDialog::setInitialDirStorage(PUnicodeString Value) {
    _InitialDirStorage = Value;
    if (Value && !Value->isEmpty())
        _InitialDir = *Value;
    else if (_InitialDir.isEmpty())
        _InitialDir = DesktopFolder();
}

bool TSaveFileDialog::Execute() {
    bool Accepted = false;
    if (const auto &Hook = DialogAnswerHook()) {
        Accepted = Hook(*this) != 0;
    } else {
        TyFileDialogForm Form(_Title, _FileTypes, _FilterIndex, _InitialDir, _FileName, _DefaultExt);
        Form.setAcceptMode(QFileDialog::AcceptSave);
        Form.setFileMode(QFileDialog::AnyFile);
        // The form does not ask by default, so the wrapper's setting has to be passed on before it
        // runs.
        Form.setOverwritePrompt(_OverwritePrompt);
        Accepted = ExecSaveForm(Form, _FileName, _FilterIndex);
    }
    if (!Accepted)
        return false;
    // The name is made absolute first, since a bare "a.xml" from a hook has no folder part to
    // remember.
    if (_InitialDirStorage)
        *_InitialDirStorage = FolderOfChosenFile(LongAbsolutePath(_FileName));
    return true;
}

// Both references are written only on success; after a cancel the caller's values are unchanged.
bool ExecSaveForm(TyFileDialogForm &Form, QString &FileName, int32_t &FilterIndex) {
    if (Form.exec() != QDialog::Accepted)
        return false;
    const TyArrayOfString Files = Form.getChosenFiles();
    if (Files.empty())
        return false;
    FileName = Files.front();
    if (const int32_t Index = Form.getChosenFilterIndex(); Index >= 1)
        FilterIndex = Index;
    return true;
}
