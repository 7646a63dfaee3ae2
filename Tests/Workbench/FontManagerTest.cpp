// The font manager's triggers, DPI scaling, glyph sizes, start and
// preferences, and the form base's DPI handling.
#include "Workbench/FontManager_y.h"
#include "Workbench/Form_y.h"

#include "Collections/StringObject_y.h"
#include "Controls/WinControlW_y.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include <map>

// Small classes that stand for a managed window, a dialog and two controls;
// the triggers match them by class name.
class TestManagedWindow : public TyForm {
    Q_OBJECT
public:
    using TyForm::TyForm;
};

// No trigger names this class as owner, so controls on it show what happens when the owner does
// not match.
class TestDialog : public TyForm {
    Q_OBJECT
public:
    using TyForm::TyForm;
};

// Q_OBJECT gives the class its own name in Qt's meta-object. Without it the name would be that of
// TWinControlW, and a trigger for TestEditor could not tell the two apart.
class TestEditor : public TWinControlW {
    Q_OBJECT
public:
    using TWinControlW::TWinControlW;
};

// Its own name appears in no trigger. It can get the content font only by being recognised as a
// descendant of TestEditor.
class TestDerivedEditor : public TestEditor {
    Q_OBJECT
public:
    using TestEditor::TestEditor;
};

// Its trigger has no owner class, so the kind of form it sits on does not matter.
class TestBar : public TWinControlW {
    Q_OBJECT
public:
    using TWinControlW::TWinControlW;
};

namespace {

// The data object of the font node: the two properties and nothing else.
class TestFontData : public CyCustomStringObject {
public:
    // Names and values are parallel arrays: slot 0 is the name and slot 1 the size. The order in
    // both lists has to agree.
    TestFontData(const QString &Name, const QString &Size) : _Names{"name", "size"}, _Values{Name, Size} {}
    // Where is written only on a hit, so a caller must look at the result before using it.
    bool Find(const QString &Name, int32_t &Where) override {
        for (int32_t i = 0; i < 2; ++i)
            if (_Names[i] == Name) {
                Where = i;
                return true;
            }
        return false;
    }
    int32_t getCount() override { return 2; }
    QString getNames(int32_t Index) override { return _Names[Index]; }
    // Index has to be 0 or 1, as Find reports it, because there are just two slots.
    QString getValues(int32_t Index) override { return _Values[Index]; }
    void setValues(int32_t Index, const QString &Value) override { _Values[Index] = Value; }

private:
    QString _Names[2];
    QString _Values[2];
};

// The manager comes back filled but not started. Each test decides when to call Start, which lets
// one of them look at the state before it.
Ref<IyFontManager> ManagerWithTestTriggers() {
    Ref<IyFontManager> Manager = NewFontManager();
    Manager->BeginUpdate();
    // The owner class comes first, then the control class. This pair matches an editor on a
    // managed window but not one in a dialog.
    Manager->AddTrigger(ContentFontGUID, QStringLiteral("TestManagedWindow"), QStringLiteral("TestEditor"));
    // An empty owner class stands for any owner.
    Manager->AddTrigger(BarFontGUID, QString(), QStringLiteral("TestBar"));
    Manager->setFonts(ContentFontGUID, {QStringLiteral("DejaVu Sans Mono"), 13});
    Manager->EndUpdate();
    return Manager;
}

} // namespace

TEST(FontManager, RegisteredTriggerTable) {
    Ref<IyFontManager> Manager = NewFontManager();
    // The triggers go into a manager made for this test, so the shared one is not touched.
    RegisterFonts(Manager);
    struct {
        const char *Class_;
        TyGUID Font;
    } const Cases[] = {
        {"TyHintWindow", ContentFontGUID}, {"TyXPathEditor", ContentFontGUID},    {"TxEditor", ContentFontGUID},
        {"TComboBoxW", ContentFontGUID},   {"TVirtualListBoxW", ContentFontGUID}, {"TListViewExtra", FileListFontGUID},
        {"TPageControlW", BarFontGUID},    {"TxStatusBar", BarFontGUID},
    };
    // Each class is looked up without an owner, and the entry found must be the one found by the
    // font's GUID. Comparing indexes works because both lookups refer to the same list.
    for (const auto &C : Cases) {
        int32_t Where = -1, Expected = -1;
        // The lookups are asserted before the comparison. If both failed, the two indexes would
        // still be -1 and would compare as equal.
        ASSERT_TRUE(Manager->FindFont(QString(), QLatin1String(C.Class_), Where)) << C.Class_;
        ASSERT_TRUE(Manager->FindFont(C.Font, Expected));
        EXPECT_EQ(Where, Expected) << C.Class_;
    }
    int32_t Where = -1;
    EXPECT_FALSE(Manager->FindFont(QString(), QStringLiteral("QPushButton"), Where));
    // The content triggers with an owner class keep it.
    ASSERT_TRUE(Manager->FindFont(ContentFontGUID, Where));
    EXPECT_TRUE(Manager->getEntries(Where)->Match(QStringLiteral("TyWindow"), QStringLiteral("TEditW")));
    // The same control class without its owner must not match, or edits in every dialog would take
    // the content font.
    EXPECT_FALSE(Manager->getEntries(Where)->Match(QString(), QStringLiteral("TEditW")));
    // Four entries, kept in GUID order: file list, bar, dialog, content.
    ASSERT_EQ(Manager->getCount(), 4);
    // The -1 marks an entry that was not found, so a failed lookup cannot pass for a position.
    int32_t Order[4] = {-1, -1, -1, -1};
    Manager->FindFont(FileListFontGUID, Order[0]);
    Manager->FindFont(BarFontGUID, Order[1]);
    Manager->FindFont(DialogFontGUID, Order[2]);
    Manager->FindFont(ContentFontGUID, Order[3]);
    EXPECT_EQ(Order[0], 0);
    EXPECT_EQ(Order[1], 1);
    EXPECT_EQ(Order[2], 2);
    EXPECT_EQ(Order[3], 3);
}

