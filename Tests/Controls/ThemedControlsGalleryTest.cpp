// Every control of the themed set on one form, in the light and the dark
// scheme, written to build/pictures for a person to look at; the fields and
// faces take the scheme's colours.
#include "Coloring/ColoringManager_y.h"
#include "Controls/ColorBoxW_y.h"
#include "Controls/LabelW_y.h"
#include "Controls/PanelW_y.h"
#include "Controls/PathOrURLEditW_y.h"
#include "Controls/ThemedControlsSupport.h"
#include "Support/TestPaths.h"
#include "Support/ThemeMode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGridLayout>
#include <QPainter>

namespace themedcontrols {

namespace {

// Weighs the channels by how bright they look, in whole numbers from 0 to 255. The weights add up
// to 1000, so white gives 255, while pure red gives 255 * 299 / 1000 = 76.
int Luminance(QRgb Pixel) { return (qRed(Pixel) * 299 + qGreen(Pixel) * 587 + qBlue(Pixel) * 114) / 1000; }

// The finished picture with two brightness samples taken from it; -1 lies outside the range of
// Luminance and stands for a sample not taken yet.
struct GalleryPicture {
    QImage Image;
    int EditLuminance = -1;
    int GroupLuminance = -1;
};

GalleryPicture Gallery(bool Dark) {
    ColoringManager()->Activate(Dark ? QStringLiteral("Tarnwick Dark") : QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
    // The scheme and the mode are set before the form exists, so the controls are built under
    // them. As a local declared ahead of the form, the mode also outlasts it: the controls are
    // destroyed first.
    ThemeMode Mode(Dark);
    TyForm Form(620, 520);
    CyUIState::Show(&Form.Form, TyUIState::usHideAccelerators | TyUIState::usHideFocus);
    auto *Top = new QGridLayout(&Form.Form);
    auto *Group = new TGroupBoxW(&Form.Form);
    Group->setCaptionW(QStringLiteral("&Fields"));
    auto *Grid = new QGridLayout(Group);
    int Row = 0;
    // Puts a label and its control on one row of the grid. Row is captured by reference and goes
    // up only in the second call, so both land on the same row and the next pair starts a new one.
    const auto Add = [&](const QString &Caption, QWidget *Control) {
        auto *Label = new TLabelW(Group);
        Label->setCaption(Caption);
        Label->setFocusControl(Control);
        Grid->addWidget(Label, Row, 0);
        Grid->addWidget(Control, Row++, 1);
    };
    auto *Edit = new TEditW(Group);
    Edit->setText(QStringLiteral("selected words"));
    Edit->setSelStart(0);
    // Marks the first 8 of the 14 characters, so the picture shows selected and plain text side by
    // side.
    Edit->setSelLength(8);
    Edit->setHideSelection(false);
    Add(QStringLiteral("&Edit:"), Edit);
    auto *Password = new TEditW(Group);
    Password->setPassword(true);
    Password->setText(QStringLiteral("secret"));
    Add(QStringLiteral("&Password:"), Password);
    auto *Disabled = new TEditW(Group);
    Disabled->setText(QStringLiteral("disabled"));
    Disabled->setEnabled(false);
    Add(QStringLiteral("&Disabled:"), Disabled);
    auto *Path = new TPathOrURLEditW(Group);
    Path->setPathOrURL(QStringLiteral("not a path"));
    Add(QStringLiteral("Pa&th or URL:"), Path);
    auto *Pick = new TComboBoxW(Group);
    Pick->setStyle(TComboBoxWStyle::boxDropDownList);
    Pick->ItemsAssign({QStringLiteral("Pick only"), QStringLiteral("Second")});
    Pick->setItemIndex(0);
    Add(QStringLiteral("P&ick:"), Pick);
    auto *Colors = new TColorBoxW(Group);
    Colors->setStyles({TColorBoxWStyle::cbsCustom, TColorBoxWStyle::cbsTransparent});
    Colors->setSelectedColor(0x2080E0);
    Add(QStringLiteral("C&olour:"), Colors);
    auto *Text = new TTextW(Group);
    Text->setText(QStringLiteral("Static text"));
    Add(QStringLiteral("Static:"), Text);
    auto *Combo = new TComboBoxW(Group);
    Combo->ItemsAssign({QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("Beta2")});
    Combo->setItemIndex(1);
    Add(QStringLiteral("&Combo box:"), Combo);
    Top->addWidget(Group, 0, 0, 1, 2);

    auto *Buttons = new TPanelW(&Form.Form);
    auto *ButtonGrid = new QGridLayout(Buttons);
    // The buttons differ in state on purpose: checked and unchecked, default, disabled and held
    // down all appear in the one picture.
    auto *Check = new TCheckBoxW(Buttons);
    Check->setCaptionW(QStringLiteral("&Checked"));
    Check->setChecked(true);
    auto *Unchecked = new TCheckBoxW(Buttons);
    Unchecked->setCaptionW(QStringLiteral("&Unchecked"));
    auto *Radio1 = new TRadioButtonW(Buttons);
    Radio1->setCaptionW(QStringLiteral("&Radio one"));
    Radio1->setChecked(true);
    auto *Radio2 = new TRadioButtonW(Buttons);
    Radio2->setCaptionW(QStringLiteral("Radio &two"));
    auto *OK = new TPushButtonW(Buttons);
    OK->setCaptionW(QStringLiteral("OK"));
    OK->setDefault(true);
    auto *Cancel = new TPushButtonW(Buttons);
    Cancel->setCaptionW(QStringLiteral("Cancel"));
    auto *Off = new TPushButtonW(Buttons);
    Off->setCaptionW(QStringLiteral("&Apply"));
    Off->setEnabled(false);
    auto *Speed = new TSpeedButtonW(Buttons);
    Speed->setCaptionW(QStringLiteral("..."));
    Speed->setDown(true);
    ButtonGrid->addWidget(Check, 0, 0);
    ButtonGrid->addWidget(Unchecked, 0, 1);
    ButtonGrid->addWidget(Radio1, 1, 0);
    ButtonGrid->addWidget(Radio2, 1, 1);
    ButtonGrid->addWidget(OK, 2, 0);
    ButtonGrid->addWidget(Cancel, 2, 1);
    ButtonGrid->addWidget(Off, 3, 0);
    ButtonGrid->addWidget(Speed, 3, 1);
    Top->addWidget(Buttons, 1, 0);

    auto *Info = new TPanelW(&Form.Form);
    auto *InfoGrid = new QGridLayout(Info);
    auto *Preview = new TTextPreviewW(Info);
    Preview->setBorderStyle(TBorderStyle::bsSingle);
    Preview->setText(QStringLiteral("AaBbYyZz"));
    Preview->setMinimumHeight(40);
    auto *Wrapped = new TWrappedTextW(Info);
    Wrapped->setTextW(QStringLiteral("A block of wrapped text that runs over more than one line of this panel."));
    Wrapped->setMinimumHeight(50);
    InfoGrid->addWidget(Preview, 0, 0);
    InfoGrid->addWidget(Wrapped, 1, 0);
    InfoGrid->addWidget(new TyVersion(Info), 2, 0);
    InfoGrid->addWidget(new TyCopyright(Info), 3, 0);
    Top->addWidget(Info, 1, 1);

    // The form was already on screen when its children were made, so they are shown here by hand.
    // Separate windows, such as an open list, are left out, and so are the inner widgets named
    // EditW and TextW, whose visibility is left as their controls set it.
    for (QWidget *W : Form.Form.findChildren<QWidget *>())
        if (!W->isWindow() && W->objectName() != QLatin1String("EditW") && W->objectName() != QLatin1String("TextW"))
            W->show();
    // Set after the loop, because the loop shows inner widgets without regard to the style of the
    // box they belong to.
    Combo->setStyle(TComboBoxWStyle::boxDropDown);
    Pick->setStyle(TComboBoxWStyle::boxDropDownList);
    Edit->setFocus();
    // Lets pending layout, focus and paint events run, so the grab below sees the final positions.
    Settle();

    GalleryPicture Picture;
    // Taken before the list drops down: the list is a window of its own, and a grab of the form
    // would not contain it.
    Picture.Image = Form.Form.grab().toImage();
    // The open list of the first combo box, drawn where it drops.
    Combo->DropDown();
    Settle();
    {
        // The position of a window is in screen coordinates, hence the mapping back to the form.
        // The braces end the painter before the image is read and returned.
        QPainter Painter(&Picture.Image);
        TDropDownW *List = Combo->getDropDownW();
        Painter.drawImage(Form.Form.mapFromGlobal(List->pos()), List->grab().toImage());
    }
    Combo->RollUp();
    const QPoint EditCenter = Disabled->mapTo(&Form.Form, QPoint(Disabled->width() - 8, Disabled->height() / 2));
    // Taken 8 pixels from the right edge and 4 from the top, clear of the short text at the left,
    // so the sample is the background of the field. Widget coordinates serve as image coordinates
    // here, which needs a device pixel ratio of 1.
    Picture.EditLuminance = Luminance(
        Picture.Image.pixel(Password->mapTo(&Form.Form, QPoint(Password->width() - 8, 4))));
    // A point just inside the lower left corner, in the margin around the grid, shows the bare
    // face of the group box.
    Picture.GroupLuminance = Luminance(Picture.Image.pixel(Group->mapTo(&Form.Form, QPoint(4, Group->height() - 4))));
    (void)EditCenter;
    return Picture;
}

} // namespace

TEST(ThemedControlsGallery, EveryControlInTheLightAndTheDarkScheme) {
    const QString Folder = TestBinPath("/../pictures");
    // Succeeds as well when the folder is already there, and a later run overwrites the pictures.
    QDir().mkpath(Folder);
    for (const bool Dark : {false, true}) {
        const GalleryPicture Picture = Gallery(Dark);
        ASSERT_TRUE(Picture.Image.save(Folder + (Dark ? QStringLiteral("/themed-controls-dark.png")
                                                      : QStringLiteral("/themed-controls-light.png"))));
        if (Dark) {
            EXPECT_LT(Picture.EditLuminance, 100);
            EXPECT_LT(Picture.GroupLuminance, 100);
        } else {
            EXPECT_GT(Picture.EditLuminance, 200);
            // The limit for the face is lower than the one for the field: a grey of 190 is light
            // enough for a group box, but not for an edit.
            EXPECT_GT(Picture.GroupLuminance, 180);
        }
    }
    // The manager is shared by the whole process and the loop ends on the dark scheme, so the
    // light one is put back for the tests that follow.
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
}

} // namespace themedcontrols
