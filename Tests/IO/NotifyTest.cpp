// Folder change notices: the queue with its merge rules and delay, and the
// kernel's notifications of changes other programs make.
#include "FileSystemTestSupport.h"

#include "IO/FileSystemNotifier_y.h"
#include "Platform/Shell/LocalFile_y.h"
#include "Services/WindowHandle_y.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QtCore/qtestsupport_core.h>

#include <set>
#include <thread>

using namespace fstest;

namespace {

struct TyNotice {
    QString URL;
    uintptr_t Caused;
};

// A message window that keeps the folder notices it is sent.
class TyListener {
public:
    explicit TyListener(const Ref<IyFileSystemNotifier> &Notifier, QObject *Parent = nullptr) : _Notifier(Notifier) {
        _Window = AllocateWindowHandle([this](TMessage &M) {
            if (M.Msg == cFileSystemNotifyMessage)
                Notices.push_back({reinterpret_cast<IyURL *>(M.LParam)->getToStr(), M.WParam});
        });
        if (Parent)
            _Window->setParent(Parent);
        _Notifier->Add(_Window);
    }
    ~TyListener() {
        _Notifier->Remove(_Window);
        _Window->setParent(nullptr);
        DeallocateWindowHandle(_Window);
    }
    TyWindowHandle Window() const { return _Window; }
    std::vector<TyNotice> Notices;

private:
    Ref<IyFileSystemNotifier> _Notifier;
    TyWindowHandle _Window;
};

// A URL value that knows whether it still exists.
class CyTrackedURL : public CyURL {
public:
    explicit CyTrackedURL(const QString &Text) : CyURL(Text) { Live().insert(static_cast<IyURL *>(this)); }
    ~CyTrackedURL() override { Live().erase(static_cast<IyURL *>(this)); }
    static std::set<const IyURL *> &Live() {
        static std::set<const IyURL *> live;
        return live;
    }
};

void ProcessEvents(int MS) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < MS)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class Notify : public testing::Test {
protected:
    Ref<IyFileSystemNotifier> Notifier = New<CyFileSystemNotifier>();
    CyTempFolder Dir;
};

TEST_F(Notify, NoticesOfOneFolderAreMergedIntoTheLast) {
    TyListener w(Notifier), other(Notifier);
    QWidget hiddenWidget;
    TyListener hidden(Notifier, &hiddenWidget);
    EXPECT_EQ(Notifier->getCount(), 3);
    const Ref<IyURL> folder = Dir.URL();
    const Ref<IyURL> second = Dir.URL("b/");
    Notifier->Send(folder, nullptr);
    Notifier->Send(Dir.URL(), w.Window());
    Notifier->Send(second, nullptr);
    Notifier->Send(folder, nullptr);
    // The causing window is told at once, by a posted notice.
    EXPECT_TRUE(w.Notices.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(w.Notices.size(), 1u);
    EXPECT_EQ(w.Notices[0].URL, folder->getToStr());
    EXPECT_EQ(w.Notices[0].Caused, 0u);

    Notifier->Flush();
    ASSERT_EQ(w.Notices.size(), 3u);
    EXPECT_EQ(w.Notices[1].URL, second->getToStr());
    EXPECT_EQ(w.Notices[2].URL, folder->getToStr());
    EXPECT_EQ(w.Notices[2].Caused, 1u);
    ASSERT_EQ(other.Notices.size(), 2u);
    EXPECT_EQ(other.Notices[1].URL, folder->getToStr());
    EXPECT_EQ(other.Notices[1].Caused, 0u);
    EXPECT_TRUE(hidden.Notices.empty());
    Notifier->Flush();
    EXPECT_EQ(other.Notices.size(), 2u);
}

TEST_F(Notify, ThePostedNoticeOwnsItsURL) {
    bool alive = false;
    const TyWindowHandle probe = AllocateWindowHandle(
        [&](TMessage &M) { alive = CyTrackedURL::Live().count(reinterpret_cast<const IyURL *>(M.LParam)) == 1; });
    {
        Ref<IyURL> url = New<CyTrackedURL>(Dir.URL("gone/")->getToStr());
        Notifier->Send(url, probe);
        Notifier->Send(Dir.URL("gone/"), nullptr);
        url = nullptr;
        // The first row is merged away before the posted notice arrives.
        Notifier->Flush();
    }
    EXPECT_TRUE(CyTrackedURL::Live().size() == 1); // held by the posted notice alone
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive);
    EXPECT_TRUE(CyTrackedURL::Live().empty());
    DeallocateWindowHandle(probe);
}

TEST_F(Notify, DeliveredTwoSecondsAfterTheLastNotice) {
    TyListener w(Notifier);
    Notifier->Send(Dir.URL(), nullptr);
    ProcessEvents(1200);
    Notifier->Send(Dir.URL(), nullptr);
    ProcessEvents(1200);
    EXPECT_TRUE(w.Notices.empty()); // the second notice started the delay anew
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Notices.empty(); }, 3000));
    EXPECT_EQ(w.Notices.size(), 1u);
}

TEST_F(Notify, OtherThreadsAndUnregisteredWindows) {
    TyListener w(Notifier);
    std::thread([&] { Notifier->Send(Dir.URL(), nullptr); }).join();
    Notifier->Flush();
    EXPECT_TRUE(w.Notices.empty());
    Notifier->Remove(w.Window());
    Notifier->Remove(w.Window());
    Notifier->Send(Dir.URL(), nullptr);
    Notifier->Flush();
    EXPECT_TRUE(w.Notices.empty());
    EXPECT_EQ(Notifier->getCount(), 0);
}

