// The credentials remembered for a run and the questions asked of the user,
// through a dialog hook that records what it was shown and answers as told.
#include "Support/TestStrings.h"

#include "Remote/LoginManager_y.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using testsupport::S;

struct TyLoginAnswer {
    bool OK = true;
    QString UserName;
    QString Password;
};

class LoginManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLoginHooks({[this] { return _LoopRuns; },
                       [this](const QString &Domain, QString &UserName, QString &Password, bool) {
                           _Shown << Domain + u'|' + UserName + u'|' + Password;
                           UserName = _Answer.UserName;
                           Password = _Answer.Password;
                           return _Answer.OK;
                       }});
    }
    void TearDown() override { SetLoginHooks({}); }

    // Logs on to URL with what the dialog is told to answer, then saves.
    void LogOn(const char *URL, TyLoginAnswer Answer) {
        _Answer = std::move(Answer);
        const Ref<IyLoginManagerItem> item = _Manager->Open(New<CyURL>(QString::fromUtf8(URL)));
        ASSERT_TRUE(item->AskUser());
        item->Save();
    }
    Ref<IyLoginManagerItem> Item(const char *URL) { return _Manager->Open(New<CyURL>(QString::fromUtf8(URL))); }

    Ref<IyLoginManager> _Manager = New<CyLoginManager>();
    bool _LoopRuns = true;
    TyLoginAnswer _Answer;
    QStringList _Shown;
};

} // namespace

// What a log-on confirmed in the dialog applies to: the same protocol, user
// name, host and port as written, with the new file's own path.
TEST_F(LoginManagerTest, RememberedCredentialsApplyToTheirDomainOnly) {
    EXPECT_EQ(S(Item("http://h/a.xml")->getNewURL()->getToStr()), "http://h/a.xml");
    LogOn("http://h/a.xml", {true, QStringLiteral("bob"), QStringLiteral("pw")});

    const struct {
        const char *URL;
        const char *NewURL;
        const char *UserName;
        const char *Password;
    } cases[] = {
        {"http://h/x/b.xml?q=1#f", "http://bob@h/x/b.xml?q=1#f", "bob", "pw"},
        {"http://h:80/b.xml", "http://h:80/b.xml", "", ""},         // the default port written out
        {"http://carl@h/b.xml", "http://carl@h/b.xml", "carl", ""}, // another user
        {"https://h/b.xml", "https://h/b.xml", "", ""},             // another protocol
    };
    for (const auto &c : cases) {
        const Ref<IyLoginManagerItem> item = Item(c.URL);
        EXPECT_EQ(S(item->getNewURL()->getToStr()), c.NewURL) << c.URL;
        EXPECT_EQ(S(item->getNewUserName_UNESCAPED_()), c.UserName) << c.URL;
        EXPECT_EQ(S(item->getNewPassword_UNESCAPED_()), c.Password) << c.URL;
    }
}

// The dialog shows the domain without the user name and the stored user
// name plain; characters a URL must escape are escaped in the URL only.
TEST_F(LoginManagerTest, TheDialogShowsPlainTextAndTheURLHoldsItEscaped) {
    LogOn("ftps://anna@h:990/a.xml", {true, QStringLiteral("a b@c"), QStringLiteral("p:w@/")});
    const Ref<IyLoginManagerItem> item = Item("ftps://anna@h:990/b.xml");
    EXPECT_EQ(S(item->getNewURL()->getToStr()), "ftps://a%20b%40c@h:990/b.xml");
    EXPECT_EQ(S(item->getNewUserName_UNESCAPED_()), "a b@c");
    EXPECT_EQ(S(item->getNewPassword_UNESCAPED_()), "p:w@/");
    _Answer.OK = false;
    EXPECT_FALSE(item->AskUser());
    EXPECT_EQ(S(_Shown.last()), "ftps://h:990|a b@c|p:w@/");
}

// Cancel, no message loop and a caller off the UI thread all answer false
// and leave the item as it was; only the first shows a dialog.
TEST_F(LoginManagerTest, UnansweredQuestionsLeaveTheItemAsItWas) {
    const Ref<IyLoginManagerItem> item = Item("ftps://anna@h/a.xml");
    _Answer = {false, QStringLiteral("bob"), QStringLiteral("pw")};
    EXPECT_FALSE(item->AskUser());
    EXPECT_EQ(_Shown.size(), 1);

    _Answer.OK = true;
    _LoopRuns = false;
    EXPECT_FALSE(item->AskUser());
    _LoopRuns = true;
    bool onWorker = true;
    std::thread worker([&] { onWorker = item->AskUser(); });
    worker.join();
    EXPECT_FALSE(onWorker);

    EXPECT_EQ(_Shown.size(), 1);
    EXPECT_EQ(S(item->getNewURL()->getToStr()), "ftps://anna@h/a.xml");
    EXPECT_EQ(S(item->getNewPassword_UNESCAPED_()), "");
}

// A log-on with the given user name and no password forgets the domain.
TEST_F(LoginManagerTest, SavingTheGivenUserWithoutPasswordForgetsTheDomain) {
    LogOn("ftps://anna@h/a.xml", {true, QStringLiteral("anna"), QStringLiteral("pw")});
    EXPECT_EQ(S(Item("ftps://anna@h/b.xml")->getNewPassword_UNESCAPED_()), "pw");
    LogOn("ftps://anna@h/a.xml", {true, QStringLiteral("anna"), QString()});
    EXPECT_EQ(S(Item("ftps://anna@h/b.xml")->getNewPassword_UNESCAPED_()), "");
}

// A stored server's password is tried for its domain before any question;
// the dialog then shows it, and an empty one keeps what the run knows.
TEST_F(LoginManagerTest, AnOfferedPasswordIsTheDomainsUntilTheUserGivesAnother) {
    _Manager->Offer(New<CyURL>(QStringLiteral("sftp://anna@h:2222/srv/")), QStringLiteral("stored"));
    const Ref<IyLoginManagerItem> item = Item("sftp://anna@h:2222/srv/a.xml");
    EXPECT_EQ(S(item->getNewURL()->getToStr()), "sftp://anna@h:2222/srv/a.xml");
    EXPECT_EQ(S(item->getNewPassword_UNESCAPED_()), "stored");
    EXPECT_EQ(S(Item("sftp://bob@h:2222/a.xml")->getNewPassword_UNESCAPED_()), "") << "another user";

    _Answer = {true, QStringLiteral("anna"), QStringLiteral("typed")};
    ASSERT_TRUE(item->AskUser());
    EXPECT_EQ(S(_Shown.last()), "sftp://h:2222|anna|stored");
    item->Save();
    _Manager->Offer(New<CyURL>(QStringLiteral("sftp://anna@h:2222/srv/")), QString());
    EXPECT_EQ(S(Item("sftp://anna@h:2222/b.xml")->getNewPassword_UNESCAPED_()), "typed");
}
