/*
 * Shows a save dialog with an encoding list and a newline list, and keeps the picks in the dialog
 * object. Execute builds the code page list from the current code page, preselects the current
 * values and lets ItemSelected turn a row number back into byte-order mark, code page or newline.
 * Combo box rows and code page list entries share one index, so both must have the same order. An
 * answer hook, when set, replaces the form and can call ItemSelected itself.
 */
#include "Windows/Dialogs/SaveFileDialogForXMLFiles_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/Encoding_y.h"
#include "System/Folders_y.h"
#include "Text/TextListIterator_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"

#include <QComboBox>
#include <QGridLayout>

static const ResourceString SUnicode("SaveFileDialogForXMLFiles_y", "Unicode");
static const ResourceString SUnicodeBigEndian("SaveFileDialogForXMLFiles_y", "Unicode big endian");
static const ResourceString SUTF8WithBOM("SaveFileDialogForXMLFiles_y", "UTF-8 (with BOM)");
static const ResourceString SUTF8("SaveFileDialogForXMLFiles_y", "UTF-8");

namespace {

constexpr uint32_t CodePageUTF8 = 65001;
constexpr uint32_t CodePageUTF16LE = 1200;
constexpr uint32_t CodePageUTF16BE = 1201;

// ItemSelected tells the two lists apart by these numbers. Hook callers pass them as plain
// numbers, so a change here must reach them too.
constexpr uint32_t EncodingControl = 101;
constexpr uint32_t NewlineControl = 201;

const QString NLMac = QStringLiteral("\r");
const QString NLUnix = QStringLiteral("\n");
const QString NLWindows = QStringLiteral("\r\n");

} // namespace

// ---------------------------------------------------------------------------
// CyCodePageList

int32_t CyCodePageList::Append(bool BOM, uint32_t CodePage) {
    // The two vectors are parallel: position i in both describes one encoding, so they must grow
    // together.
    _BOMList.push_back(BOM);
    _CodePageList.push_back(CodePage);
    return int32_t(_CodePageList.size()) - 1;
}

// Both parts must match. In the unfixed list for 65001, (true, 65001) is row 1, while (false,
// 1200) gives -1, since UTF-16 is listed only with a byte-order mark.
int32_t CyCodePageList::IndexOf(bool BOM, uint32_t CodePage) {
    for (size_t i = 0; i < _CodePageList.size(); ++i)
        if (_BOMList[i] == BOM && _CodePageList[i] == CodePage)
            return int32_t(i);
    return -1;
}

// at() throws for an index outside the list; a negative one, such as the -1 of IndexOf, turns into
// a huge size_t and throws too.
bool CyCodePageList::getBOM(int32_t Index) { return _BOMList.at(size_t(Index)); }

uint32_t CyCodePageList::getCodePage(int32_t Index) { return _CodePageList.at(size_t(Index)); }

QString CyCodePageList::getName(int32_t Index) {
    const uint32_t CodePage = getCodePage(Index);
    switch (CodePage) {
    case CodePageUTF16LE:
        return SUnicode;
    case CodePageUTF16BE:
        return SUnicodeBigEndian;
    case CodePageUTF8:
        return getBOM(Index) ? SUTF8WithBOM.get() : SUTF8.get();
    default:
        return GetEncodingNameByCodePage(CodePage);
    }
}

// The document's own family comes first. 65001 gives UTF-8, UTF-8 with mark, then little and big
// endian UTF-16; 1200 with EncodingFixed gives just the two UTF-16 rows. So a fixed encoding still
// leaves the mark or the byte order open.
Ref<IyCodePageList> CreateCodePageList(uint32_t CodePage, bool EncodingFixed) {
    const Ref<IyCodePageList> List = New<CyCodePageList>();
    const auto AppendUTF8 = [&] {
        List->Append(false, CodePageUTF8);
        List->Append(true, CodePageUTF8);
    };
    const auto AppendUTF16 = [&] {
        List->Append(true, CodePageUTF16LE);
        List->Append(true, CodePageUTF16BE);
    };
    if (CodePage == CodePageUTF8) {
        AppendUTF8();
        if (!EncodingFixed)
            AppendUTF16();
    } else if (CodePage == CodePageUTF16LE || CodePage == CodePageUTF16BE) {
        if (!EncodingFixed)
            AppendUTF8();
        AppendUTF16();
    } else {
        // A legacy code page can only be saved in itself.
        List->Append(false, CodePage);
    }
    return List;
}

// ---------------------------------------------------------------------------
// TSaveFileDialogForXMLFiles

TSaveFileDialogForXMLFiles::TSaveFileDialogForXMLFiles(QObject *Owner) : QObject(Owner) {}

