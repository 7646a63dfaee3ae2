/*
 * Lets the user pick the font family and size of the editors, with a preview that shows the line
 * at the caret. The preview's own font is the single place that holds the choice: setSampleFont
 * writes it, the two boxes are filled from it on opening, and their select handlers write it
 * again. Whoever opens the dialog therefore has to call setSampleFont before ShowModal and read
 * the getters after it. The dialog stores no settings itself; it reads only the defaults, when
 * asked to reset. The free functions at the top turn the families of the font database into the
 * sorted list for the name box.
 */
#include "Windows/Dialogs/FontsOptionsDialog_xT.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/PanelW_y.h"
#include "ModelView/View_y.h"
#include "Services/Wait_y.h"
#include "System/Command_xI.h"
#include "System/Help_y.h"
#include "System/Settings_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

static const ResourceString SFontsCaption("FontsOptionsDialog_xT", "Font Preferences");
static const ResourceString SFontsName("FontsOptionsDialog_xT", "Name:");
static const ResourceString SFontsSize("FontsOptionsDialog_xT", "Size:");
static const ResourceString SFontsPreview("FontsOptionsDialog_xT", "Preview:");
static const ResourceString SFontsUseDefaults("FontsOptionsDialog_xT", "&Use defaults");
static const ResourceString SFontsOK("FontsOptionsDialog_xT", "OK");
static const ResourceString SFontsCancel("FontsOptionsDialog_xT", "Cancel");
static const ResourceString SFontsHelp("FontsOptionsDialog_xT", "&Help");

namespace {

constexpr int32_t cFontsHelpTopic = 113;
// The size box holds every whole number from 6 to 69, which makes 64 entries.
constexpr int32_t cFontsSmallestSize = 6;
constexpr int32_t cFontsLargestSize = 69;
constexpr int32_t cFontsVisibleRows = 25;
constexpr qsizetype cFontsSampleLength = 99;

const QString &FallbackSampleText() {
    static const QString Text = QStringLiteral("<XML>Tarnwick</XML>");
    return Text;
}

// The line that holds the caret of the active document; empty when there
// is none.
QString CaretLineOfActiveDocument() {
    try {
        const Ref<IxFiles> Documents = Files();
        const Ref<IxFile> Active = Documents ? Documents->getActive() : nullptr;
        TxEditor *Editor = Active ? Active->getEditor() : nullptr;
        if (!Editor)
            return QString();
        const int32_t Line = Editor->getLine1();
        const Ref<IxTextListRD> List = Editor->getTextList();
        // Lines count from 1 here, so valid numbers run from 1 to getCount(). In an empty list
        // every number is out of range and the result is an empty string, which SampleTextOfLine
        // turns into the fixed sample.
        if (Line < 1 || Line > List->getCount())
            return QString();
        return List->getItems(Line)->TextUTF16.getAsString();
    } catch (const std::exception &) {
        // A line that cannot be read gives the fixed sample.
        return QString();
    }
}

TPushButtonW *NewFontsButton(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *Button = new TPushButtonW(Owner);
    Button->setCaptionW(Caption);
    Button->setObjectName(QString::fromLatin1(Name));
    return Button;
}

// Only these four characters count as blank, so a no-break space at the edge of a line stays in
// the sample.
bool IsSampleBlank(QChar C) { return C == u'\t' || C == u'\n' || C == u'\r' || C == u' '; }

} // namespace

QString FontFamilyWithoutFoundry(const QString &Family) {
    // The database names a family that several foundries make once for each
    // ("Nimbus Sans [URW ]"); a font asked for by the bare name is found.
    const qsizetype open = Family.lastIndexOf(QLatin1String(" ["));
    // In "Nimbus Sans [URW ]" the mark " [" is at index 11, so the first 11 characters remain. A
    // name without a closing bracket at its end is kept whole, and so is one that begins with the
    // mark, since cutting it would leave nothing.
    return open > 0 && Family.endsWith(u']') ? Family.left(open) : Family;
}

