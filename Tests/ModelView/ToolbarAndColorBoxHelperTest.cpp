// The toolbar helper (one button per row) and the colour box helper (a
// colour box showing and writing a node's "#RRGGBB").
#include "ModelViewSupport.h"

#include "Controls/ColorBoxW_y.h"
#include "Drawing/Colors_y.h"
#include "ModelView/ActionToolbarHelper_y.h"
#include "ModelView/ColorBoxWHelper_y.h"

#include <gtest/gtest.h>

namespace ModelHelperTests {

QStringList ToolbarCaptions(const TActionToolBarW &Bar) {
    QStringList result;
    for (const QPointer<QAction> &client : Bar.getActionClients())
        if (client)
            result << client->text();
    return result;
}

TEST(TyActionToolbarHelper, ButtonsMirrorTheRowsAndReportTheirRow) {
    mvtest::TyDocumentModel model(
        QStringLiteral("<s><tools><t><n>Validate</n></t><t><n>Format</n></t><t><n>Run</n></t></tools></s>"));
    TActionManagerW manager;
    TActionToolBarW bar;
    bar.setActionManagerW(&manager);
    TyActionToolbarHelper helper;
    helper.setModel(&model);
    helper.setXPath(QStringLiteral("tools"));
    QStringList ran;
    helper.OnExecute = [&](TActionW *, int32_t Index, const QString &Caption) {
        ran << QString::number(Index) + u' ' + Caption;
    };
    helper.OnGetHint = [](TyActionToolbarHelper *, const Ref<IyStringList> &, int32_t Index, QString &Hint) {
        Hint = QStringLiteral("tool %1").arg(Index);
    };
    helper.setActionToolbar(&bar);
    EXPECT_EQ(ToolbarCaptions(bar).join(u'|'), QStringLiteral("Validate|Format|Run"));
    EXPECT_EQ(helper.getEntries()[2]->getHintW(), QStringLiteral("tool 2"));
    EXPECT_EQ(helper.getEntries()[0]->parent(), &manager);
    helper.getEntries()[1]->trigger();
    EXPECT_EQ(ran.join(u'|'), QStringLiteral("1 Format"));

    // A row written away through the tree takes its button with it.
    const Ref<IyDOMNode> tools = model.getDocument()->getDocumentElement()->getFirstChild();
    tools->removeChild(tools->getFirstChild());
    model.GetAsMV()->Update(true);
    EXPECT_EQ(ToolbarCaptions(bar).join(u'|'), QStringLiteral("Format|Run"));
    EXPECT_EQ(helper.getEntries()[1]->data().toInt(), 1);

    // An error of the form's handler stays inside the button.
    helper.OnExecute = [](TActionW *, int32_t, const QString &) { throw QuintleException(QStringLiteral("x")); };
    EXPECT_NO_THROW(helper.getEntries()[0]->trigger());

    TActionW stand(&manager);
    helper.UpdateAction(&stand);
    EXPECT_TRUE(stand.isEnabled());
    helper.setXPath(QStringLiteral("none"));
    EXPECT_TRUE(bar.getActionClients().empty());
    helper.UpdateAction(&stand);
    EXPECT_FALSE(stand.isEnabled());
}

TEST(TyColorBoxWHelper, ShowsTheNodesColourQuietlyAndWritesTheChosenOne) {
    mvtest::TyShownRecorder shown;
    mvtest::TyDocumentModel model(QStringLiteral("<s><fg>#FF0000</fg><bg>#123456</bg></s>"));
    TColorBoxW box, other;
    box.setStyles(TColorBoxWStyles{TColorBoxWStyle::cbsCustom});
    TyColorBoxWHelper helper;
    helper.setModel(&model);
    helper.setXPath(QStringLiteral("fg"));
    helper.setColorBoxW(&box);
    EXPECT_EQ(box.getSelectedColor(), HexToColor(QStringLiteral("#FF0000")));
    EXPECT_TRUE(box.isEnabled());

    // A custom colour, shown twice: the box would call back the second time
    // if the helper let it, and the node would be written.
    helper.setXPath(QStringLiteral("bg"));
    mvtest::Journal().clear();
    model.GetAsMV()->Update(true);
    EXPECT_EQ(box.getSelectedColorHex(), QStringLiteral("#123456"));
    // The model's own update alone; a write would have added a "-".
    EXPECT_EQ(mvtest::JournalText(), QStringLiteral("+"));

    // The user picks blue: the node gets its text, and the tree hears of it.
    box.setSelectedColorHex(QStringLiteral("#0000FF"));
    mvtest::Journal().clear();
    box.getOnSelect()(box.getComboBoxW());
    EXPECT_EQ(model.getDocument()->getDocumentElement()->getLastChild()->getText(), box.getSelectedColorHex());
    EXPECT_EQ(HexToColor(box.getSelectedColorHex()), HexToColor(QStringLiteral("#0000FF")));
    EXPECT_EQ(mvtest::JournalText(), QStringLiteral("-"));

    // No node: the box is off and shows nothing.
    helper.setXPath(QStringLiteral("none"));
    EXPECT_FALSE(box.isEnabled());
    EXPECT_EQ(box.getItemIndex(), -1);

    // Another box: the first no longer writes.
    helper.setColorBoxW(&other);
    EXPECT_FALSE(box.getOnSelect());
    EXPECT_TRUE(other.getOnSelect());
    EXPECT_TRUE(mvtest::Shown().isEmpty());
}

} // namespace ModelHelperTests
