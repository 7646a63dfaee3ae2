// The font preferences: the list of names, the sizes, the sample text and
// the sample's font both ways between the dialog and its lists.

#include "Collections/Hooks_y.h"
#include "Controls/ComboBoxW_y.h"
#include "System/Settings_y.h"
#include "Windows/Dialogs/FontsOptionsDialog_xT.h"

#include "DialogTestSupport.h"

#include <QFontDatabase>

#include <algorithm>

#include "Controls/PanelW_y.h"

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

// A family that several foundries make is listed once, by its bare name.
TEST(FontNames, AFamilyOfSeveralFoundriesIsListedOnce) {
    const TyFontNames Names = BuildFontNames({QStringLiteral("Nimbus Sans [UKWN]"),
                                              QStringLiteral("Nimbus Sans [URW ]"), QStringLiteral("Nimbus Sans [urw]"),
                                              QStringLiteral("Noto [Sans"), QStringLiteral("[x]")},
                                             [](const QString &) { return false; });
    const TyFontNames Expected{
        {QStringLiteral("Nimbus Sans"), false}, {QStringLiteral("Noto [Sans"), false}, {QStringLiteral("[x]"), false}};
    EXPECT_EQ(Names, Expected);
}

TEST(FontNames, ScreenListHasEveryFamilyOfTheDatabaseWithItsPitch) {
    const TyFontNames Names = BuildScreenFontNames();
    const QStringList Families = QFontDatabase::families();
    ASSERT_FALSE(Families.isEmpty());
    for (const QString &Family : Families) {
        const QString Bare = FontFamilyWithoutFoundry(Family);
        const auto Found = std::find_if(Names.begin(), Names.end(),
                                        [&](const TyFontName &N) { return N.Name == Bare; });
        ASSERT_NE(Found, Names.end()) << Family.toStdString();
        EXPECT_EQ(Found->FixedPitch, QFontDatabase::isFixedPitch(Bare)) << Family.toStdString();
        EXPECT_FALSE(Found->Name.endsWith(u']')) << Family.toStdString();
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

// The preview shows a short sample in its middle and a long one from its
// start: the leftmost pixels of the text lie near the left edge.
TEST(FontSample, ALongSampleShowsFromItsStart) {
    TTextPreviewW preview;
    preview.resize(200, 40);
    const auto firstInk = [&preview](const QString &Text) {
        preview.setText(Text);
        const QImage image = preview.grab().toImage();
        const QRgb back = image.pixel(1, 1);
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != back)
                    return x;
        return -1;
    };
    EXPECT_GT(firstInk(QStringLiteral("ab")), 60) << "a short sample is centred";
    const int start = firstInk(QStringLiteral("abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz"));
    // Cut at the left edge, its middle shown, ink would touch the edge.
    EXPECT_GT(start, 1) << "a long sample is not cut at its start";
    EXPECT_LT(start, 12) << "a long sample starts at the left";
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
