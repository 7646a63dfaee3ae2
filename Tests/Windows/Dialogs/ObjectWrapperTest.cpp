// Properties of controls set and read by name, with values as text: colours,
// Booleans, dotted paths through the font, and the messages of what fails.
#include "Collections/Exception_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/LabelW_y.h"
#include "Drawing/Colors_y.h"
#include "Windows/Dialogs/DialogForm_y.h"
#include "Windows/Dialogs/ObjectWrapper_y.h"

#include <QFont>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The message of what Work raised; empty when it raised nothing.
QString RaisedByWrapper(const std::function<void()> &Work) {
    try {
        Work();
    } catch (const QuintleException &E) {
        return E.getMessage();
    }
    return QString();
}

TEST(ObjectWrapper, SetsPropertiesFromTheirTexts) {
    TLabelW Label;
    TPushButtonW Button;
    const Ref<IyObjectWrapper> OfLabel = New<CyObjectWrapper>(&Label);
    const Ref<IyObjectWrapper> OfButton = New<CyObjectWrapper>(&Button);

    OfLabel->setValue(QStringLiteral("Color"), QStringLiteral("clBtnFace"));
    EXPECT_EQ(Label.getColor(), clBtnFace);
    OfLabel->setValue(QStringLiteral("CaptionW"), QStringLiteral("Name of the new file:"));
    EXPECT_EQ(Label.getCaptionW(), QStringLiteral("Name of the new file:"));
    OfLabel->setValue(QStringLiteral("Width"), QStringLiteral("389"));
    EXPECT_EQ(Label.width(), 389);

    OfButton->setValue(QStringLiteral("Default"), QStringLiteral("True"));
    EXPECT_TRUE(Button.getDefault());
    EXPECT_EQ(OfButton->getValue(QStringLiteral("Default")), QStringLiteral("True"));

    // Through the object the Font property holds.
    OfLabel->setValue(QStringLiteral("Font.Name"), QStringLiteral("Tahoma"));
    EXPECT_EQ(Label.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(OfLabel->getValue(QStringLiteral("Font.Name")), QStringLiteral("Tahoma"));

    TyDialogForm Form;
    const Ref<IyObjectWrapper> OfForm = New<CyObjectWrapper>(&Form);
    OfForm->setValue(QStringLiteral("BorderStyle"), QStringLiteral("bsDialog"));
    EXPECT_EQ(OfForm->getValue(QStringLiteral("BorderStyle")), QStringLiteral("bsDialog"));
    EXPECT_EQ(Form.getBorderStyle(), TyDialogForm::bsDialog);
}

TEST(ObjectWrapper, RefusesWhatDoesNotConvertAndLeavesTheControl) {
    struct Row {
        const char *Name;
        const char *Value;
        const char *Message;
    };
    const Row Rows[] = {
        {"Default", "yes", "Cannot set value of property: \"TPushButtonW.Default\"."},
        {"Width", "12a", "Cannot set value of property: \"TPushButtonW.Width\"."},
        {"Color", "clNoSuchColour", "Cannot set value of property: \"TPushButtonW.Color\"."},
        {"NoSuchProperty", "1", "Cannot set value of property: \"TPushButtonW.NoSuchProperty\"."},
        // A string property holds no object.
        {"CaptionW.Name", "x", "Cannot get object property: \"TPushButtonW.CaptionW\"."},
        // The inner wrapper names the font object and the rest of the path.
        {"Font.Weight", "7", "Cannot set value of property: \"TyControlFont.Weight\"."},
        // An object property has no value of its own.
        {"Font", "Tahoma", "Cannot set value of property: \"TPushButtonW.Font\"."},
    };
    for (const Row &R : Rows) {
        TPushButtonW Button;
        Button.setDefault(false);
        Button.resize(80, 23);
        const TColor Color = Button.getColor();
        const Ref<IyObjectWrapper> Wrapper = New<CyObjectWrapper>(&Button);
        EXPECT_EQ(RaisedByWrapper([&] {
                      Wrapper->setValue(QString::fromLatin1(R.Name), QString::fromLatin1(R.Value));
                  }).toStdString(),
                  R.Message)
            << R.Name;
        EXPECT_FALSE(Button.getDefault()) << R.Name;
        EXPECT_EQ(Button.width(), 80) << R.Name;
        EXPECT_EQ(Button.getColor(), Color) << R.Name;
    }
}

TEST(ObjectWrapper, ReadErrorsNameTheClassAndProperty) {
    TLabelW Label;
    const Ref<IyObjectWrapper> Wrapper = New<CyObjectWrapper>(&Label);
    EXPECT_EQ(RaisedByWrapper([&] { Wrapper->getValue(QStringLiteral("Missing")); }),
              QStringLiteral("Cannot get value of property: \"TLabelW.Missing\"."));
    EXPECT_EQ(RaisedByWrapper([&] { Wrapper->getValue(QStringLiteral("Font")); }),
              QStringLiteral("Cannot get value of property: \"TLabelW.Font\"."));
    // A wrapper over nothing fails on every read and write instead of
    // touching the missing object.
    const Ref<IyObjectWrapper> OverNothing = New<CyObjectWrapper>(nullptr, &TyControlFont::staticMetaObject);
    EXPECT_EQ(RaisedByWrapper([&] { OverNothing->setValue(QStringLiteral("Name"), QStringLiteral("Tahoma")); }),
              QStringLiteral("Cannot set value of property: \"TyControlFont.Name\"."));
    EXPECT_EQ(RaisedByWrapper([&] { OverNothing->getValue(QStringLiteral("Name")); }),
              QStringLiteral("Cannot get value of property: \"TyControlFont.Name\"."));
}

TEST(ObjectWrapper, EventPropertiesTakeAndGiveHandlers) {
    TPushButtonW Button;
    const Ref<IyObjectWrapper> Wrapper = New<CyObjectWrapper>(&Button);
    int Clicks = 0;
    Wrapper->setMethod(QStringLiteral("OnClick"), [&Clicks](TWinControlW *) { ++Clicks; });
    Button.Click();
    EXPECT_EQ(Clicks, 1);
    ASSERT_TRUE(bool(Wrapper->getMethod(QStringLiteral("OnClick"))));
    Wrapper->getMethod(QStringLiteral("OnClick"))(&Button);
    EXPECT_EQ(Clicks, 2);
    // A property that is no event, and one that does not exist.
    for (const QString &Name : {QStringLiteral("Default"), QStringLiteral("OnPaint")})
        EXPECT_FALSE(RaisedByWrapper([&] { Wrapper->setMethod(Name, [](TWinControlW *) {}); }).isEmpty())
            << Name.toStdString();
}

} // namespace
