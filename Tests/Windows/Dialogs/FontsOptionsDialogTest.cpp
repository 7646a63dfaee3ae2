// The font preferences: the list of names, the sizes, the sample text and
// the sample's font both ways between the dialog and its lists.

#include "Collections/Hooks_y.h"
#include "Controls/ComboBoxW_y.h"
#include "System/Settings_y.h"
#include "Windows/Dialogs/FontsOptionsDialog_xT.h"

#include "DialogTestSupport.h"

#include <QFontDatabase>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using dialogtest::TyAnswerHookScope;

TEST(FontNames, SortedOnceEachWithItsPitchAndNoEmptyName) {
    const QStringList Fixed{QStringLiteral("Mono B")};
    const TyFontNames Names = BuildFontNames(
        {QStringLiteral("Sans"), QStringLiteral("Mono B"), QString(), QStringLiteral("Sans"), QStringLiteral("Arial")},
        [&](const QString &Family) { return Fixed.contains(Family); });
    const TyFontNames Expected{
        {QStringLiteral("Arial"), false}, {QStringLiteral("Mono B"), true}, {QStringLiteral("Sans"), false}};
    EXPECT_EQ(Names, Expected);
}

TEST(FontNames, ScreenListHasEveryFamilyOfTheDatabaseWithItsPitch) {
    const TyFontNames Names = BuildScreenFontNames();
    const QStringList Families = QFontDatabase::families();
    ASSERT_FALSE(Families.isEmpty());
    for (const QString &Family : Families) {
        const auto Found = std::find_if(Names.begin(), Names.end(),
                                        [&](const TyFontName &N) { return N.Name == Family; });
        ASSERT_NE(Found, Names.end()) << Family.toStdString();
        EXPECT_EQ(Found->FixedPitch, QFontDatabase::isFixedPitch(Family)) << Family.toStdString();
    }
}

TEST(FontSample, CaretLineTrimmedAndCutElseTheFixedSample) {
    const QString Long = QStringLiteral(" ") + QString(120, QLatin1Char('x'));
    const struct {
        QString Line, Sample;
    } Cases[] = {
        {QStringLiteral("\t  <a>text</a> \r\n"), QStringLiteral("<a>text</a>")},
        {QStringLiteral(" \t\r\n"), QStringLiteral("<XML>Tarnwick</XML>")},
        {QString(), QStringLiteral("<XML>Tarnwick</XML>")},
        // Cut to 99 first, then trimmed.
        {Long, QString(98, QLatin1Char('x'))},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(TxFontsOptionsDialog::SampleTextOfLine(Case.Line), Case.Sample) << Case.Line.toStdString();
}

TEST(FontsOptionsDialog, SizesFromSixToSixtyNineAndTheNearestIndex) {
    TxFontsOptionsDialog *Dialog = GetFontsOptionsDialog(nullptr);
    TComboBoxW *Heights = Dialog->getEditorsFontHeights();
    ASSERT_EQ(Heights->getItemsCount(), 64);
    EXPECT_EQ(Heights->getItems(0), QStringLiteral("6"));
    EXPECT_EQ(Heights->getItems(63), QStringLiteral("69"));
    const struct { int32_t Height, Index; } Cases[] = {{5, 0}, {6, 0}, {13, 7}, {69, 63}, {70, 63}, {200, 63}};
    for (const auto &Case : Cases)
        EXPECT_EQ(Dialog->GetFontHeightIndex(Case.Height), Case.Index) << Case.Height;
}

TEST(FontsOptionsDialog, SampleFontShowsInTheListsAndChoicesReachTheSample) {
    TxFontsOptionsDialog *Dialog = GetFontsOptionsDialog(nullptr);
    TComboBoxW *Names = Dialog->getEditorsFontNames();
    TComboBoxW *Heights = Dialog->getEditorsFontHeights();
    ASSERT_GT(Names->getItemsCount(), 0);
    const QString Family = Names->getItems(Names->getItemsCount() - 1);
    Dialog->setSampleFont(Family, Dialog->AdjustDPIFontHeight(20));
    TyAnswerHookScope answer([&](QObject &) {
        // In: the sample's font selects its name and size.
        EXPECT_EQ(Names->getText(), Family);
        EXPECT_EQ(Heights->getText(), QStringLiteral("20"));
        // Out: a chosen name and size become the sample's.
        Names->setItemIndex(0);
        Names->OnSelect(Names);
        Heights->setItemIndex(Dialog->GetFontHeightIndex(31));
        Heights->OnSelect(Heights);
        EXPECT_EQ(Dialog->getSampleFontName(), Names->getItems(0));
        EXPECT_EQ(Dialog->getSampleFontHeight(), Dialog->AdjustDPIFontHeight(31));
        // A name typed without choosing an item changes nothing.
        Names->setText(QStringLiteral("No Such Family"));
        EXPECT_EQ(Dialog->getSampleFontName(), Names->getItems(0));
        return idOK;
    });
    EXPECT_EQ(Dialog->ShowModal(), idOK);
    // Without a document the sample is the fixed text.
    EXPECT_EQ(Dialog->getSampleText(), QStringLiteral("<XML>Tarnwick</XML>"));
}

TEST(FontsOptionsDialog, UseDefaultsTakesTheFactoryFontOfThePreferences) {
    TxFontsOptionsDialog *Dialog = GetFontsOptionsDialog(nullptr);
    const Ref<IySettingsBlock> Preferences = Settings()->Open(QStringLiteral("Preferences.xml"), false);
    const QString Name = Preferences->GetDefaultSettingAsString(QStringLiteral("TN:preferences/TN:font/TN:name"));
    const int32_t Size = Preferences->GetDefaultSettingAsInteger(QStringLiteral("TN:preferences/TN:font/TN:size"));
    Dialog->setSampleFont(QStringLiteral("Some Other"), 40);
    Dialog->ResetEditorsFontToDefaultClick();
    EXPECT_EQ(Dialog->getEditorsFontHeights()->getText(), QString::number(Size));
    EXPECT_EQ(Dialog->getSampleFontHeight(), Dialog->AdjustDPIFontHeight(Size));
    // The factory family when the screen has it.
    if (Dialog->getEditorsFontNames()->ItemsIndexOf(Name) >= 0) {
        EXPECT_EQ(Dialog->getSampleFontName(), Name);
    }
}

} // namespace