// Two foundries' versions of a family fall together once the suffix is cut: "B [x]", "A", "B [y]"
// become "A", "B". Empty names are left out.
TyFontNames BuildFontNames(const QStringList &Families, const std::function<bool(const QString &)> &IsFixed) {
    // Sorted in place in ordinal order of the UTF-16 units (the database
    // sorts otherwise), repeats dropped, then each family is asked for its
    // pitch once.
    TyFontNames Result;
    Result.reserve(size_t(Families.size()));
    for (const QString &Name : Families)
        if (const QString family = FontFamilyWithoutFoundry(Name); !family.isEmpty())
            Result.push_back({family, false});
    // std::unique drops only neighbours that are equal, so the sort has to come first. The order
    // is by character code, which puts "Z" before "a".
    std::sort(Result.begin(), Result.end(), [](const TyFontName &A, const TyFontName &B) { return A.Name < B.Name; });
    Result.erase(std::unique(Result.begin(), Result.end(),
                             [](const TyFontName &A, const TyFontName &B) { return A.Name == B.Name; }),
                 Result.end());
    // The pitch is asked for last, on the bare name, so that a family listed several times costs
    // one query.
    for (TyFontName &Name : Result)
        Name.FixedPitch = IsFixed(Name.Name);
    return Result;
}

TyFontNames BuildScreenFontNames() {
    return BuildFontNames(QFontDatabase::families(),
                          [](const QString &Family) { return QFontDatabase::isFixedPitch(Family); });
}

QString TxFontsOptionsDialog::SampleTextOfLine(const QString &Line) {
    // The cut to 99 UTF-16 units comes before the trimming, so a line indented by 99 blanks or
    // more gives the fixed sample even if text follows. A tab, "<a/>" and a space give "<a/>".
    QString Text = Line.left(cFontsSampleLength);
    qsizetype Begin = 0, End = Text.size();
    while (Begin < End && IsSampleBlank(Text.at(Begin)))
        ++Begin;
    while (End > Begin && IsSampleBlank(Text.at(End - 1)))
        --End;
    Text = Text.mid(Begin, End - Begin);
    return Text.isEmpty() ? FallbackSampleText() : Text;
}