TEST(FontManager, ControlsGetTheirFontByOwnerAndClass) {
    Ref<IyFontManager> Manager = ManagerWithTestTriggers();
    Manager->Start();
    TestManagedWindow Window;
    // The editor sits in a plain widget inside the window, so the owner has to be found further up
    // than the direct parent.
    auto *Editor = new TestDerivedEditor(new QWidget(&Window));
    auto *Bar = new TestBar(&Window);
    // No trigger fits this control, so it falls back to the dialog font.
    auto *Other = new TWinControlW(&Window);
    TestDialog Dialog;
    auto *DialogEditor = new TestEditor(&Dialog);

    Manager->AdjustFontsOfControlAndChildren(&Window);
    Manager->AdjustFontsOfControlAndChildren(&Dialog);
    const TyManagedFont DialogFont = Manager->getDialogFont();
    EXPECT_EQ(Editor->font().family(), QStringLiteral("DejaVu Sans Mono")) << "a descendant class on a managed window";
    EXPECT_EQ(Editor->font().pixelSize(), 13);
    EXPECT_EQ(Bar->font().pixelSize(), Manager->getFonts(BarFontGUID).Height);
    EXPECT_EQ(Other->font().family(), DialogFont.Name);
    EXPECT_EQ(DialogEditor->font().family(), DialogFont.Name) << "the same class in a dialog";
    EXPECT_EQ(DialogEditor->font().pixelSize(), DialogFont.Height);
}

TEST(FontManager, HeightsScaleToTheFormDPI) {
    Ref<IyFontManager> Manager = ManagerWithTestTriggers();
    Manager->Start();
    TestManagedWindow Window;
    auto *Editor = new TestEditor(&Window);
    // The DPI has to change before the fonts are applied, because the height is worked out then:
    // 13 * 144 / 96 = 19.5, rounded to 20 pixels.
    Window.DPIChanged(144);
    Manager->AdjustFontsOfControlAndChildren(&Window);
    EXPECT_EQ(Editor->font().pixelSize(), 20);
}

TEST(FontManager, NothingIsAppliedBeforeStart) {
    Ref<IyFontManager> Manager = ManagerWithTestTriggers();
    TestManagedWindow Window;
    auto *Editor = new TestEditor(&Window);
    // A copy of the font, taken to show that adjusting before Start changes nothing.
    const QFont Before = Editor->font();
    Manager->AdjustFontsOfControlAndChildren(&Window);
    EXPECT_EQ(Editor->font(), Before);
    // No further adjusting call follows. Start by itself has to reach a form that was created
    // before it.
    Manager->Start();
    EXPECT_EQ(Editor->font().family(), QStringLiteral("DejaVu Sans Mono")) << "Start applies to every form";
}

TEST(FontManager, GlyphSizesFollowFontChanges) {
    Ref<IyFontManager> Manager = NewFontManager();
    // Until a font is set, small and large are both 10, so the doubling below does not hold yet.
    EXPECT_EQ(Manager->getSmallGlyphSizes(ContentFontGUID), 10) << "never changed";
    EXPECT_EQ(Manager->getLargeGlyphSizes(ContentFontGUID), 10);
    Manager->setFonts(ContentFontGUID, {QStringLiteral("DejaVu Sans"), 30});
    const int32_t Small = Manager->getSmallGlyphSizes(ContentFontGUID);
    // A lower bound is checked for a font height of 30, not an exact value. The large size is then
    // tied to whatever the small one turned out to be.
    EXPECT_GE(Small, 25);
    EXPECT_EQ(Manager->getLargeGlyphSizes(ContentFontGUID), 2 * Small);
    // This font was not set in the test, and its glyph size must still be usable, not zero.
    EXPECT_NE(Manager->getSmallGlyphSizes(DialogFontGUID), 0);
}

