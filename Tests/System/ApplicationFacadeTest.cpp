// The application facade forwards to the application's targets, and copes
// with missing ones.
#include "IO/URL_y.h"
#include "System/Tarnwick_y.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The targets outlive a single test, so each test ends by putting empty ones in place.
// ForwardsToTargets installs lambdas that refer to its local variables; left installed, they would
// reach into a dead stack frame when a later test used the facade.
class ApplicationFacadeTest : public ::testing::Test {
protected:
    void TearDown() override { SetApplicationFacadeTargets(TyApplicationFacadeTargets()); }
};

} // namespace

// Repeated calls must hand out the same object for the facade, its dialogs and its models. The
// active document is the exception, as ForwardsToTargets shows.
TEST_F(ApplicationFacadeTest, SameParts) {
    const Ref<IyTarnwick> facade = ApplicationFacade();
    EXPECT_TRUE(facade == ApplicationFacade());
    EXPECT_TRUE(facade->getDialogs() == facade->getDialogs());
    EXPECT_TRUE(facade->getModels() == facade->getModels());
}

// With no target set, questions answer false, the server models are null and actions return
// without effect. OpenURL also has to fill in an error text, so that its caller has something to
// show.
TEST_F(ApplicationFacadeTest, WithoutTargetsNothingHappens) {
    const Ref<IyTarnwick> facade = ApplicationFacade();
    EXPECT_FALSE(facade->getDialogs()->CanOpenServersDialog());
    EXPECT_FALSE(facade->getDialogs()->CanOpenSnippetsDialog());
    EXPECT_FALSE(facade->getDialogs()->CanOpenXPathSettingsDialog());
    facade->getDialogs()->OpenXPathSettingsDialog();
    EXPECT_FALSE(facade->getDocuments()->getActive()->CanExecuteSnippet());
    facade->getDocuments()->getActive()->SetFocus();
    EXPECT_EQ(facade->getModels()->getServers(), nullptr);
    facade->getWindows()->ShowOrHide(TyWindowID::widMainToolWindow);
    QString error;
    EXPECT_FALSE(facade->getDocuments()->OpenURL(New<CyURL>(QStringLiteral("file:///tmp/a.xml")), error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ApplicationFacadeTest, ForwardsToTargets) {
    // The targets below record here by reference, so this object must exist for as long as the
    // facade may call them.
    struct {
        QString Opened, Snippet;
        int Focus = 0;
        bool SnippetsShown = false;
        std::vector<TyWindowID> Toggled;
    } app;
    TyApplicationFacadeTargets targets;
    // Returns false with a text of its own, to show that the facade passes both the result and the
    // error on unchanged.
    targets.FilesOpenURL = [&](const Ref<IyURL> &URL, QString &Error) {
        app.Opened = URL ? URL->getToStr() : QString();
        Error = QStringLiteral("not found");
        return false;
    };
    targets.FilesCanCustomizeSnippets = [] { return true; };
    // Counts before it throws, so the test can tell a call whose exception was swallowed from a
    // call that never came.
    targets.ActiveEditorSetFocus = [&] {
        ++app.Focus;
        throw std::runtime_error("no editor");
    };
    targets.ActiveSnippet = [&](const QString &Text) { app.Snippet = Text; };
    targets.WindowManagerShowOrHide = [&](TyWindowID ID) {
        app.Toggled.push_back(ID);
        if (ID == TyWindowID::widSnippetsToolWindow)
            app.SnippetsShown = !app.SnippetsShown;
    };
    SetApplicationFacadeTargets(targets);

    const Ref<IyTarnwick> facade = ApplicationFacade();
    QString error;
    EXPECT_FALSE(facade->getDocuments()->OpenURL(New<CyURL>(QStringLiteral("file:///tmp/a%20b.xml")), error));
    // The escaped blank arrives as %20: the URL is handed over without being decoded.
    EXPECT_EQ(app.Opened, QStringLiteral("file:///tmp/a%20b.xml"));
    EXPECT_EQ(error, QStringLiteral("not found"));
    EXPECT_TRUE(facade->getDialogs()->CanOpenSnippetsDialog());

    // Two active documents are two objects that act on whatever is active.
    const Ref<IyDocument> a = facade->getDocuments()->getActive();
    const Ref<IyDocument> b = facade->getDocuments()->getActive();
    EXPECT_FALSE(a == b);
    a->ExecuteSnippet(QStringLiteral("<x/>"));
    EXPECT_EQ(app.Snippet, QStringLiteral("<x/>"));
    // The target throws std::runtime_error, which must stop inside the facade. The count of 1 then
    // proves that the target was really called.
    EXPECT_NO_THROW(b->SetFocus());
    EXPECT_EQ(app.Focus, 1);

    facade->getWindows()->ShowOrHide(TyWindowID::widSnippetsToolWindow);
    EXPECT_TRUE(app.SnippetsShown);
    facade->getWindows()->ShowOrHide(TyWindowID::widSnippetsToolWindow);
    EXPECT_FALSE(app.SnippetsShown);
    // The two calls above reached the target, and the count stays at 2 after this one: an ID of 7
    // is dropped before the target sees it.
    facade->getWindows()->ShowOrHide(TyWindowID(7));
    EXPECT_EQ(app.Toggled.size(), 2u);
}