TxFontsOptionsDialog::TxFontsOptionsDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("FontsOptionsDialog"));
    setWindowTitle(SFontsCaption);
    // Stays above the other windows while shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto *Layout = new QVBoxLayout(this);
    auto *Choices = new QGridLayout;
    auto *NameLabel = new QLabel(SFontsName, this);
    _EditorsFontNames = new TComboBoxW(this);
    _EditorsFontNames->setObjectName(QStringLiteral("EditorsFontNames"));
    _EditorsFontNames->setStyle(TComboBoxWStyle::boxDropDown);
    NameLabel->setBuddy(_EditorsFontNames);
    auto *SizeLabel = new QLabel(SFontsSize, this);
    _EditorsFontHeights = new TComboBoxW(this);
    _EditorsFontHeights->setObjectName(QStringLiteral("EditorsFontHeights"));
    _EditorsFontHeights->setStyle(TComboBoxWStyle::boxDropDown);
    _EditorsFontHeights->setDropDownCount(cFontsVisibleRows);
    SizeLabel->setBuddy(_EditorsFontHeights);
    Choices->addWidget(NameLabel, 0, 0);
    Choices->addWidget(_EditorsFontNames, 1, 0);
    Choices->addWidget(SizeLabel, 0, 1);
    Choices->addWidget(_EditorsFontHeights, 1, 1);
    Choices->setColumnStretch(0, 3);
    Choices->setColumnStretch(1, 1);
    Layout->addLayout(Choices);

    auto *PreviewLabel = new QLabel(SFontsPreview, this);
    _EditorsSampleText = new TTextPreviewW(this);
    _EditorsSampleText->setObjectName(QStringLiteral("EditorsSampleText"));
    _EditorsSampleText->setMinimumSize(380, 90);
    PreviewLabel->setBuddy(_EditorsSampleText);
    Layout->addWidget(PreviewLabel);
    Layout->addWidget(_EditorsSampleText, 1);

    auto *Buttons = new QHBoxLayout;
    auto *Reset = NewFontsButton(this, SFontsUseDefaults, "ResetEditorsFontToDefault");
    auto *OK = NewFontsButton(this, SFontsOK, "OKButton");
    OK->setDefault(true);
    auto *Cancel = NewFontsButton(this, SFontsCancel, "CancelButton");
    Cancel->setCancel(true);
    auto *Help = NewFontsButton(this, SFontsHelp, "HelpButton");
    Buttons->addWidget(Reset);
    Buttons->addStretch(1);
    Buttons->addWidget(OK);
    Buttons->addWidget(Cancel);
    Buttons->addWidget(Help);
    Layout->addLayout(Buttons);

    // The lists are made once: a font installed later shows after a restart.
    const TyFontNames Names = BuildScreenFontNames();
    for (const TyFontName &Name : Names) {
        // Fixed-pitch families stand out in bold in the list.
        TFontStyles Style;
        if (Name.FixedPitch)
            Style += TFontStyle::fsBold;
        _EditorsFontNames->ItemsAdd(Style, -1, Name.Name, nullptr);
    }
    // With 10 families the list opens 10 rows high, and with 200 it opens 25 rows high and
    // scrolls.
    _EditorsFontNames->setDropDownCount(std::min(cFontsVisibleRows, int32_t(Names.size())));
    // The sizes have to go in ascending order, because GetFontHeightIndex takes the first one that
    // is large enough.
    for (int32_t Size = cFontsSmallestSize; Size <= cFontsLargestSize; ++Size)
        _EditorsFontHeights->ItemsAdd(QString::number(Size));

    // The handlers are connected after the lists are filled, so filling them cannot change the
    // preview.
    _EditorsFontNames->OnSelect = [this](TComboBoxW *) { EditorsFontNamesSelect(); };
    _EditorsFontHeights->OnSelect = [this](TComboBoxW *) { EditorsFontHeightsSelect(); };
    Reset->OnClick = [this](TWinControlW *) { ResetEditorsFontToDefaultClick(); };
    OK->OnClick = [this](TWinControlW *) { OKActionExecute(); };
    Cancel->OnClick = [this](TWinControlW *) { CancelActionExecute(); };
    Help->OnClick = [this](TWinControlW *) { HelpActionExecute(); };
    resize(460, 220);
}

QString TxFontsOptionsDialog::getSampleFontName() const { return _EditorsSampleText->font().family(); }

// QFont answers -1 for a size that was set in points; once setSampleFont has run, the value is at
// least 1.
int32_t TxFontsOptionsDialog::getSampleFontHeight() const { return _EditorsSampleText->font().pixelSize(); }

void TxFontsOptionsDialog::setSampleFont(const QString &Name, int32_t Height) {
    QFont Font = _EditorsSampleText->font();
    Font.setFamily(Name);
    // Qt refuses a pixel size of zero or less, so such heights become 1.
    Font.setPixelSize(std::max(1, Height));
    _EditorsSampleText->setFont(Font);
    _EditorsSampleText->update();
}

QString TxFontsOptionsDialog::getSampleText() const { return _EditorsSampleText->getText(); }

int TxFontsOptionsDialog::ShowModal() {
    // The sample line is read at each opening, so it follows the caret. FormShow comes before the
    // modal loop, as the boxes must show the preview's font when the window appears.
    _EditorsSampleText->setText(SampleTextOfLine(CaretLineOfActiveDocument()));
    FormShow();
    return TyDialogWindow::ShowModal();
}

QWidget *TxFontsOptionsDialog::getDefaultFocus() { return _EditorsFontNames->getEditW(); }

void TxFontsOptionsDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    // The boxes took their texts while hidden and narrow: shown again at
    // their width, from the start.
    for (TComboBoxW *Box : {_EditorsFontNames, _EditorsFontHeights}) {
        const QString Text = Box->getText();
        // The empty selection at position 0 brings the start of the text into view, and the second
        // call then selects it all, for "Arial" from 0 to 5.
        Box->SetTextAndSelection(Text, 0, 0);
        Box->SetTextAndSelection(Text, 0, int32_t(Text.size()));
    }
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
}