// The pointer is kept and Execute writes through it, so the string must outlive its use here. A
// stored folder wins over the initial folder set before; the desktop is taken only when both are
// empty.
void TSaveFileDialogForXMLFiles::setInitialDirStorage(PUnicodeString Value) {
    _InitialDirStorage = Value;
    if (Value && !Value->isEmpty())
        _InitialDir = *Value;
    else if (_InitialDir.isEmpty())
        _InitialDir = DesktopPath(TyTrailingDelimiter::tdInclude);
}

// Needs the list that Execute builds. The pick is stored at once, not on acceptance. A newline
// item above 2 changes nothing, an encoding item outside the list throws.
void TSaveFileDialogForXMLFiles::ItemSelected(uint32_t Control, uint32_t Item) {
    if (Control == EncodingControl) {
        _BOM = _CodePageList->getBOM(int32_t(Item));
        _CodePage = _CodePageList->getCodePage(int32_t(Item));
    } else if (Control == NewlineControl) {
        if (Item == 0)
            _NL = NLMac;
        else if (Item == 1)
            _NL = NLUnix;
        else if (Item == 2)
            _NL = NLWindows;
    } else {
        throw CyShouldNeverHappenException();
    }
}

bool TSaveFileDialogForXMLFiles::Execute() {
    // Built before the hook runs, so that a hook can look up rows and call ItemSelected just as
    // the combo boxes do.
    _CodePageList = CreateCodePageList(_CodePage, _EncodingFixed);
    bool Accepted = false;
    if (const auto &Hook = DialogAnswerHook()) {
        Accepted = Hook(*this) != 0;
    } else {
        TyFileDialogForm Form(_Title, _FileTypes, _FilterIndex, _InitialDir, _FileName, _DefaultExt);
        Form.setAcceptMode(QFileDialog::AcceptSave);
        Form.setFileMode(QFileDialog::AnyFile);
        Form.setOverwritePrompt(_OverwritePrompt);

        // Both combo boxes are children of Form and are destroyed with it at the end of this
        // block.
        auto *Encodings = new QComboBox(&Form);
        Encodings->setObjectName(QStringLiteral("EncodingComboBox"));
        Encodings->setProperty("ControlID", EncodingControl);
        for (int32_t i = 0; i < _CodePageList->getCount(); ++i)
            Encodings->addItem(_CodePageList->getName(i));
        // A pair without a row, such as 1200 without a mark, gives -1: the box shows no choice and
        // the values stay until the user picks a row.
        Encodings->setCurrentIndex(_CodePageList->IndexOf(_BOM, _CodePage));

        auto *Newlines = new QComboBox(&Form);
        Newlines->setObjectName(QStringLiteral("NewlineComboBox"));
        Newlines->setProperty("ControlID", NewlineControl);
        // The order must match ItemSelected: 0 is CR, 1 is LF, 2 is CR+LF.
        Newlines->addItems({NewlineNameMac(), NewlineNameUnix(), NewlineNameWindows()});
        Newlines->setCurrentIndex(_NL == NLMac ? 0 : _NL == NLUnix ? 1 : _NL == NLWindows ? 2 : -1);

        // Under the file name and file type rows of the dialog's own grid.
        if (auto *Grid = qobject_cast<QGridLayout *>(Form.layout())) {
            // Read once before adding, because the first new widget already enlarges the grid.
            const int Row = Grid->rowCount();
            Grid->addWidget(Encodings, Row, 1);
            Grid->addWidget(Newlines, Row + 1, 1);
        } else if (Form.layout()) {
            Form.layout()->addWidget(Encodings);
            Form.layout()->addWidget(Newlines);
        }
        // Connected after the preselection: only the user's choice counts.
        connect(Encodings, &QComboBox::currentIndexChanged, this, [this](int Index) {
            // Qt reports -1 when the selection is cleared, which would become a huge row number as
            // uint32_t.
            if (Index >= 0)
                ItemSelected(EncodingControl, uint32_t(Index));
        });
        connect(Newlines, &QComboBox::currentIndexChanged, this, [this](int Index) {
            if (Index >= 0)
                ItemSelected(NewlineControl, uint32_t(Index));
        });

        Accepted = ExecSaveForm(Form, _FileName, _FilterIndex);
    }
    // A cancelled dialog leaves the remembered folder alone, but encoding and newline picks made
    // before the cancel remain.
    if (!Accepted)
        return false;
    if (_InitialDirStorage)
        *_InitialDirStorage = FolderOfChosenFile(LongAbsolutePath(_FileName));
    return true;
}
