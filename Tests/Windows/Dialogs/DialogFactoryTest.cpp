// The frame every dialog shares: prepared once by the factory, wired only by
// the call that makes it, centred the first time it shows and kept where the
// user leaves it afterwards.
#include "Controls/ActionBars_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FindDialog_xT.h"
#include "Windows/Dialogs/GoToLineDialog_xT.h"
#include "Windows/Dialogs/SearchReplaceAllDialog_xT.h"
#include "Windows/Dialogs/SearchReplaceDialog_xT.h"
#include "Windows/Dialogs/SetupXSLTransformationDialog_y.h"

#include <QGuiApplication>
#include <QScreen>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

class TyPlainDialogWindow : public TyDialogWindow {
public:
    TyPlainDialogWindow() { resize(300, 200); }
    void FitToTexts() override {}
};

TEST(DialogFactory, PrepareDecodesTheCaptionAndSetsTheBorder) {
    TyPlainDialogWindow Form;
    Form.setWindowTitle(QStringLiteral("#72#105"));
    Form.setWindowFlags(Form.windowFlags() | Qt::WindowMinMaxButtonsHint);
    PrepareDialogForm(&Form, TyDialogKind::dkSizeable);
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("Hi"));
    EXPECT_FALSE(Form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(Form.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(DialogFactory, AGetterWiresOnlyWhenItMakesTheDialog) {
    TActionManagerW First, Second;
    TSetupXSLTransformationDialog *Dialog = GetSetupXSLTransformationDialog(&First, true, false);
    // Whatever call of the run made it wired it; no later call rewires it.
    TActionManagerW *Wired = Dialog->getActionManagerW();
    EXPECT_EQ(GetSetupXSLTransformationDialog(&Second, false, true), Dialog);
    EXPECT_EQ(Dialog->getActionManagerW(), Wired);
    EXPECT_NE(Wired, &Second);
    // What depends on the call is set at every call.
    EXPECT_FALSE(Dialog->getByXML());
    EXPECT_TRUE(Dialog->getByXSLT());
}

TEST(DialogFactory, TheSearchDialogsAreToolWindowsMadeOnce) {
    TActionManagerW Actions, Other;
    const std::vector<std::pair<const char *, std::function<QWidget *(TActionManagerW *)>>> getters = {
        {"find", [](TActionManagerW *A) { return GetFindDialog(A); }},
        {"replace", [](TActionManagerW *A) { return GetSearchReplaceDialog(A); }},
        {"replace all", [](TActionManagerW *A) { return GetSearchReplaceAllDialog(A); }},
        {"go to line", [](TActionManagerW *) { return GetGoToLineDialog(); }},
    };
    for (const auto &[name, get] : getters) {
        SCOPED_TRACE(name);
        QWidget *dialog = get(&Actions);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowType(), Qt::Tool);
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(get(&Other), dialog);
    }
    // The dialogs made without flags keep their own window type.
    EXPECT_NE(GetSetupXSLTransformationDialog(&Actions, true, false)->windowType(), Qt::Tool);
}

TEST(DialogFactory, FirstShowingCentredLaterOnesKeptWhereLeft) {
    TyPlainDialogWindow Form;
    Form.Show();
    const QRect Work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(Form.frameGeometry().topLeft(), QPoint(Work.left() + (Work.width() - Form.width()) / 2,
                                                     Work.top() + (Work.height() - Form.height()) / 2));
    Form.move(25, 35);
    Form.hide();
    Form.Show();
    EXPECT_EQ(Form.pos(), QPoint(25, 35));
}

} // namespace