TEST(FontManager, ReadFontSettingsSetsContentAndBarHeights) {
    Ref<IyFontManager> Manager = NewFontManager();
    // Kept for later, because reading the settings may change the height of the bar font but must
    // leave its name alone.
    const QString MenuName = Manager->getFonts(BarFontGUID).Name;
    ReadFontSettings(Manager, New<TestFontData>(QStringLiteral("Liberation Mono"), QStringLiteral("17")));
    EXPECT_EQ(Manager->getFonts(ContentFontGUID), (TyManagedFont{QStringLiteral("Liberation Mono"), 17}));
    EXPECT_EQ(Manager->getFonts(BarFontGUID).Height, 17);
    EXPECT_EQ(Manager->getFonts(BarFontGUID).Name, MenuName);

    // Both values start empty, so what is read back below can come only from WriteFontSettings.
    auto Data = New<TestFontData>(QString(), QString());
    WriteFontSettings(Manager, Data);
    EXPECT_EQ(Data->getProperties(QStringLiteral("name")), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(Data->getProperties(QStringLiteral("size")), QStringLiteral("17"));
}

TEST(FontManager, BadSizeGivesTheFactoryHeight) {
    // The texts cover nothing, letters, zero, a negative number, a fraction and a number too large
    // for 32 bits. None is clipped or rounded: 12.5 does not become 12, it gives the factory
    // height like the rest.
    for (const char *Size : {"", "abc", "0", "-12", "12.5", "99999999999"}) {
        // A new manager for each text, so that a height left from the previous one cannot make the
        // check pass.
        Ref<IyFontManager> Manager = NewFontManager();
        ReadFontSettings(Manager, New<TestFontData>(QStringLiteral("Monospace"), QLatin1String(Size)));
        EXPECT_EQ(Manager->getFonts(ContentFontGUID).Height, FactoryContentFontHeight) << Size;
        EXPECT_EQ(Manager->getFonts(BarFontGUID).Height, FactoryContentFontHeight) << Size;
    }
}

TEST(FontManager, FactoryPreferenceIsAPositivePixelHeight) {
    QFile File(TestBinPath("/Settings/Preferences.xml"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QString Text = QString::fromUtf8(File.readAll());
    const int Font = Text.indexOf(QStringLiteral("<font>"));
    ASSERT_GE(Font, 0);
    // The search starts at the font element, so a size that belongs to an earlier element is not
    // picked up. The 6 skips the length of the opening tag itself.
    const int Start = Text.indexOf(QStringLiteral("<size>"), Font) + 6;
    const int End = Text.indexOf(QStringLiteral("</size>"), Start);
    bool Ok = false;
    // Ok turns false for text that is not a whole number, which a result of 0 alone would not tell
    // apart from a written 0.
    const int Size = Text.mid(Start, End - Start).trimmed().toInt(&Ok);
    EXPECT_TRUE(Ok && Size > 0);
    EXPECT_EQ(Size, FactoryContentFontHeight);
}

TEST(Form, KeepsItsSizeIn96DPIUnitsAcrossADPIChange) {
    TyForm Form;
    EXPECT_EQ(Form.getDPI(), 96);
    Form.resize(400, 300);
    EXPECT_EQ(Form.getPixelSize(), QSize(400, 300));
    // Pixels grow by 120 / 96 = 1.25, so 400 by 300 becomes 500 by 375. The size in 96 DPI units
    // must not move, or repeated changes would add up.
    Form.DPIChanged(120);
    EXPECT_EQ(Form.getDPI(), 120);
    EXPECT_EQ(Form.getPixelSize(), QSize(500, 375));
    EXPECT_EQ(Form.size(), QSize(400, 300));
    auto *Control = new TWinControlW(&Form);
    // The control was given no DPI of its own. It takes the form's: 8 * 120 / 96 = 10.
    EXPECT_EQ(Control->AdjustDPIValue(8), 10);
}

TEST(Form, ShowsWithTheFocusOnTheDefaultButtonAndCuesHidden) {
    class DefaultButton : public TWinControlW {
    public:
        using TWinControlW::TWinControlW;
        // The flag is added to the base class's answer, so the control keeps its other dialog
        // behaviour.
        int32_t getDlgCode() override { return TWinControlW::getDlgCode() | DLGC_DEFPUSHBUTTON; }
    };
    TyForm Form;
    auto *First = new TWinControlW(&Form);
    // Created second and placed lower, so that it cannot get the focus merely by being the first
    // control.
    auto *Second = new DefaultButton(&Form);
    First->move(0, 0);
    Second->move(0, 30);
    Form.setCaptionW(QStringLiteral("Förm"));
    Form.show();
    // Qt gives keyboard focus to widgets of the active window, so the form is made active before
    // the focus is checked.
    QApplication::setActiveWindow(&Form);
    EXPECT_EQ(Form.getCaptionW(), QStringLiteral("Förm"));
    EXPECT_TRUE(Second->hasFocus() || QApplication::focusWidget() == Second);
    // Both flags have to be set: the focus is on the button, yet neither the focus frame nor the
    // accelerator underlines are shown.
    EXPECT_EQ(Second->getUIStates(), TyUIState::usHideFocus | TyUIState::usHideAccelerators);
}

#include "FontManagerTest.moc"