void TxFontsOptionsDialog::FormShow() {
    // Filling the boxes must not count as a choice. A font larger than the list shows as 69 in the
    // size box, and with its handler attached the preview would shrink to that size as well.
    const TyHandlerDetach Names(_EditorsFontNames->OnSelect);
    const TyHandlerDetach Heights(_EditorsFontHeights->OnSelect);
    _EditorsFontNames->setItemIndex(_EditorsFontNames->ItemsIndexOf(getSampleFontName()));
    // The preview works in pixels adjusted to the screen and the list in unadjusted sizes, so the
    // value is converted back here and forward again in EditorsFontHeightsSelect.
    _EditorsFontHeights->setItemIndex(GetFontHeightIndex(AntiAdjustDPIFontHeight(getSampleFontHeight())));
}

// Finds the first size that is not smaller than the wanted one: 12 gives index 6, 3 gives index 0,
// and 80 gives the last index, 63. An empty list would give -1.
int32_t TxFontsOptionsDialog::GetFontHeightIndex(int32_t FontHeight) {
    const int32_t Count = _EditorsFontHeights->getItemsCount();
    for (int32_t i = 0; i < Count; ++i)
        if (_EditorsFontHeights->getItems(i).toInt() >= FontHeight)
            return i;
    return Count - 1;
}

void TxFontsOptionsDialog::EditorsFontNamesSelect() {
    // Without a chosen item the preview keeps its font. Otherwise only the family changes here,
    // and the height is taken from the preview, while the size handler does the reverse.
    const int32_t Index = _EditorsFontNames->getItemIndex();
    if (Index < 0)
        return;
    const TyWaitScope Wait;
    setSampleFont(_EditorsFontNames->getItems(Index), getSampleFontHeight());
}

void TxFontsOptionsDialog::EditorsFontHeightsSelect() {
    const int32_t Index = _EditorsFontHeights->getItemIndex();
    if (Index < 0)
        return;
    const TyWaitScope Wait;
    setSampleFont(getSampleFontName(), AdjustDPIFontHeight(_EditorsFontHeights->getItems(Index).toInt()));
}

void TxFontsOptionsDialog::ResetEditorsFontToDefaultClick() {
    QString Name;
    int32_t Size = 0;
    // Both defaults are read before any box is touched, so a failure shows its message and leaves
    // the boxes and the preview as they were.
    try {
        const Ref<IySettingsBlock> Preferences = Settings()->Open(QStringLiteral("Preferences.xml"), false);
        Name = Preferences->GetDefaultSettingAsString(QStringLiteral("TN:preferences/TN:font/TN:name"));
        Size = Preferences->GetDefaultSettingAsInteger(QStringLiteral("TN:preferences/TN:font/TN:size"));
    } catch (const std::exception &E) {
        ShowException(E);
        return;
    }
    {
        const TyHandlerDetach Names(_EditorsFontNames->OnSelect);
        const TyHandlerDetach Heights(_EditorsFontHeights->OnSelect);
        _EditorsFontNames->setItemIndex(_EditorsFontNames->ItemsIndexOf(Name));
        // The default size is in the same unadjusted unit as the list, so it needs no conversion
        // here.
        _EditorsFontHeights->setItemIndex(GetFontHeightIndex(Size));
    }
    // The handlers are called by hand, once each, after both boxes are set. The first applies the
    // new family at the old height, the second the new size to that family, and together they give
    // the default font.
    EditorsFontNamesSelect();
    EditorsFontHeightsSelect();
}

// Nothing is saved on OK; the choice stays in the preview's font, where getSampleFontName and
// getSampleFontHeight read it. Cancel does not restore the font either, so the result of ShowModal
// has to be checked before the getters are used.
void TxFontsOptionsDialog::OKActionExecute() { EndModal(idOK); }

void TxFontsOptionsDialog::CancelActionExecute() { EndModal(idCancel); }

void TxFontsOptionsDialog::HelpActionExecute() {
    try {
        CyHelp::ShowTopic(cFontsHelpTopic);
    } catch (const std::exception &E) {
        ShowException(E);
    }
}