TEST_F(Notify, AFileMadeByAnotherProgramReachesTheWindowOnce) {
    TyListener w(Notifier);
    Notifier->Watch(Dir.URL());
    WriteFile(Dir.Path("outside.xml"), "<x/>"); // create, then a finished write
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Notices.empty(); }, 5000));
    ProcessEvents(300);
    ASSERT_EQ(w.Notices.size(), 1u);
    EXPECT_EQ(S(w.Notices[0].URL), S(Dir.URL()->getToStr()));
    Notifier->Unwatch(Dir.URL());
}

// The kernel's events as the shell notifier reports them, without the delay.
class ShellNotify : public testing::Test {
protected:
    void SetUp() override {
        Shell->setOnCreate([this](const Ref<IyShellNotifier> &, const Ref<IyPIDL> &P) { Record("create", P); });
        Shell->setOnDelete([this](const Ref<IyShellNotifier> &, const Ref<IyPIDL> &P) { Record("delete", P); });
        Shell->setOnMkDir([this](const Ref<IyShellNotifier> &, const Ref<IyPIDL> &P) { Record("mkdir", P); });
        Shell->setOnAttributes([this](const Ref<IyShellNotifier> &, const Ref<IyPIDL> &P) { Record("attributes", P); });
        Shell->setOnUpdateItem([this](const Ref<IyShellNotifier> &, const Ref<IyPIDL> &P) { Record("update", P); });
        Shell->setOnRenameItem([this](const Ref<IyShellNotifier> &, const Ref<IyPIDL> &F, const Ref<IyPIDL> &T) {
            Record("rename", F);
            Events.back() += u'>' + ItemIDListToPath(T->getItemIDList()).section(u'/', -1);
        });
        Shell->Watch(Dir.Path());
    }
    void Record(const char *Kind, const Ref<IyPIDL> &PIDL) {
        Events << QString::fromLatin1(Kind) + u' ' + ItemIDListToPath(PIDL->getItemIDList()).section(u'/', -1);
    }
    QStringList Wait(int Count) {
        (void)QTest::qWaitFor([&] { return Events.size() >= Count; }, 3000);
        ProcessEvents(100);
        QStringList r = Events;
        Events.clear();
        return r;
    }
    CyTempFolder Dir;
    Ref<IyShellNotifier> Shell = New<CyShellNotifier>();
    QStringList Events;
};

TEST_F(ShellNotify, EventsOfTheWatchedFolder) {
    WriteFile(Dir.Path("a.xml"), "a");
    EXPECT_EQ(Wait(2), (QStringList{QStringLiteral("create a.xml"), QStringLiteral("update a.xml")}));
    ASSERT_TRUE(QFile::rename(Dir.Path("a.xml"), Dir.Path("b.xml")));
    EXPECT_EQ(Wait(1), (QStringList{QStringLiteral("rename a.xml>b.xml")}));
    ASSERT_EQ(::chmod(LocalFileName(Dir.Path("b.xml")).constData(), 0444), 0);
    EXPECT_EQ(Wait(1), (QStringList{QStringLiteral("attributes b.xml")}));
    ASSERT_TRUE(QDir(Dir.Path()).mkdir(QStringLiteral("d")));
    ASSERT_TRUE(QFile::remove(Dir.Path("b.xml")));
    EXPECT_EQ(Wait(2), (QStringList{QStringLiteral("mkdir d"), QStringLiteral("delete b.xml")}));
    // A file written and deleted before the event is handled gives no update.
    WriteFile(Dir.Path("c.xml"), "c");
    ASSERT_TRUE(QFile::remove(Dir.Path("c.xml")));
    EXPECT_EQ(Wait(2), (QStringList{QStringLiteral("create c.xml"), QStringLiteral("delete c.xml")}));
    Shell->Unwatch(Dir.Path());
    WriteFile(Dir.Path("e.xml"), "e");
    ProcessEvents(300);
    EXPECT_TRUE(Events.isEmpty());
}

TEST_F(ShellNotify, AttributeChangesAndRenamesAsNotices) {
    const Ref<CyFileSystemNotifier> notifier = New<CyFileSystemNotifier>();
    TyListener w(notifier);
    WriteFile(Dir.Path("a.xml"), "a");
    ASSERT_TRUE(QDir(Dir.Path()).mkdir(QStringLiteral("sub")));
    const auto pidl = [&](const char *Name) { return New<CyPIDL>(ItemIDListFromPath(Dir.Path(Name))); };
    notifier->ShellNotifierAttributesEvent(Shell, pidl("a.xml"));
    notifier->Flush();
    EXPECT_TRUE(w.Notices.empty());
    notifier->ShellNotifierRenameItemEvent(Shell, pidl("a.xml"), pidl("b.xml"));
    notifier->Flush();
    ASSERT_EQ(w.Notices.size(), 1u);
    EXPECT_EQ(S(w.Notices[0].URL), S(Dir.URL()->getToStr()));
    notifier->ShellNotifierRenameItemEvent(Shell, pidl("a.xml"), pidl("sub/a.xml"));
    notifier->Flush();
    ASSERT_EQ(w.Notices.size(), 3u);
    EXPECT_EQ(S(w.Notices[1].URL), S(Dir.URL()->getToStr()));
    EXPECT_EQ(S(w.Notices[2].URL), S(Dir.URL("sub/")->getToStr()));
    notifier->ShellNotifierUpdateItemEvent(Shell, pidl("sub"));
    notifier->Flush();
    ASSERT_EQ(w.Notices.size(), 4u);
    EXPECT_EQ(S(w.Notices[3].URL), S(Dir.URL("sub/")->getToStr()));
}

} // namespace
