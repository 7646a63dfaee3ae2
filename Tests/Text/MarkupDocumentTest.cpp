// The markup document: loads and saves, dirty state, line identifiers,
// geometry, edits and undo/redo.
#include "Support/ReallocInPlace.h"
#include "TextTestSupport.h"

#include "Collections/Hooks_y.h"
#include "IO/FIFO_y.h"
#include "IO/MemoryStreams_y.h"
#include "MarkupTestSupport.h"
#include "Support/PseudoCatalogue.h"
#include "Text/DataParts_y.h"
#include "Text/MarkupDocumentFiletype_y.h"
#include "Text/MarkupDocumentSnapshot_xT.h"
#include "Text/MarkupDocument_xT.h"
#include "Text/MarkupPoint_xT.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <tuple>

#include <sys/xattr.h>

#include <utime.h>

using namespace texttest;

namespace {

using markuptest::CL;
using markuptest::Doc;

// The document keeps its text as lines without their separators, so this list reads the same
// whatever newline the document uses: a text "b\r\nc" gives {"b", "c"}. A text that ends with a
// break gives a last empty element, and an empty document gives one empty element.
QStringList DocLines(const Ref<TxMarkupDocument> &Doc) { return Lines(Doc->getTextList()); }

// Builds a list that belongs to no document, in the interface type that setTextInterval takes. The
// list type itself cuts Value at its line breaks, so "1\n2" arrives as two records, numbered from
// 1.
Ref<IxTextListRD> Text(const QString &Value) {
    Ref<TxTextList> list = New<TxTextList>();
    list->setText(Value);
    return list;
}

// Casts the undo tape to its concrete class, because the tests read counts, entries and
// identifiers directly. The call fetches the tape anew each time, so it can be written inline
// before and after an edit, undo or redo.
Ref<TxMarkupSnapshots> Tape(const Ref<TxMarkupDocument> &Doc) {
    return Doc->getMarkupSnapshots().as<TxMarkupSnapshots>();
}

// Records what the registry hands to a selection.
struct TyRecorder {
    // Counts of the two notifications that an edit sends. Both start at 0, so after one edit a
    // value of 1 proves that the selection was told once, and a sum of 0 proves that it was told
    // nothing.
    int Before = 0, Text = 0;
    // The end of the inserted text as the last text event gave it, column first and line second,
    // as CL orders them. Positions start at 1, so {0, 0} can only mean that no event came.
    std::pair<int64_t, int64_t> NewEnd{0, 0};
    // The handlers capture this recorder by pointer, so it must live for as long as the selection
    // can raise events. The tests declare the recorder before the selection, and reverse
    // destruction order then removes the selection's own reference first.
    void Attach(const Ref<IxMarkupSelection> &Selection) {
        Selection->setOnBeforeText(
            [this](IxObject *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &) { ++Before; });
        Selection->setOnText([this](IxObject *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                                    const Ref<IxMarkupPoint> &NewMPMax, Int64) {
            ++Text;
            NewEnd = CL(NewMPMax);
        });
    }
};

} // namespace

// ---------------------------------------------------------------------------
// State, identifiers, dirty state

TEST(MarkupDocument, ANewDocumentHasOneEmptyLineAndIsDirtyUntilLoaded) {
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    EXPECT_TRUE(doc->getIsEmpty());
    EXPECT_EQ(doc->getLastLine(), 1);
    EXPECT_TRUE(doc->getIsDirty());
    EXPECT_FALSE(doc->getFiletype());
    EXPECT_TRUE(doc->getNL().isEmpty());
    EXPECT_EQ(CL(doc->getBeginOfDocument()), CL(1, 1));
    EXPECT_EQ(CL(doc->getEndOfDocument()), CL(1, 1));
    EXPECT_EQ(doc->getTailOfLine(1), 1);
    EXPECT_EQ(doc->getHeadOfNonWhitespace(1), 1);
    EXPECT_EQ(doc->getTailOfNonWhitespace(1), 1);
}

TEST(MarkupDocument, UniqueIdentifiersAreReservedInConsecutiveRanges) {
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    // The call reserves as many identifiers as asked for and returns the first of them. Asked for
    // 3 from the start, it hands out 1, 2 and 3 and returns 1; the current identifier is then 3,
    // the last one given, and the next request starts at 4.
    EXPECT_EQ(doc->CreateUniqueIDEvent(3), 1);
    EXPECT_EQ(doc->getUniqueCurrentID(), 3);
    EXPECT_EQ(doc->CreateUniqueIDEvent(1), 4);
}

TEST(MarkupDocument, SetNLStoresTheThreeConventions) {
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    // One document goes through the three values in turn, so the test also shows that a later
    // newline replaces the one set before it.
    for (const char *nl : {"\r", "\n", "\r\n"}) {
        doc->setNL(QString::fromLatin1(nl));
        EXPECT_EQ(doc->getNL(), QString::fromLatin1(nl));
    }
}

TEST(MarkupDocumentDeathTest, SetNLRefusesAnyOtherValue) {
    // EXPECT_EXIT runs its statement in a child process, so the stop does not end the test run.
    // The predicate accepts whatever exit status comes back; what decides is that the error output
    // matches "Assertion failure".
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    // The fatal stop ends the process; its exit status is the stop's business.
    EXPECT_EXIT(
        doc->setNL(QStringLiteral("\t")), [](int) { return true; }, "Assertion failure");
}

TEST(MarkupDocument, LineDirtyStatesFollowEditsAndSaves) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    WriteFile(path, "1\n2\n3\n4\n5\n6\n");
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    QString error;
    ASSERT_TRUE(doc->LoadURL__PARALLEL__(FileURL(path), nullptr).getLoaded());
    for (int32_t l = 1; l <= doc->getLastLine(); ++l)
        EXPECT_EQ(doc->getIsLineDirty(l), TxLineChangedType::lcNotChanged);
    doc->setText(doc->CreateMarkupPoint(2, 5), doc->CreateMarkupPoint(2, 5), QStringLiteral("x"));
    EXPECT_EQ(doc->getIsLineDirty(5), TxLineChangedType::lcChangedAndNotSavedAndCurrentBlock);
    doc->setText(doc->CreateMarkupPoint(1, 1), doc->CreateMarkupPoint(1, 1), QStringLiteral("y"));
    EXPECT_EQ(doc->getIsLineDirty(5), TxLineChangedType::lcChangedAndNotSaved);
    EXPECT_EQ(doc->getIsLineDirty(1), TxLineChangedType::lcChangedAndNotSavedAndCurrentBlock);
    ASSERT_TRUE(doc->Save(error)) << error.toStdString();
    EXPECT_EQ(doc->getIsLineDirty(5), TxLineChangedType::lcChangedAndSaved);
    EXPECT_EQ(doc->getIsLineDirty(2), TxLineChangedType::lcNotChanged);
    EXPECT_EQ(ReadFile(path), QByteArray("y1\n2\n3\n4\n5x\n6\n"));
}

TEST(MarkupDocument, DirtyStateFollowsUndoBackToTheSavedPointAndAwayAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.txt"));
    WriteFile(path, "abc");
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    QString error;
    ASSERT_TRUE(doc->LoadURL__PARALLEL__(FileURL(path), nullptr).getLoaded());
    EXPECT_FALSE(doc->getIsDirty());
    doc->setText(doc->CreateMarkupPoint(4, 1), doc->CreateMarkupPoint(4, 1), QStringLiteral("d"));
    EXPECT_TRUE(doc->getIsDirty());
    // The document is compared with the point on the tape where it was last in step with the file.
    // Undoing the one edit returns to that point, so the document is clean without a save, and the
    // redo leaves the point again.
    Tape(doc)->Exec(TxEditDirection::edUndo);
    EXPECT_FALSE(doc->getIsDirty());
    Tape(doc)->Exec(TxEditDirection::edRedo);
    EXPECT_TRUE(doc->getIsDirty());
    ASSERT_TRUE(doc->Save(error));
    EXPECT_FALSE(doc->getIsDirty());
    // The save has moved the clean point to the state after the edit. The same undo that made the
    // document clean before now leads away from what is on disk and makes it dirty, and the redo
    // brings it back.
    Tape(doc)->Exec(TxEditDirection::edUndo);
    EXPECT_TRUE(doc->getIsDirty());
    Tape(doc)->Exec(TxEditDirection::edRedo);
    EXPECT_FALSE(doc->getIsDirty());
}

TEST(MarkupDocument, TheVersionOnlyGrowsThroughEditsUndoAndRedo) {
    // Undo does not wind the identifier counter back, although it gives lines their old
    // identifiers again. Whoever compares versions can therefore tell that something changed even
    // when the text is the same as two steps earlier.
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("ab\ncd"));
    Int64 version = doc->getUniqueCurrentID();
    // Compares with the version of the call before and then moves the mark, so each call judges
    // just the one step since the last. Without the assignment the first edit alone would satisfy
    // the later checks too.
    auto grew = [&] {
        const Int64 now = doc->getUniqueCurrentID();
        const bool result = now > version;
        version = now;
        return result;
    };
    doc->setText(doc->CreateMarkupPoint(2, 1), doc->CreateMarkupPoint(2, 1), QStringLiteral("\n"));
    EXPECT_TRUE(grew());
    Tape(doc)->Exec(TxEditDirection::edUndo);
    EXPECT_TRUE(grew());
    Tape(doc)->Exec(TxEditDirection::edRedo);
    EXPECT_TRUE(grew());
    EXPECT_EQ(DocLines(doc), QStringList({"a", "b", "cd"}));
}

// ---------------------------------------------------------------------------
// Loads and saves

TEST(MarkupDocument, LoadTextKeepsTheFiletypeOfTheDocument) {
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    // The first load gives the document its filetype, with this URL and a flag that it is no real
    // one. The second load brings another URL and the opposite flag, and both must be ignored; its
    // text and newline are taken.
    const Ref<IyURL> first = New<CyURL>(QStringLiteral("file:///tmp/first.xml"));
    ASSERT_TRUE(doc->LoadText__PARALLEL__(first, false, QStringLiteral("a")));
    ASSERT_TRUE(
        doc->LoadText__PARALLEL__(New<CyURL>(QStringLiteral("file:///tmp/other.xml")), true, QStringLiteral("b\r\nc")));
    EXPECT_EQ(doc->getFiletype()->getURL()->getToStr(), first->getToStr());
    EXPECT_FALSE(doc->getFiletype()->getURLIsReal());
    EXPECT_EQ(doc->getNL(), QStringLiteral("\r\n"));
    EXPECT_EQ(DocLines(doc), QStringList({"b", "c"}));
    // A load starts the undo tape afresh. With both directions empty and the tape's identifier
    // back at 0, the text of the first load cannot be reached by an undo.
    EXPECT_FALSE(Tape(doc)->CanExec(TxEditDirection::edUndo));
    EXPECT_FALSE(Tape(doc)->CanExec(TxEditDirection::edRedo));
    EXPECT_EQ(Tape(doc)->getUniqueID(), 0);
}

TEST(MarkupDocument, ADocumentWithoutLineBreaksSavesWithLFALoadedOneKeepsItsOwn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.xml"));
    const struct {
        // The pointer tells two cases apart that both begin without text: nullptr never touches
        // the disk before the save, while "" writes an empty file and loads it. Either way no
        // break was seen, so the saved break is a line feed.
        const char *OnDisk; // nullptr: a new document, made by LoadText
        QByteArray Saved;
    } cases[] = {
        {nullptr, "\nx"},          {"", "\nx"},         {"abc", "abc\nx"},
        {"a\r\nb", "a\r\nb\r\nx"}, {"a\nb", "a\nb\nx"}, {"a\rb", "a\rb\rx"},
    };
    for (const auto &c : cases) {
        Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
        QString error;
        if (c.OnDisk) {
            WriteFile(path, c.OnDisk);
            ASSERT_TRUE(doc->LoadURL__PARALLEL__(FileURL(path), nullptr).getLoaded());
        } else {
            ASSERT_TRUE(doc->LoadText__PARALLEL__(FileURL(path), false, QString()));
        }
        // The inserted break is CR LF in each case, but the document stores it as a line boundary
        // and Save writes it in the document's own newline. From "a\rb" the file becomes
        // "a\rb\rx", with no CR LF left from the edit.
        doc->setText(doc->getEndOfDocument(), doc->getEndOfDocument(), QStringLiteral("\r\nx"));
        ASSERT_TRUE(doc->Save(error)) << error.toStdString();
        EXPECT_EQ(ReadFile(path), c.Saved) << (c.OnDisk ? c.OnDisk : "new");
    }
}

// A file whose bytes are no text is told from other failures by the kind of
// the outcome, whatever words a catalogue gives the message; the document
// keeps its text either way.
TEST(MarkupDocument, ALoadTellsABinaryFileFromAFailureByItsKind) {
    QTemporaryDir dir;
    // The length is passed because the data holds zero bytes; without it the array would end after
    // "bin". The 14 bytes are 3 letters, 3 zeros, 3 letters, 1 zero and 4 letters.
    WriteFile(dir.filePath(QStringLiteral("image.bin")), QByteArray("bin\0\0\0ary\0data", 14));
    for (const bool translated : {false, true}) {
        // The optional limits the catalogue to one round: it is made in the second round only and
        // destroyed at that round's end, so later tests see untranslated messages again. With it
        // in place the message starts with a bracket, while the result must be the same.
        std::optional<testsupport::TyPseudoCatalogue> catalogue;
        if (translated)
            catalogue.emplace();
        Ref<TxMarkupDocument> doc = Doc(QStringLiteral("kept"));
        const TyLoadOutcome binary = doc->LoadURL__PARALLEL__(FileURL(dir.filePath(QStringLiteral("image.bin"))),
                                                              nullptr);
        EXPECT_EQ(binary.Result, TyLoadResult::lrBinary) << translated;
        EXPECT_TRUE(binary.Message.contains(BinaryFileMessage())) << binary.Message.toStdString();
        EXPECT_EQ(binary.Message.startsWith(u'['), translated) << binary.Message.toStdString();
        // The missing file fails for another reason and must not come back as lrBinary. It follows
        // the binary load on the same document, so the check of the lines below covers both
        // failures.
        const TyLoadOutcome missing = doc->LoadURL__PARALLEL__(FileURL(dir.filePath(QStringLiteral("none.xml"))),
                                                               nullptr);
        EXPECT_EQ(missing.Result, TyLoadResult::lrFailed) << translated;
        EXPECT_EQ(DocLines(doc), QStringList({"kept"}));
    }
}

TEST(MarkupDocument, LoadingAMissingFileReportsAndKeepsTheText) {
    QTemporaryDir dir;
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("kept"));
    const QString path = dir.filePath(QStringLiteral("missing.xml"));
    // A failed load returns its outcome instead of throwing. The message names the file first and
    // gives the reason after a blank line written with CR LF, and the document keeps the text it
    // had.
    const TyLoadOutcome outcome = doc->LoadURL__PARALLEL__(FileURL(path), nullptr);
    EXPECT_EQ(outcome.Result, TyLoadResult::lrFailed);
    const QString &error = outcome.Message;
    EXPECT_TRUE(error.contains(QStringLiteral("missing.xml"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("\r\n\r\nCannot open the file."))) << error.toStdString();
    EXPECT_EQ(DocLines(doc), QStringList({"kept"}));
}

TEST(MarkupDocument, LoadFromStreamAndFromURLTakeNewlineAndFiletype) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.xml"));
    // The first three bytes are the UTF-8 byte order mark. The filetype remembers it and the text
    // does not contain it, so the first line is "<a>" and not a line with an extra character in
    // front.
    WriteFile(path, "\xEF\xBB\xBF<a>\r\n</a>");
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    ASSERT_TRUE(doc->LoadURL__PARALLEL__(FileURL(path), nullptr).getLoaded());
    EXPECT_TRUE(doc->getFiletype()->getBOM());
    EXPECT_TRUE(doc->getFiletype()->getURLIsReal());
    EXPECT_EQ(doc->getNL(), QStringLiteral("\r\n"));
    EXPECT_EQ(DocLines(doc), QStringList({"<a>", "</a>"}));
    EXPECT_FALSE(doc->getIsReadOnly());
}

TEST(MarkupDocument, LoadFromAStreamResetsSelectionsAndFlags) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("one\ntwo"));
    // The flag and the selection away from the start are set before the load, so that the checks
    // afterwards show a reset and not values that were there from the beginning.
    doc->setIsReadOnly(true);
    Ref<IxMarkupSelection> selection = doc->CreateMarkupSelection(2, 2, 3, 2);
    Ref<IyURL> seen;
    // The selection is told of the load with the very URL object that was passed in; the test
    // compares pointers and not the text of the URLs. The handler writes to a local variable,
    // which has to outlive the load.
    selection->setOnLoadBufferedInputStream([&](IxObject *, const Ref<IyURL> &URL) { seen = URL; });
    const Ref<IyURL> base = New<CyURL>(QStringLiteral("file:///tmp/stream.xml"));
    ASSERT_TRUE(doc->LoadBufferedInputStream__PARALLEL__(base, false,
                                                         New<CyAnsiStringBufferedInputStream>(QByteArray("x\ry\rz"))));
    EXPECT_EQ(DocLines(doc), QStringList({"x", "y", "z"}));
    EXPECT_EQ(doc->getNL(), QStringLiteral("\r"));
    EXPECT_FALSE(doc->getIsReadOnly());
    EXPECT_EQ(seen.get(), base.get());
    EXPECT_EQ(CL(selection->getMarkupPoint1()), CL(1, 1));
    EXPECT_EQ(CL(selection->getMarkupPoint2()), CL(1, 1));
    EXPECT_FALSE(doc->getFiletype()->getURLIsReal());
}

TEST(MarkupDocument, ABinaryLoadIsReadOnlyAndRefusesEdits) {
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    // The newline is set before the load to something other than the CR LF in the loaded text.
    // That shows that a binary load splits its text at the breaks but leaves the document's
    // newline alone, unlike a load of text.
    doc->setNL(QStringLiteral("\n"));
    ASSERT_TRUE(
        doc->LoadBinary__PARALLEL__(New<CyURL>(QStringLiteral("file:///tmp/b.bin")), QStringLiteral("00 01\r\n02")));
    EXPECT_TRUE(doc->getIsBinary());
    EXPECT_TRUE(doc->getIsReadOnly());
    EXPECT_TRUE(doc->getIsReadOnlyFile());
    EXPECT_EQ(doc->getNL(), QStringLiteral("\n"));
    TyRecorder events;
    Ref<IxMarkupSelection> selection = doc->CreateMarkupSelection();
    events.Attach(selection);
    const Int64 version = doc->getUniqueCurrentID();
    // The refused edit raises no error, so the test has to look for traces: the lines, the
    // identifier counter, the two events and the undo tape all stay as they were. A refusal that
    // came too late would show in one of them.
    doc->setText(doc->CreateMarkupPoint(1, 1), doc->CreateMarkupPoint(1, 1), QStringLiteral("x"));
    EXPECT_EQ(DocLines(doc), QStringList({"00 01", "02"}));
    EXPECT_EQ(doc->getUniqueCurrentID(), version);
    EXPECT_EQ(events.Before + events.Text, 0);
    EXPECT_FALSE(Tape(doc)->CanExec(TxEditDirection::edUndo));
}

TEST(MarkupDocument, SaveAsKeepsExtendedAttributes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.xml"));
    WriteFile(path, "old");
    const QByteArray local = path.toLocal8Bit();
    // The value is written as 2 bytes, without a terminating zero. Some file systems do not take
    // user attributes, and there the test is skipped, since nothing could be learned about the
    // save.
    if (::setxattr(local.constData(), "user.tarnwick.test", "v1", 2, 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("new\ntext"));
    QString error;
    // The save goes over the existing file that carries the attribute. Its content must be
    // replaced while the attribute stays, also when a save writes a fresh file. The newline passed
    // here becomes the document's own, and the document is clean.
    ASSERT_TRUE(doc->SaveAs(FileURL(path), false, UTF8Encoding(), QStringLiteral("\n"), error)) << error.toStdString();
    EXPECT_EQ(ReadFile(path), QByteArray("new\ntext"));
    char value[8] = {};
    EXPECT_EQ(::getxattr(local.constData(), "user.tarnwick.test", value, sizeof value), 2);
    EXPECT_EQ(QByteArray(value, 2), QByteArray("v1"));
    EXPECT_FALSE(doc->getIsDirty());
    EXPECT_EQ(doc->getNL(), QStringLiteral("\n"));
}

TEST(MarkupDocument, SavingIntoAMissingFolderFailsAndStaysDirty) {
    QTemporaryDir dir;
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("a"));
    // The edit makes the document differ from its last clean point before the save is tried. The
    // failed save must not move that point, otherwise the unsaved "ba" would count as stored.
    doc->setText(doc->CreateMarkupPoint(1, 1), doc->CreateMarkupPoint(1, 1), QStringLiteral("b"));
    QString error;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/x.xml"));
    EXPECT_FALSE(doc->SaveAs(FileURL(path), false, UTF8Encoding(), QStringLiteral("\n"), error));
    EXPECT_TRUE(error.contains(QStringLiteral("\r\n\r\nCannot save the file."))) << error.toStdString();
    EXPECT_TRUE(doc->getIsDirty());
}

TEST(MarkupDocument, ReloadCheckFollowsTheFileTime) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.xml"));
    WriteFile(path, "a");
    const QByteArray local = path.toLocal8Bit();
    // Both file times are set by hand, a million seconds apart. The test therefore needs no
    // waiting and does not depend on how finely the file system stores times.
    struct utimbuf early {
        1000000, 1000000
    };
    ASSERT_EQ(::utime(local.constData(), &early), 0);
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    ASSERT_TRUE(doc->LoadURL__PARALLEL__(FileURL(path), nullptr).getLoaded());
    EXPECT_FALSE(doc->CheckReloadFromURLNeeded());
    struct utimbuf later {
        2000000, 2000000
    };
    ASSERT_EQ(::utime(local.constData(), &later), 0);
    // Checking does not change what the document remembers, while resetting answers the same
    // question and accepts the file's present time as known. The check after it is false for that
    // reason, although nothing was loaded.
    EXPECT_TRUE(doc->CheckReloadFromURLNeeded());
    EXPECT_TRUE(doc->ResetReloadFromURLNeeded());
    EXPECT_FALSE(doc->CheckReloadFromURLNeeded());
}

// Another program wrote the file after the load: the save asks before it
// overwrites. Yes writes, No takes the other version, no answer (no user, as
// in a script) refuses and leaves both texts alone. A change of size alone
// (the time put back) counts too.
TEST(MarkupDocument, SaveOverAFileChangedByAnotherProgramAsksFirst) {
    struct TyCase {
        // What the message box returns; 0 stands for no answer, as when no user is there. Saved is
        // the result of Save and is also true for No, because document and file agree afterwards,
        // with the other program's text in both.
        int Answer;
        bool KeepTime;
        bool Saved;
        QByteArray Disk;
        QString Document;
    };
    const TyCase cases[] = {
        {idYes, false, true, "mine old", QStringLiteral("mine old")},
        {idNo, false, true, "theirs", QStringLiteral("theirs")},
        {0, false, false, "theirs", QStringLiteral("mine old")},
        {0, true, false, "theirs", QStringLiteral("mine old")},
    };
    for (const TyCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "answer " << c.Answer << (c.KeepTime ? ", time kept" : ""));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.xml"));
        WriteFile(path, "old");
        const QByteArray local = path.toLocal8Bit();
        struct utimbuf loaded {
            1000000, 1000000
        };
        ASSERT_EQ(::utime(local.constData(), &loaded), 0);
        Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
        QString error;
        ASSERT_TRUE(doc->LoadURL__PARALLEL__(FileURL(path), nullptr).getLoaded());
        // The insertion at the head turns "old" into "mine old", and the file then gets "theirs"
        // behind the document's back. Three different texts are in play, so the checks can tell
        // which side won.
        doc->setText(doc->CreateMarkupPoint(1, 1), doc->CreateMarkupPoint(1, 1), QStringLiteral("mine "));
        WriteFile(path, "theirs");
        // Puts the time of the load back on the changed file. The time then gives nothing away,
        // and only the size does: 3 bytes at the load, 6 bytes now.
        if (c.KeepTime) {
            ASSERT_EQ(::utime(local.constData(), &loaded), 0);
        }
        QStringList asked;
        // The hook is global and captures local variables by reference, so it has to be taken out
        // again before they go; that happens right after the save. It also checks that the
        // question offers Yes and No and no further button.
        SetMessageBoxHook([&](TyMessageKind, TyMessageButtons Buttons, const QString &, const QString &Text) {
            asked << Text;
            EXPECT_EQ(Buttons, (TyMessageButtons{TyMessageButton::mbtYes, TyMessageButton::mbtNo}));
            return c.Answer;
        });
        const bool saved = doc->Save(error);
        SetMessageBoxHook(nullptr);
        EXPECT_EQ(saved, c.Saved) << error.toStdString();
        // This one is an ASSERT because the next line reads the first element. Exactly one
        // question may come: none would overwrite silently, and two would ask the user twice for
        // one save.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(path) && asked[0].contains(QStringLiteral("changed by another program")))
            << asked[0].toStdString();
        EXPECT_EQ(ReadFile(path), c.Disk);
        EXPECT_EQ(DocLines(doc), QStringList{c.Document});
        EXPECT_EQ(doc->getIsDirty(), !c.Saved);
        if (!c.Saved) {
            EXPECT_TRUE(error.contains(path) && error.contains(QStringLiteral("Cannot save the file.")) &&
                        error.contains(QStringLiteral("changed by another program")))
                << error.toStdString();
            // Saving elsewhere is not asked about.
            const QString other = dir.filePath(QStringLiteral("other.xml"));
            // The refused document is saved under another path, without a hook in place. The file
            // there does not exist yet, so there is no foreign version to protect, and the
            // document's own text "mine old" goes out.
            EXPECT_TRUE(doc->SaveAs(FileURL(other), false, UTF8Encoding(), QStringLiteral("\n"), error));
            EXPECT_EQ(ReadFile(other), "mine old");
        } else {
            // The file now matches the document: the next save asks nothing.
            SetMessageBoxHook([&](TyMessageKind, TyMessageButtons, const QString &, const QString &) {
                // After Yes or No the document has taken note of the file as it now is. A question
                // here would mean that it still compares with the file of the first load. The
                // return value is the no-answer case.
                ADD_FAILURE() << "asked again";
                return 0;
            });
            EXPECT_TRUE(doc->Save(error)) << error.toStdString();
            SetMessageBoxHook(nullptr);
        }
    }
}

TEST(MarkupDocument, ATemplateLoadIsUntitledWithAllFlagsOff) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xml"));
    WriteFile(path, "<{{ROOT}}/>\r\n");
    Ref<IyParameters> parameters = New<CyParameters>();
    parameters->Add(QStringLiteral("ROOT"), QStringLiteral("root"));
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    // Set before the load, so that the flags found off afterwards were turned off by the load
    // itself.
    doc->setIsReadOnly(true);
    Ref<IxMarkupSelection> selection = doc->CreateMarkupSelection();
    bool format = false;
    TyXMLLayoutOptions layout;
    // The selection receives the formatting wishes that LoadTemplate was called with. The handler
    // keeps two of them in locals and checks that the sender is the selection, compared as
    // IxObject pointers so that both sides have the same type.
    selection->setOnLoadTemplate([&](IxObject *Sender, const Ref<IyURL> &, bool, bool Format, TyXMLFormattingOptions,
                                     TyXMLLayoutOptions Layout, bool) {
        EXPECT_EQ(Sender, static_cast<IxObject *>(selection.get()));
        format = Format;
        layout = Layout;
    });
    QString error;
    // The parameters fill the place held by {{ROOT}}, which turns "<{{ROOT}}/>" into "<root/>".
    // The two true or false values after the URL are different wishes, and the second of them is
    // the one the handler sees as Format.
    const bool loaded = doc->LoadTemplate__NOT_PARALLEL__(
        FileURL(path), parameters, New<CyURL>(QStringLiteral("file:///tmp/Untitled1.xml")), false, true,
        TyXMLFormattingOptions{TyXMLFormattingOption::xfoFormatText},
        TyXMLLayoutOptions{TyXMLLayoutOption::xloTextInline}, false, error);
    ASSERT_TRUE(loaded) << error.toStdString();
    // The filetype object exists, but it has no URL: neither the template's path nor the proposed
    // untitled name becomes the place where the document is saved.
    EXPECT_FALSE(doc->getFiletype()->getURL());
    EXPECT_FALSE(doc->getIsReadOnly() || doc->getIsReadOnlyFile() || doc->getIsBinary() || doc->getIsSingleLineOnly());
    EXPECT_TRUE(format);
    EXPECT_TRUE(layout.contains(TyXMLLayoutOption::xloTextInline));
    EXPECT_EQ(DocLines(doc), QStringList({"<root/>", ""}));
    // A new document: the template's line ends are not its own.
    EXPECT_EQ(doc->getNL(), QStringLiteral("\n"));
    EXPECT_FALSE(doc->getIsDirty());
    // A template that cannot be read reports the cause and keeps the text.
    EXPECT_FALSE(doc->LoadTemplate__NOT_PARALLEL__(FileURL(dir.filePath(QStringLiteral("none.xml"))), nullptr, nullptr,
                                                   false, false, {}, {}, false, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(DocLines(doc), QStringList({"<root/>", ""}));
}

// ---------------------------------------------------------------------------
// Geometry and reading

TEST(MarkupDocument, NonWhitespaceBoundsOfALine) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("\t  abc"));
    // The tab and the two spaces take one column each, 1 to 3, so the text starts at 4; a tab is
    // not widened here. The tail is the column after the last character, 7, with or without
    // trailing whitespace, as this line has none.
    EXPECT_EQ(doc->getHeadOfNonWhitespace(1), 4);
    EXPECT_EQ(doc->getTailOfNonWhitespace(1), 7);
    EXPECT_EQ(doc->getTailOfLine(1), 7);
    EXPECT_TRUE(doc->getIsEndOfDocument(7, 1));
}

TEST(MarkupDocument, AdjustMovesPointsOntoTheText) {
    // Lines of 3, 0, 2, 4 and 1 characters.
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abc\n\nde\nfghi\nj"));
    struct Case {
        int32_t C, L;
        bool Wrap;
        int64_t ExpectedC, ExpectedL;
    } cases[] = {
        {0, 5, true, 5, 4},  {6, 4, true, 1, 5},   {0, 1, true, 1, 1}, {99, 999, false, 2, 5},
        {9, 1, false, 4, 1}, {-3, 3, false, 1, 3}, {7, 1, true, 2, 3}, {99, 5, true, 2, 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CL(doc->Adjust(doc->CreateMarkupPoint(c.C, c.L), c.Wrap, false)), CL(c.ExpectedC, c.ExpectedL))
            << c.C << "," << c.L;
}

TEST(MarkupDocument, AdjustSkipsFoldedLines) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("ab\ncd\nef\ngh"));
    doc->getTextList()->getItems(2)->setRowCount(0);
    doc->getTextList()->getItems(3)->setRowCount(0);
    EXPECT_EQ(CL(doc->Adjust(doc->CreateMarkupPoint(2, 3), false, true)), CL(3, 1));
    // Moved forward by the adjustment: to the next visible line.
    EXPECT_EQ(CL(doc->Adjust(doc->CreateMarkupPoint(3, 1), true, true)), CL(3, 1));
    EXPECT_EQ(CL(doc->Adjust(doc->CreateMarkupPoint(4, 1), true, true)), CL(1, 4));
}

TEST(MarkupDocument, SliceAndSliceIsEmpty) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("a\nbcde\nfgh\nij\nk"));
    bool newLine = false;
    Ref<IxMarkupArea> area = doc->Slice(doc->CreateMarkupPoint(3, 2), doc->CreateMarkupPoint(2, 4), 3, newLine);
    EXPECT_EQ(CL(area->getMPMin()), CL(1, 3));
    EXPECT_EQ(CL(area->getMPMax()), CL(4, 3));
    EXPECT_TRUE(newLine);
    area = doc->Slice(doc->CreateMarkupPoint(2, 4), doc->CreateMarkupPoint(3, 2), 5, newLine);
    EXPECT_EQ(CL(area->getMPMin()), CL(1, 5));
    EXPECT_TRUE(area->getIsEmpty());
    EXPECT_FALSE(newLine);
    area = doc->Slice(doc->CreateMarkupPoint(3, 2), doc->CreateMarkupPoint(2, 4), 2, newLine);
    EXPECT_EQ(CL(area->getMPMax()), CL(5, 2));
    EXPECT_TRUE(newLine);
    area = doc->Slice(doc->CreateMarkupPoint(3, 2), doc->CreateMarkupPoint(2, 4), 4, newLine);
    EXPECT_EQ(CL(area->getMPMin()), CL(1, 4));
    EXPECT_EQ(CL(area->getMPMax()), CL(2, 4));
    EXPECT_FALSE(newLine);

    EXPECT_TRUE(doc->SliceIsEmpty(doc->CreateMarkupPoint(5, 2), doc->CreateMarkupPoint(1, 3), 2));
    EXPECT_TRUE(doc->SliceIsEmpty(doc->CreateMarkupPoint(5, 2), doc->CreateMarkupPoint(1, 3), 3));
    EXPECT_FALSE(doc->SliceIsEmpty(doc->CreateMarkupPoint(4, 2), doc->CreateMarkupPoint(1, 3), 2));
    EXPECT_FALSE(doc->SliceIsEmpty(doc->CreateMarkupPoint(2, 3), doc->CreateMarkupPoint(1, 3), 3));
    EXPECT_TRUE(doc->SliceIsEmpty(doc->CreateMarkupPoint(2, 3), doc->CreateMarkupPoint(2, 3), 3));
}

TEST(MarkupDocument, GetFIFOJoinsLinesWithCRLFWhateverTheNewline) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("ab\ncd"));
    ASSERT_EQ(doc->getNL(), QStringLiteral("\n"));
    // The points are given end first and still yield the text in reading order: the break after
    // "ab" and then "c". That is three UTF-16 units, six bytes, low byte first. The document's
    // newline is a line feed, but the break comes out as CR LF.
    const Ref<IyFIFO> fifo = doc->getFIFO(doc->CreateMarkupPoint(2, 2), doc->CreateMarkupPoint(3, 1));
    ASSERT_EQ(fifo->getReaderCount(), 6);
    // The expected bytes contain zeros, so the length 6 has to be given with them; a plain string
    // would stop after its first byte.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(fifo->getReaderP()), 6), QByteArray("\r\0\n\0c\0", 6));
}

TEST(MarkupDocument, WhitespaceTestsAcrossLines) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("ab \n \t\n  x"));
    // From after "ab" to before x there are spaces, a tab and two breaks, and the breaks count as
    // whitespace. Moving the start left takes in b, moving the end right takes in x, and either
    // one makes the answer false.
    EXPECT_TRUE(doc->getIsWhitespace(doc->CreateMarkupPoint(3, 1), doc->CreateMarkupPoint(3, 3)));
    EXPECT_FALSE(doc->getIsWhitespace(doc->CreateMarkupPoint(2, 1), doc->CreateMarkupPoint(3, 3)));
    EXPECT_FALSE(doc->getIsWhitespace(doc->CreateMarkupPoint(3, 1), doc->CreateMarkupPoint(4, 3)));
    // An interval that holds a line break alone is whitespace, and so is the empty interval below
    // it, which has no character that could say otherwise.
    EXPECT_TRUE(doc->getIsWhitespace(doc->CreateMarkupPoint(4, 1), doc->CreateMarkupPoint(1, 2)));
    EXPECT_TRUE(doc->getIsWhitespace(doc->CreateMarkupPoint(2, 1), doc->CreateMarkupPoint(2, 1)));
}

TEST(MarkupDocument, TextIntervalsInEitherOrder) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abcd\nefg\nhij"));
    // The same interval is asked for as a list of lines and as one string, the second time with
    // the points swapped. The string joins the lines with CR LF, whatever newline the document
    // has.
    EXPECT_EQ(Lines(doc->getTextInterval(doc->CreateMarkupPoint(2, 1), doc->CreateMarkupPoint(3, 3))),
              QStringList({"bcd", "efg", "hi"}));
    EXPECT_EQ(doc->getText(doc->CreateMarkupPoint(3, 3), doc->CreateMarkupPoint(2, 1)),
              QStringLiteral("bcd\r\nefg\r\nhi"));
    EXPECT_EQ(doc->getText(doc->CreateMarkupPoint(4, 1), doc->CreateMarkupPoint(2, 1)), QStringLiteral("bc"));
}

// ---------------------------------------------------------------------------
// Edits

TEST(MarkupDocument, TheFourCasesOfSetTextInterval) {
    struct Case {
        const char *Name;
        int32_t C1, L1, C2, L2;
        const char16_t *Inserted;
        QStringList Expected;
        std::pair<int64_t, int64_t> NewEnd;
    } cases[] = {
        {"one line", 3, 2, 3, 2, u"x", {"0", "abxcd", "ef"}, {4, 2}},
        {"line break", 3, 2, 3, 2, u"\n", {"0", "ab", "cd", "ef"}, {1, 3}},
        {"remove break", 5, 2, 1, 3, u"", {"0", "abcdef"}, {5, 2}},
        {"general", 2, 1, 2, 3, u"X\nY\nZ", {"0X", "Y", "Zf"}, {2, 3}},
        {"general reversed", 2, 3, 2, 1, u"X\nY\nZ", {"0X", "Y", "Zf"}, {2, 3}},
        {"whole lines", 1, 2, 3, 3, u"", {"0", ""}, {1, 2}},
        {"join three", 2, 1, 1, 3, u"-", {"0-ef"}, {3, 1}},
    };
    for (const Case &c : cases) {
        Ref<TxMarkupDocument> doc = Doc(QStringLiteral("0\nabcd\nef"));
        TyRecorder events;
        Ref<IxMarkupSelection> selection = doc->CreateMarkupSelection();
        events.Attach(selection);
        const Int64 before = doc->getTextList()->getItems(2)->UniqueID;
        doc->setText(doc->CreateMarkupPoint(c.C1, c.L1), doc->CreateMarkupPoint(c.C2, c.L2), S(c.Inserted));
        EXPECT_EQ(DocLines(doc), c.Expected) << c.Name;
        EXPECT_EQ(events.NewEnd, c.NewEnd) << c.Name;
        EXPECT_EQ(events.Before, 1) << c.Name;
        EXPECT_EQ(events.Text, 1) << c.Name;
        EXPECT_NE(doc->getTextList()->getItems(std::min<Int64>(2, doc->getLastLine()))->UniqueID, before) << c.Name;
        // Undo brings the text back, redo the edit.
        Tape(doc)->Exec(TxEditDirection::edUndo);
        EXPECT_EQ(DocLines(doc), QStringList({"0", "abcd", "ef"})) << c.Name;
        Tape(doc)->Exec(TxEditDirection::edRedo);
        EXPECT_EQ(DocLines(doc), c.Expected) << c.Name;
    }
}

TEST(MarkupDocument, TheCallersTextListCarriesTheNewIdentifiers) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abc\ndef"));
    Ref<IxTextListRD> text = Text(QStringLiteral("1\n2"));
    doc->setTextInterval(doc->CreateMarkupPoint(2, 1), doc->CreateMarkupPoint(2, 2), text);
    ASSERT_EQ(DocLines(doc), QStringList({"a1", "2ef"}));
    EXPECT_EQ(text->getItems(1)->UniqueID, doc->getTextList()->getItems(1)->UniqueID);
    EXPECT_EQ(text->getItems(2)->UniqueID, doc->getTextList()->getItems(2)->UniqueID);
}

// A list of new lines is read as it stands, also the document's own lines:
// the caller's list keeps its lines through the edit, later edits, undo and
// redo, and each of those gives back its exact text.
TEST(MarkupDocument, ANewTextListIsReadAsItStandsAndKeptAsItWas) {
    struct Case {
        const char *Name;
        bool Own;
        QStringList Expected;
    } cases[] = {
        {"the document's own lines", true, {"ab", "ab", "cdcd"}},
        {"a list of other lines", false, {"ab", "x", "y\u2192", "cd"}},
    };
    for (const Case &c : cases) {
        Ref<TxMarkupDocument> doc = Doc(QStringLiteral("ab\ncd"));
        const Ref<IxTextListRD> text = c.Own ? Ref<IxTextListRD>(doc->getTextList())
                                             : Text(QStringLiteral("x\ny\u2192\n"));
        const QStringList given = Lines(text);
        doc->setTextInterval(doc->CreateMarkupPoint(1, 2), doc->CreateMarkupPoint(1, 2), text);
        EXPECT_EQ(DocLines(doc), c.Expected) << c.Name;
        // The document's own list changes with each edit by its nature, so comparing it with what
        // was given makes sense only for the separate list.
        if (!c.Own) {
            EXPECT_EQ(Lines(text), given) << c.Name;
        }
        // This edit runs over the lines that came from the list. If the document shared their
        // storage with the caller without care, the change would show through in the caller's
        // list.
        doc->setText(doc->CreateMarkupPoint(1, 1), doc->CreateMarkupPoint(3, 2), QStringLiteral("-"));
        if (!c.Own) {
            EXPECT_EQ(Lines(text), given) << c.Name << ": after a later edit";
        }
        Tape(doc)->Exec(TxEditDirection::edUndo);
        EXPECT_EQ(DocLines(doc), c.Expected) << c.Name;
        Tape(doc)->Exec(TxEditDirection::edUndo);
        EXPECT_EQ(DocLines(doc), QStringList({"ab", "cd"})) << c.Name;
        Tape(doc)->Exec(TxEditDirection::edRedo);
        EXPECT_EQ(DocLines(doc), c.Expected) << c.Name;
    }
}

// Replacing every line (its old lines go into the undo step whole when
// either side has three lines or more) and undoing it gives back each line's
// exact text and identifier, and a bookmark within with the counts of
// bookmarks; redo gives the new text again.
TEST(MarkupDocument, ReplacingEveryLineUndoesToTheExactLines) {
    struct Case {
        QString Before;
        // The default After has two lines, one of them with a character outside ASCII. Together
        // with a two-line Before it stays below the three lines from which old lines are kept
        // whole, and the other cases reach that number on one side or both.
        Int64 BookmarkLine; // 0: none
        QString After = QStringLiteral("x\n\u00e9y");
    } cases[] = {
        {QStringLiteral("a\nb"), 0},
        {QStringLiteral("<r>\n  <a>\u2192</a>\n  <b/>\n</r>"), 2},
        // One long line, or two, laid out on many.
        {QStringLiteral("[1,{\"a\":\"\u00e9\"}]"), 0,
         QStringLiteral("[\n    1,\n    {\n        \"a\": \"\u00e9\"\n    }\n]")},
        {QStringLiteral("[1,\n2]"), 2, QStringLiteral("[\n    1,\n    2\n]")},
        {QString(), 0, QStringLiteral("a\n\nb")},
    };
    for (const Case &c : cases) {
        const std::string name = c.Before.toStdString();
        Ref<TxMarkupDocument> doc = Doc(c.Before);
        const Ref<IxTextItems> items = doc->getTextList()->getTextItems();
        if (c.BookmarkLine)
            items->setBookmark(c.BookmarkLine, 3);
        const QStringList lines = DocLines(doc);
        std::vector<Int64> ids;
        // The identifiers are noted before the edit, one for each line. Undo has to restore these
        // values and not hand out new ones for the same text, so comparing the lines alone would
        // not be enough.
        for (Int64 l = 1; l <= items->getCount(); ++l)
            ids.push_back(items->getItems(l)->UniqueID);
        const Ref<IxTextListRD> text = Text(c.After);
        doc->setTextInterval(doc->getBeginOfDocument(), doc->getEndOfDocument(), text);
        const QStringList after = DocLines(doc);
        EXPECT_EQ(after, c.After.split(u'\n')) << name;
        // The bookmarked line is gone, so the count for its number must be 0 at once. A count that
        // stayed behind would offer a jump to a line that no longer exists.
        EXPECT_EQ(items->getBookmarkCount(3), 0) << name;
        // The second round undoes an edit that a redo has made, not the first call. A step that
        // gives its lines away when it is replayed, and does not get them back, would pass one
        // round and fail here.
        for (int round = 0; round < 2; ++round) {
            Tape(doc)->Exec(TxEditDirection::edUndo);
            EXPECT_EQ(DocLines(doc), lines) << name;
            ASSERT_EQ(items->getCount(), Int64(ids.size()));
            for (Int64 l = 1; l <= items->getCount(); ++l)
                EXPECT_EQ(items->getItems(l)->UniqueID, ids[size_t(l - 1)]) << name << " line " << l;
            if (c.BookmarkLine) {
                EXPECT_EQ(items->getItems(c.BookmarkLine)->getBookmark(), 3) << name;
                EXPECT_EQ(items->getBookmarkCount(3), 1) << name;
            }
            Tape(doc)->Exec(TxEditDirection::edRedo);
            EXPECT_EQ(DocLines(doc), after) << name;
            EXPECT_EQ(items->getBookmarkCount(3), 0) << name;
        }
    }
}

// Lines that move whole into the undo step (a format's) and hold a megabyte
// or more are kept deflated there, their records with them: a document of
// short lines holds more in its records than in its texts. Undo gives back
// every line's text, identifier and state, a bookmark counted.
TEST(MarkupDocument, MovedLinesGoIntoTheUndoStepDeflatedWithTheirRecords) {
    // Builds 150,000 short lines, well over a million characters together. One line in seven holds
    // a character above 255 and the others are ASCII, so both kinds go through the undo step.
    QString before;
    for (int i = 0; i < 150000; ++i)
        before += (i ? u"\n"_qs : QString()) + (i % 7 ? u"\t\t%1,"_qs.arg(i * 0.25) : u"caf\u00e9 \u4e2d"_qs);
    Ref<TxMarkupDocument> doc = Doc(before);
    const Ref<IxTextItems> items = doc->getTextList()->getTextItems();
    items->setBookmark(4000, 2);
    items->getItems(9)->setDeltas(1, 0, 1);
    std::vector<std::pair<Int64, uint32_t>> records;
    for (Int64 l = 1; l <= items->getCount(); ++l)
        records.emplace_back(items->getItems(l)->UniqueID, items->getItems(l)->StateNumber);
    const QStringList lines = DocLines(doc);
    const Ref<TxTextList> formatted = New<TxTextList>();
    formatted->setText(u"[\n    1\n]"_qs);
    // Unlike setTextInterval, this call takes over the lines of the list it is given and returns
    // the list of the old ones. The test holds on to that list to watch what the undo step does
    // with it.
    const Ref<IxTextListRD> old = doc->setAllLinesMoved(formatted);
    ASSERT_TRUE(old);
    // The step's thread holds the lines until it is done with them.
    const auto *object = dynamic_cast<const TxObject *>(old.get());
    // Waits until two references are left, at most 600 times 100 ms, which is one minute. The
    // variable old is one of the two. As long as the background thread works, it holds a further
    // one.
    for (int tenths = 0; tenths < 600 && object->getRefCount() > 2; ++tenths)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(object->getRefCount(), 2) << "the step's lines were not deflated";
    // Once the step has packed the lines, the list itself is empty. The undo below therefore
    // cannot take the lines from here and has to unpack them.
    EXPECT_EQ(old->getCount(), 0) << "the step kept the records of the lines it deflated";
    EXPECT_EQ(items->getBookmarkCount(2), 0);
    for (int round = 0; round < 2; ++round) {
        Tape(doc)->Exec(TxEditDirection::edUndo);
        ASSERT_EQ(items->getCount(), Int64(records.size())) << "round " << round;
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both lists of 150,000 lines
        // on a failure. The loop over the records stops at the first difference for a similar
        // reason and reports once.
        EXPECT_TRUE(DocLines(doc) == lines) << "round " << round;
        bool same = true;
        for (Int64 l = 1; l <= items->getCount() && same; ++l)
            same = records[size_t(l - 1)] == std::pair(items->getItems(l)->UniqueID, items->getItems(l)->StateNumber);
        EXPECT_TRUE(same) << "round " << round;
        EXPECT_EQ(items->getItems(4000)->getBookmark(), 2);
        EXPECT_EQ(items->getBookmarkCount(2), 1) << "round " << round;
        Tape(doc)->Exec(TxEditDirection::edRedo);
        EXPECT_EQ(DocLines(doc), (QStringList{u"["_qs, u"    1"_qs, u"]"_qs})) << "round " << round;
        EXPECT_EQ(items->getBookmarkCount(2), 0) << "round " << round;
    }
}

// Lines that move in whole bring the sums of their depth changes, rows and
// marks of overlong lines in the totals their list keeps, and may come with
// their identities given: those stand when they are the next ones the
// document hands out, and are given anew when an edit came between; either
// way no line shares an identity with another, and undo and redo give both
// texts back as they were.
TEST(MarkupDocument, MovedLinesBringTheirSumsAndKeepOnlyTheNextIdentities) {
    for (const bool editBetween : {false, true}) {
        const std::string name = editBetween ? "an edit between" : "no edit between";
        Ref<TxMarkupDocument> doc = Doc(u"a\nb\nc\nd"_qs);
        const Ref<IxTextList> list = doc->getTextList().as<IxTextList>();
        const Ref<IxTextItems> items = list->getTextItems();
        // The lines as another thread makes them: identities from the next
        // one the document hands out, and their sums kept in their list.
        const Ref<TxTextList> lines = New<TxTextList>();
        lines->setText(u"[\n    1,\n    [2]\n]"_qs);
        // The identifier that follows the last one handed out. The new lines are numbered from
        // here, as another thread would do it that had read the counter earlier.
        const Int64 next = doc->getUniqueCurrentID() + 1;
        const Ref<IxTextItems> made = lines->getTextItems();
        for (Int64 l = 1; l <= made->getCount(); ++l) {
            made->getItems(l)->UniqueID = next + l - 1;
            made->getItems(l)->setDeltas(l == 1 ? 1 : l == 4 ? -1 : 0, l == 4 ? -1 : 0, l == 1 ? 1 : 0);
            made->getItems(l)->setRowCount(l == 3 ? 2 : 1);
            made->getItems(l)->setPanic(l == 3 ? 1 : 0);
        }
        // The records were changed one by one, so the list's totals are computed from them and
        // stored here. The move relies on these totals, and they have to be set before it.
        lines->setTotalDelta(made->CalcDelta(1, 4));
        lines->setTotalRowCount(made->CalcRowCount(1, 4));
        lines->setTotalPanic(made->CalcPanic(1, 4));
        // This edit uses up identifiers itself, so the ones given to the lines are no longer the
        // next. Keeping them would let a new line share its identifier with a line the edit made.
        if (editBetween)
            doc->setText(doc->getBeginOfDocument(), doc->getBeginOfDocument(), u"x"_qs);
        // The identifiers are copied before the move, because afterwards the list's records may
        // have gone to the document or been renumbered.
        const std::vector<Int64> given = [&] {
            std::vector<Int64> ids;
            for (Int64 l = 1; l <= made->getCount(); ++l)
                ids.push_back(made->getItems(l)->UniqueID);
            return ids;
        }();
        const QStringList beforeMove = DocLines(doc);
        const Int64 handedOut = doc->getUniqueCurrentID();
        // The second argument names the first identifier that the lines carry. The document
        // compares it with its own next one: if they are equal the given identifiers stand,
        // otherwise the lines are numbered anew.
        ASSERT_TRUE(doc->setAllLinesMoved(lines, next)) << name;
        EXPECT_EQ(DocLines(doc), (QStringList{u"["_qs, u"    1,"_qs, u"    [2]"_qs, u"]"_qs})) << name;
        // The document's stored totals are compared with sums computed from its records. Both
        // sides come from different places, so totals that were not brought along with the lines
        // are found.
        EXPECT_EQ(list->getTotalDelta(), items->CalcDelta(1, 4)) << name;
        EXPECT_EQ(list->getTotalRowCount(), items->CalcRowCount(1, 4)) << name;
        EXPECT_EQ(list->getTotalPanic(), 1) << name;
        std::vector<Int64> ids;
        for (Int64 l = 1; l <= items->getCount(); ++l)
            ids.push_back(items->getItems(l)->UniqueID);
        // New ones all: none that a line had before.
        for (const Int64 id : ids)
            EXPECT_GT(id, handedOut) << name;
        if (!editBetween) {
            EXPECT_EQ(ids, given) << name;
        }
        // The document hands out none of them again.
        EXPECT_GE(doc->getUniqueCurrentID(), ids.back()) << name;
        // Strictly rising from top to bottom also means that no two lines share an identifier.
        // With the check above that each is greater than the last one handed out before, none
        // repeats an older one either.
        for (size_t k = 1; k < ids.size(); ++k)
            EXPECT_LT(ids[k - 1], ids[k]) << name;
        Tape(doc)->Exec(TxEditDirection::edUndo);
        EXPECT_EQ(DocLines(doc), beforeMove) << name;
        Tape(doc)->Exec(TxEditDirection::edRedo);
        EXPECT_EQ(DocLines(doc), (QStringList{u"["_qs, u"    1,"_qs, u"    [2]"_qs, u"]"_qs})) << name;
        std::vector<Int64> redone;
        for (Int64 l = 1; l <= items->getCount(); ++l)
            redone.push_back(items->getItems(l)->UniqueID);
        EXPECT_EQ(redone, ids) << name;
        EXPECT_EQ(list->getTotalDelta(), items->CalcDelta(1, 4)) << name;
        EXPECT_EQ(list->getTotalRowCount(), items->CalcRowCount(1, 4)) << name;
    }
}

TEST(MarkupDocument, UndoRestoresTheIdentifiersOfTheRestoredLines) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abc\ndef"));
    const Int64 id1 = doc->getTextList()->getItems(1)->UniqueID, id2 = doc->getTextList()->getItems(2)->UniqueID;
    doc->setText(doc->CreateMarkupPoint(2, 1), doc->CreateMarkupPoint(2, 2), QStringLiteral("x"));
    Tape(doc)->Exec(TxEditDirection::edUndo);
    EXPECT_EQ(doc->getTextList()->getItems(1)->UniqueID, id1);
    EXPECT_EQ(doc->getTextList()->getItems(2)->UniqueID, id2);
    // With its old identifier back, the line counts as unchanged. A restored text under a new
    // identifier would still be shown as changed.
    EXPECT_EQ(doc->getIsLineDirty(1), TxLineChangedType::lcNotChanged);
}

TEST(MarkupDocument, TheFirstLineOfAnEditKeepsItsBookmark) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abc\ndef"));
    doc->getTextList()->getTextItems()->setBookmark(1, 4);
    doc->setText(doc->CreateMarkupPoint(1, 1), doc->CreateMarkupPoint(1, 1), QStringLiteral("\n"));
    EXPECT_EQ(doc->getTextList()->getItems(1)->getBookmark(), 4);
    EXPECT_EQ(doc->getTextList()->getItems(2)->getBookmark(), 0);
}

// The counts per bookmark, which answer whether Go to bookmark and Clear
// bookmarks are enabled without reading the lines, stay what the lines hold
// through every kind of edit and its undo and redo.
TEST(MarkupDocument, BookmarkCountsFollowTheLinesThroughEditsAndUndo) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("l1\nl2\nl3\nl4\nl5\nl6\nl7\nl8"));
    const Ref<IxTextItems> items = doc->getTextList()->getTextItems();
    const auto expectCountsMatchLines = [&](const char *After) {
        // Slot 0 collects all marked lines and slots 1 to 9 those of one number, which is how
        // getBookmarkCount is asked: 0 gives the total. A line without a bookmark holds 0 and is
        // left out.
        std::array<Int64, 10> held{};
        for (Int64 l = 1; l <= items->getCount(); ++l)
            if (const uint8_t mark = items->getItems(l)->getBookmark(); mark != 0) {
                ++held[mark];
                ++held[0];
            }
        for (uint8_t mark = 0; mark < 10; ++mark)
            EXPECT_EQ(items->getBookmarkCount(mark), held[mark]) << "bookmark " << int(mark) << " after " << After;
    };
    const auto edit = [&](Int64 C1, Int64 L1, Int64 C2, Int64 L2, const char *Text) {
        // The inner function copies its arguments, because it runs later from the table, when the
        // call to edit has long returned. The text is a literal and stays valid as a pointer.
        return [=] {
            doc->setText(doc->CreateMarkupPoint(C1, L1), doc->CreateMarkupPoint(C2, L2), QString::fromLatin1(Text));
        };
    };
    const auto mark = [&](Int64 Line, int32_t Bookmark) {
        return [=] {
            const Ref<IxMarkupSelection> at = doc->CreateMarkupSelection(1, Line, 1, Line);
            // The bookmark is set through a selection, as a user would, and not on the records.
            // The check afterwards reads the lines themselves, so it holds wherever this call
            // leaves or removes marks.
            at->CreateBookmark(Bookmark);
        };
    };
    const auto undo = [&] { Tape(doc)->Exec(TxEditDirection::edUndo); };
    const auto redo = [&] { Tape(doc)->Exec(TxEditDirection::edRedo); };
    // The steps run in order on one document, and each starts from what the one before has left.
    // An undo row therefore belongs to the edit above it, and a row moved or left out changes the
    // line numbers of those that follow.
    const struct {
        const char *Name;
        std::function<void()> Step;
    } steps[] = {
        {"marks on lines 2, 4, 6 and 7", [&] { mark(2, 1)(), mark(4, 2)(), mark(6, 3)(), mark(7, 3)(); }},
        {"a line break inside a marked line", edit(2, 2, 2, 2, "\n")},
        {"typing in a marked line", edit(1, 5, 1, 5, "x")},
        {"joining a marked line to the one before", edit(3, 4, 1, 5, "")},
        {"undo of the join", undo},
        {"redo of the join", redo},
        {"deleting lines that hold marks", edit(1, 3, 1, 8, "")},
        {"undo of the deletion", undo},
        {"lines pasted over marked lines", edit(1, 2, 1, 6, "a\nb\nc\nd\n")},
        {"undo of the paste", undo},
        {"the mark moved to another line", mark(1, 3)},
        {"the whole text replaced",
         [&] {
             // The last line and its length are read when the step runs, because the earlier steps
             // have changed both. The column is the length plus one, the tail, so the edit covers
             // the text to its very end.
             const Int64 last = items->getCount();
             edit(1, 1, items->getItems(last)->TextUTF16.Count + 1, last, "new\ntext")();
         }},
    };
    for (const auto &step : steps) {
        step.Step();
        expectCountsMatchLines(step.Name);
    }
    // Asked of the selection, the counts give the same answers as the lines.
    const Ref<IxMarkupSelection> s = doc->CreateMarkupSelection(1, 1, 1, 1);
    // From here the same counts are asked through the selection: a number that is set can be
    // reached, one that is not set cannot, and clearing turns both answers off.
    s->CreateBookmark(5);
    EXPECT_TRUE(s->CanGoToBookmark(5));
    EXPECT_FALSE(s->CanGoToBookmark(6));
    EXPECT_TRUE(s->CanClearAllBookmarks());
    s->ClearAllBookmarks();
    EXPECT_FALSE(s->CanGoToBookmark(5));
    EXPECT_FALSE(s->CanClearAllBookmarks());
    expectCountsMatchLines("clearing all");
}

TEST(MarkupDocument, ReplaceOnLineReplacesSeveralPiecesAndMovesSelections) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("123456789"));
    // The selection lies to the right of both replaced pieces. Each piece grows from one character
    // to two, so its ends move by 2 in all, from 7 to 9 and from 10 to 12.
    Ref<IxMarkupSelection> selection = doc->CreateMarkupSelection(7, 1, 10, 1);
    const char16_t ab[] = u"ab", cd[] = u"cd";
    const Int64 before = doc->getTextList()->getItems(1)->UniqueID;
    // A marker holds the column, the number of characters to replace, a pointer to the new units
    // and their number. Both columns count in the line as it was: 5 still means the fifth old
    // character, although the first piece has made the line longer. The arrays have to live until
    // the call returns.
    doc->ReplaceOnLine(1, {TxTextListMarker{1, 1, ab, 2}, TxTextListMarker{5, 1, cd, 2}});
    EXPECT_EQ(DocLines(doc), QStringList({"ab234cd6789"}));
    EXPECT_EQ(CL(selection->getMarkupPoint1()), CL(9, 1));
    EXPECT_EQ(CL(selection->getMarkupPoint2()), CL(12, 1));
    const Int64 after = doc->getTextList()->getItems(1)->UniqueID;
    EXPECT_NE(after, before);
    // Undo and redo give the line back its identity too, which tells a line
    // changed since saving from one put back.
    Tape(doc)->Exec(TxEditDirection::edUndo);
    EXPECT_EQ(DocLines(doc), QStringList({"123456789"}));
    EXPECT_EQ(doc->getTextList()->getItems(1)->UniqueID, before);
    Tape(doc)->Exec(TxEditDirection::edRedo);
    EXPECT_EQ(DocLines(doc), QStringList({"ab234cd6789"}));
    EXPECT_EQ(doc->getTextList()->getItems(1)->UniqueID, after);
}

// An edit of many lines keeps a piece's units once when they repeat ones
// kept before, and undo, redo and the entry's texts still give every piece
// its own.
TEST(MarkupDocument, AnEditOfManyLinesKeepsRepeatedPiecesOnceAndUndoesExactly) {
    const QStringList before{"abcd-x", "cd-y", "cd-cd", "q", "abab", "\u00e9\u00e9", "abxy"};
    Ref<TxMarkupDocument> doc = Doc(before.join(u'\n'));
    const char16_t xy[] = u"XY", y[] = u"Y", cd[] = u"cd", dc[] = u"dc", e[] = u"\u00e9";
    const TxArrayOfTextListMarker markers{
        {1, 4, xy, 2},                     // abcd -> XY: kept
        {1, 2, y, 1},                      // cd -> Y: both the tails of the last kept
        {1, 2, y, 1},  {4, 2, y, 1},       // again, twice on a line
        {2, 0, cd, 2},                     // an insertion: nothing old, "cd" kept
        {1, 2, cd, 2}, {3, 2, dc, 2},      // ab kept, then repeated; cd repeated, dc kept
        {1, 1, e, 1},  {2, 1, nullptr, 0}, // a wide unit replaced, then repeated and deleted
        {1, 2, cd, 2}, {3, 2, cd, 2},      // the same new units for other old ones
    };
    const std::vector<TxLineMarkers> lines{{1, 0, 1}, {2, 1, 1}, {3, 2, 2}, {4, 4, 1}, {5, 5, 2}, {6, 7, 2}, {7, 9, 2}};
    doc->ReplaceOnLines(lines, markers);
    const QStringList after{"XY-x", "Y-y", "Y-Y", "qcd", "cddc", "\u00e9", "cdcd"};
    EXPECT_EQ(DocLines(doc), after);
    Ref<TxMarkupSpansSnapshot> spans;
    // Searches from the newest entry down and stops at the first of the wanted kind. Group
    // boundaries come back as null and entries of other kinds do not convert, so both are passed
    // over.
    for (int32_t at = 0; !spans && at < Tape(doc)->getCount(TxEditDirection::edUndo); ++at)
        spans = Tape(doc)->Peek(TxEditDirection::edUndo, at).as<TxMarkupSpansSnapshot>();
    ASSERT_TRUE(spans);
    EXPECT_EQ(Lines(spans->getOldText()), QStringList({"abcd", "cd", "cdcd", "", "abab", "\u00e9\u00e9", "abxy"}));
    EXPECT_EQ(Lines(spans->getNewText()), QStringList({"XY", "Y", "YY", "cd", "cddc", "\u00e9", "cdcd"}));
    for (int round = 0; round < 2; ++round) {
        Tape(doc)->Exec(TxEditDirection::edUndo);
        EXPECT_EQ(DocLines(doc), before) << round;
        Tape(doc)->Exec(TxEditDirection::edRedo);
        EXPECT_EQ(DocLines(doc), after) << round;
    }
}

// A rename across many lines keeps a few bytes a line in its undo entry,
// not records of its pieces, and still puts back every line's text and
// identity exactly, lines far apart and pieces far into a line included.
TEST(MarkupDocument, ARenameAcrossManyLinesKeepsACompactEntryAndUndoesExactly) {
    QStringList before;
    for (int n = 0; n < 3000; ++n)
        before << (n % 1000 == 7 ? QString(300, u' ') + QStringLiteral("<item>x</item>")
                                 : QStringLiteral("  <item n=\"%1\">t</item>").arg(n));
    Ref<TxMarkupDocument> doc = Doc(before.join(u'\n'));
    std::vector<Int64> identities;
    for (int32_t l = 1; l <= 3000; ++l)
        identities.push_back(doc->getTextList()->getItems(l)->UniqueID);
    const char16_t entry[] = u"entry";
    TxArrayOfTextListMarker markers;
    std::vector<TxLineMarkers> lines;
    // Every other line, so that lines are skipped too.
    for (int32_t l = 1; l <= 3000; l += 2) {
        const QString &text = before[l - 1];
        // Turns the index of the bracket, counted from 0, into the column of the name, counted
        // from 1. In "  <item n="0">t</item>" the first bracket has index 2 and the name starts at
        // column 4; the last bracket has index 15, and after the slash the name starts at column
        // 18.
        const int32_t open = int32_t(text.indexOf(u'<')) + 2, close = int32_t(text.lastIndexOf(u'<')) + 3;
        // The line is added before its markers, so the current size of the marker array is the
        // index of its first one. In the other order the entry would point past its own markers.
        lines.push_back({l, int32_t(markers.size()), 2});
        markers.push_back({open, 4, entry, 5});
        markers.push_back({close, 4, entry, 5});
    }
    doc->ReplaceOnLines(lines, markers);
    QStringList after = before;
    for (int32_t l = 1; l <= 3000; l += 2)
        after[l - 1].replace(QStringLiteral("item"), QStringLiteral("entry"));
    ASSERT_EQ(DocLines(doc), after);
    // The identifiers after the rename are noted as well. Undo must give back the first set and
    // redo this one, and lines that were skipped must have the same value in both.
    std::vector<Int64> renamed;
    for (int32_t l = 1; l <= 3000; ++l)
        renamed.push_back(doc->getTextList()->getItems(l)->UniqueID);
    Ref<TxMarkupSpansSnapshot> spans;
    for (int32_t at = 0; !spans && at < Tape(doc)->getCount(TxEditDirection::edUndo); ++at)
        spans = Tape(doc)->Peek(TxEditDirection::edUndo, at).as<TxMarkupSpansSnapshot>();
    ASSERT_TRUE(spans);
    EXPECT_EQ(spans->getLineCount(), 1500u);
    // The limit is 12 bytes a line, 18,000 bytes for the 1,500 changed lines. An entry that stored
    // a full marker for each of the 3,000 pieces would not fit into it.
    EXPECT_LE(spans->getBytes(), 12u * 1500u);
    for (int round = 0; round < 2; ++round) {
        Tape(doc)->Exec(TxEditDirection::edUndo);
        ASSERT_EQ(DocLines(doc), before) << round;
        for (int32_t l = 1; l <= 3000; ++l)
            ASSERT_EQ(doc->getTextList()->getItems(l)->UniqueID, identities[size_t(l - 1)]) << l;
        Tape(doc)->Exec(TxEditDirection::edRedo);
        ASSERT_EQ(DocLines(doc), after) << round;
        for (int32_t l = 1; l <= 3000; ++l)
            ASSERT_EQ(doc->getTextList()->getItems(l)->UniqueID, renamed[size_t(l - 1)]) << l;
    }
}

// The lines' identities, top down.
std::vector<Int64> Identities(const Ref<TxMarkupDocument> &Doc) {
    // Taken as one vector, so that a test can compare the whole document at once, including the
    // number of lines.
    std::vector<Int64> ids;
    for (Int64 l = 1; l <= Doc->getTextList()->getCount(); ++l)
        ids.push_back(Doc->getTextList()->getItems(l)->UniqueID);
    return ids;
}

// The text entries on the undo side of the tape.
int32_t SpansEntries(const Ref<TxMarkupDocument> &Doc) {
    int32_t n = 0;
    // Walks the whole undo side and counts only entries that convert to the wanted kind.
    // Boundaries, selections and block identifiers add nothing.
    for (int32_t at = 0; at < Tape(Doc)->getCount(TxEditDirection::edUndo); ++at)
        n += Tape(Doc)->Peek(TxEditDirection::edUndo, at).as<TxMarkupSpansSnapshot>() ? 1 : 0;
    return n;
}

// A block that renames its lines a stretch at a time, top down, makes one
// entry of them all; a stretch that does not lie below the one before
// makes its own. Either way undo and redo put back every line's text and
// identity. The lines outnumber one replay's stretch, and most are coded
// alike, so a run of them is split between stretches.
TEST(MarkupDocument, StretchesOfOneBlockMakeOneEntryAndUndoExactly) {
    QStringList before;
    for (int n = 0; n < 20000; ++n)
        before << (n % 5000 == 3 ? QStringLiteral("<item><item/></item>") : QStringLiteral("  <item>t</item>"));
    const char16_t entry[] = u"entry";
    // Lines First..Last: every "item" becomes "entry".
    const auto stretch = [&](int32_t First, int32_t Last, std::vector<TxLineMarkers> &Lines,
                             TxArrayOfTextListMarker &Markers) {
        // Both arrays are reused from one stretch to the next. Marker indexes count from 0 for
        // each call of ReplaceOnLines, so the old contents have to go first.
        Lines.clear();
        Markers.clear();
        for (int32_t l = First; l <= Last; ++l) {
            // The text is read from the original lines and not from the document. That is valid
            // because the stretches do not overlap: no line has been changed yet when its turn
            // comes.
            const QString &text = before[l - 1];
            // The count starts at 0 and grows with each find below. In "  <item>t</item>" the name
            // is found at index 3 and 11, which makes columns 4 and 12 and a count of 2.
            Lines.push_back({l, int32_t(Markers.size()), 0});
            for (qsizetype at = text.indexOf(QStringLiteral("item")); at >= 0;
                 at = text.indexOf(QStringLiteral("item"), at + 1)) {
                Markers.push_back({int32_t(at) + 1, 4, entry, 5});
                ++Lines.back().Count;
            }
        }
    };
    QStringList after = before;
    for (QString &line : after)
        line.replace(QStringLiteral("item"), QStringLiteral("entry"));
    for (const bool inOrder : {true, false}) {
        SCOPED_TRACE(inOrder ? "top down" : "a stretch above the one before");
        Ref<TxMarkupDocument> doc = Doc(before.join(u'\n'));
        const std::vector<Int64> identities = Identities(doc);
        std::vector<TxLineMarkers> lines;
        TxArrayOfTextListMarker markers;
        // Both calls of ReplaceOnLines run inside one open block. Without it each would form an
        // undo group of its own, and the single undo below would take back only the second.
        doc->BeginDoBlock(QString());
        const std::vector<std::pair<int32_t, int32_t>> stretches =
            inOrder ? std::vector<std::pair<int32_t, int32_t>>{{1, 7000}, {7001, 20000}}
                    : std::vector<std::pair<int32_t, int32_t>>{{7001, 20000}, {1, 7000}};
        for (const auto &[first, last] : stretches) {
            stretch(first, last, lines, markers);
            doc->ReplaceOnLines(lines, markers);
        }
        doc->EndDoBlock();
        ASSERT_EQ(DocLines(doc), after);
        EXPECT_EQ(SpansEntries(doc), inOrder ? 1 : 2);
        const std::vector<Int64> renamed = Identities(doc);
        for (int round = 0; round < 2; ++round) {
            Tape(doc)->Exec(TxEditDirection::edUndo);
            ASSERT_EQ(DocLines(doc), before) << round;
            ASSERT_EQ(Identities(doc), identities) << round;
            Tape(doc)->Exec(TxEditDirection::edRedo);
            ASSERT_EQ(DocLines(doc), after) << round;
            ASSERT_EQ(Identities(doc), renamed) << round;
        }
    }
}

TEST(MarkupDocument, IndentationChangesAndTheirUndo) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("  a\n b\nc"));
    // One string for each line from the first changed line on: the indentation it has and the one
    // it shall get. The call returns how many lines really changed, here 1, since the other two
    // pairs are equal.
    Ref<IyFastStringList> source = New<CyFastStringList>(), target = New<CyFastStringList>();
    for (const char *s : {"  ", "", ""}) {
        source->InsertAtEnd(QString::fromLatin1(s));
        target->InsertAtEnd(QString());
    }
    EXPECT_EQ(doc->ChangeIndent__2__(1, source, target), 1);
    EXPECT_EQ(DocLines(doc), QStringList({"a", " b", "c"}));
    Tape(doc)->Exec(TxEditDirection::edUndo);
    EXPECT_EQ(DocLines(doc), QStringList({"  a", " b", "c"}));
    doc->DecreaseIndent(1, 3, QStringLiteral("  "));
    EXPECT_EQ(DocLines(doc), QStringList({"a", " b", "c"}));
    doc->IncreaseIndent(2, 3, QStringLiteral("\t"));
    EXPECT_EQ(DocLines(doc), QStringList({"a", "\t b", "\tc"}));
    const Int64 version = doc->getUniqueCurrentID();
    // Adding nothing is no edit: no identifier is used and no undo step is made. The two undos
    // below depend on that, as they have to reach back over the increase and the decrease.
    doc->IncreaseIndent(1, 3, QString());
    EXPECT_EQ(doc->getUniqueCurrentID(), version);
    Tape(doc)->Exec(TxEditDirection::edUndo);
    Tape(doc)->Exec(TxEditDirection::edUndo);
    EXPECT_EQ(DocLines(doc), QStringList({"  a", " b", "c"}));
}

// A list whose records fail to be read once armed: an edit fails half-way.
class TxFailingTextList : public TxTextList {
public:
    PxItem getItems(Int64 Index) override {
        if (Armed && Index >= 2)
            throw CyException(QStringLiteral("broken line record"));
        return TxTextList::getItems(Index);
    }
    bool Armed = false;
};

TEST(MarkupDocument, AnEditThatFailsHalfWayLeavesTextAndUndoAsBefore) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abc\ndef\nghi"));
    // An edit that is made and undone leaves something on the redo side. A new edit normally
    // empties that side, so the test can see whether the failed one did so too early.
    doc->setText(doc->CreateMarkupPoint(1, 1), doc->CreateMarkupPoint(1, 1), QStringLiteral("<"));
    Tape(doc)->Exec(TxEditDirection::edUndo);
    ASSERT_TRUE(Tape(doc)->CanExec(TxEditDirection::edRedo));
    // The selection lies behind the place of the failing edit, where it would be moved if the edit
    // succeeded. It has to stand at (3, 3) afterwards.
    Ref<IxMarkupSelection> selection = doc->CreateMarkupSelection(3, 3, 3, 3);
    const QStringList lines = DocLines(doc);
    std::vector<Int64> ids;
    for (Int64 l = 1; l <= 3; ++l)
        ids.push_back(doc->getTextList()->getItems(l)->UniqueID);
    const Int64 undoCount = Tape(doc)->getCount(TxEditDirection::edUndo);
    const Int64 tapeID = Tape(doc)->getUniqueID();
    const Int64 blockID = doc->getUniqueBlockID();

    Ref<TxFailingTextList> text = New<TxFailingTextList>();
    text->setText(QStringLiteral("1\n2\n3"));
    text->Armed = true;
    // The exception has to reach the caller, and everything noted above must be as before: lines,
    // identifiers, both sides of the tape, its identifier and the block identifier.
    EXPECT_THROW(doc->setTextInterval(doc->CreateMarkupPoint(2, 1), doc->CreateMarkupPoint(2, 2), text), CyException);

    EXPECT_EQ(DocLines(doc), lines);
    for (Int64 l = 1; l <= 3; ++l)
        EXPECT_EQ(doc->getTextList()->getItems(l)->UniqueID, ids[size_t(l - 1)]);
    EXPECT_EQ(Tape(doc)->getCount(TxEditDirection::edUndo), undoCount);
    EXPECT_EQ(Tape(doc)->getUniqueID(), tapeID);
    EXPECT_TRUE(Tape(doc)->CanExec(TxEditDirection::edRedo));
    EXPECT_EQ(doc->getUniqueBlockID(), blockID);
    EXPECT_EQ(CL(selection->getMarkupPoint1()), CL(3, 3));
    // The write lock was released and the document still edits and undoes.
    doc->setText(doc->CreateMarkupPoint(4, 3), doc->CreateMarkupPoint(4, 3), QStringLiteral("!"));
    EXPECT_EQ(DocLines(doc), QStringList({"abc", "def", "ghi!"}));
    Tape(doc)->Exec(TxEditDirection::edUndo);
    EXPECT_EQ(DocLines(doc), lines);
}

// Reads its records normally until FailNow says the document changed, then
// fails: an edit that reads its new text again after changing the lines fails
// there, however often it read before.
class TxTextListFailingLater : public TxTextList {
public:
    PxItem getItems(Int64 Index) override {
        // An empty function never fails, so the list can be filled and read as usual until a test
        // sets the condition. The condition is asked again at each read of a record.
        if (FailNow && FailNow())
            throw CyException(QStringLiteral("broken line record"));
        return TxTextList::getItems(Index);
    }
    std::function<bool()> FailNow;
};

// The long line of the edit tests: long enough to be kept in UTF-16 units
// and changed in place, with a character above 255 in it.
QString LongLineOfText() {
    QString line;
    // Adds whole elements until the line is at least three times as long as the limit for narrow
    // storage. The one argument fills both places of %1, so the elements differ from one another
    // and a piece put back in the wrong place shows.
    for (int i = 0; line.size() < 3 * TyTextUTF16::cNarrowMaxCount; ++i)
        line += QStringLiteral("<e n=\"%1\">t\u2192%1</e>").arg(i);
    return line;
}

TEST(MarkupDocument, EditsInALongLineUndoAndRedoToTheExactText) {
    const QString line = LongLineOfText();
    const Int64 mid = line.size() / 2;
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("first\n") + line + QStringLiteral("\nlast"));
    struct Step {
        int32_t C1, L1, C2, L2;
        const char16_t *Inserted;
    } steps[] = {
        {int32_t(mid), 2, int32_t(mid), 2, u"x"},               // a key in the middle
        {int32_t(mid) + 1, 2, int32_t(mid) + 1, 2, u"\u00E9y"}, // the next keys after it
        {100, 2, 103, 2, u""},                                  // a deletion near the head
        {7, 2, 9, 2, u"ABC"},                                   // a replacement by more
        {int32_t(mid) - 50, 2, int32_t(mid) - 10, 2, u"z"},     // by less
        {1, 2, 1, 2, u"<"},                                     // at the line's head
        {3, 1, 3, 1, u"[\n]"},                                  // a break in another line
        {int32_t(mid), 3, int32_t(mid), 3, u"\n"},              // the long line broken in two
        {4, 3, 1, 4, u"-"},                                     // and joined again elsewhere
        {50, 3, 3, 4, u"\u2192"},                               // a span over the end of the line
    };
    // Entry k holds the text after step k, and entry 0 the text before the first. Undoing step k
    // must therefore give entry k - 1, and redoing it entry k.
    std::vector<QStringList> states{DocLines(doc)};
    for (const Step &s : steps) {
        doc->setText(doc->CreateMarkupPoint(s.C1, s.L1), doc->CreateMarkupPoint(s.C2, s.L2), S(s.Inserted));
        states.push_back(DocLines(doc));
    }
    // What each step did, checked on the text itself for the first.
    QString typed = line;
    // The edit inserted before column mid, which counts from 1, while the string counts from 0.
    // The same place is therefore index mid - 1.
    typed.insert(mid - 1, u'x');
    EXPECT_EQ(states[1][1], typed);
    for (size_t k = states.size() - 1; k > 0; --k) {
        Tape(doc)->Exec(TxEditDirection::edUndo);
        ASSERT_EQ(DocLines(doc), states[k - 1]) << "undo of step " << k;
    }
    // Each step must have made exactly one undo group: after as many undos as steps nothing is
    // left, and the long line counts as unchanged.
    EXPECT_FALSE(Tape(doc)->CanExec(TxEditDirection::edUndo));
    EXPECT_EQ(doc->getIsLineDirty(2), TxLineChangedType::lcNotChanged);
    for (size_t k = 1; k < states.size(); ++k) {
        Tape(doc)->Exec(TxEditDirection::edRedo);
        ASSERT_EQ(DocLines(doc), states[k]) << "redo of step " << k;
    }
}

TEST(MarkupDocument, AnEditInALongLineThatFailsAfterChangingItPutsTheLineBack) {
    const QString line = LongLineOfText();
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("a\n") + line);
    const Int64 id = doc->getTextList()->getItems(2)->UniqueID;
    const Int64 undoCount = Tape(doc)->getCount(TxEditDirection::edUndo);
    // The failure is tied to the state of the document and not to a number of reads. The condition
    // reads the document's own list and not this one, so it does not call itself.
    Ref<TxTextListFailingLater> text = New<TxTextListFailingLater>();
    text->setText(QStringLiteral("inserted"));
    // The first read after the line changed, when the edit records its undo
    // step, fails.
    text->FailNow = [&] { return DocLines(doc) != QStringList({"a", line}); };
    EXPECT_THROW(doc->setTextInterval(doc->CreateMarkupPoint(10, 2), doc->CreateMarkupPoint(20, 2), text), CyException);
    EXPECT_EQ(DocLines(doc), QStringList({"a", line}));
    EXPECT_EQ(doc->getTextList()->getItems(2)->UniqueID, id);
    EXPECT_EQ(Tape(doc)->getCount(TxEditDirection::edUndo), undoCount);
    // A further edit and its undo show that the failure left nothing locked or half open, and that
    // the line's storage can still be changed in place.
    doc->setText(doc->CreateMarkupPoint(2, 2), doc->CreateMarkupPoint(2, 2), QStringLiteral("!"));
    Tape(doc)->Exec(TxEditDirection::edUndo);
    EXPECT_EQ(DocLines(doc), QStringList({"a", line}));
}

// An edit of the whole text that fails once it has replaced every line puts
// each line back with its record: identifier, state and bookmark, the first
// line's included (the edit changes its record before the lines move).
TEST(MarkupDocument, AnEditOfTheWholeTextThatFailsAfterReplacingItPutsBackEveryRecord) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("<a>\n  <b/>\n  <c>\n  </c>\n</a>"));
    const Ref<IxTextItems> items = doc->getTextList()->getTextItems();
    items->setBookmark(1, 3);
    items->setBookmark(4, 5);
    items->getItems(1)->setStacks(7, 9);
    items->getItems(3)->setDeltas(1, 0, 1);
    const QStringList lines = DocLines(doc);
    std::vector<std::pair<Int64, uint32_t>> records;
    for (Int64 l = 1; l <= items->getCount(); ++l)
        records.emplace_back(items->getItems(l)->UniqueID, items->getItems(l)->StateNumber);
    const Int64 undoCount = Tape(doc)->getCount(TxEditDirection::edUndo);
    Ref<TxTextListFailingLater> list = New<TxTextListFailingLater>();
    list->setText(QStringLiteral("[\n  1,\n  2\n]"));
    // The first read after the lines changed, when the edit records its undo
    // step, fails.
    list->FailNow = [&] { return DocLines(doc) != lines; };
    // The new text has four lines and the old one five. Putting the lines back must therefore
    // restore their number as well, which is checked before the records are read one by one.
    EXPECT_THROW(doc->setTextInterval(doc->getBeginOfDocument(), doc->getEndOfDocument(), list), CyException);
    EXPECT_EQ(DocLines(doc), lines);
    ASSERT_EQ(items->getCount(), Int64(records.size()));
    for (Int64 l = 1; l <= items->getCount(); ++l)
        EXPECT_EQ(std::pair(items->getItems(l)->UniqueID, items->getItems(l)->StateNumber), records[size_t(l - 1)])
            << "line " << l;
    EXPECT_EQ(items->getBookmarkCount(3), 1);
    EXPECT_EQ(items->getBookmarkCount(5), 1);
    EXPECT_EQ(Tape(doc)->getCount(TxEditDirection::edUndo), undoCount);
}

// Line breaks, deletions over lines, pastes, indentation and replacements
// in a long line: the text and its undo are exact, and where a part of the
// line keeps the line's block, its text was not copied.
TEST(MarkupDocument, EditsOverLinesOfALongLineKeepItsTextInPlaceAndUndoExactly) {
    const QString line = LongLineOfText();
    const int32_t n = int32_t(line.size()), mid = n / 2;
    struct Step {
        const char *Name;
        // The edit receives the document as a parameter, since each step works on a fresh one. The
        // lengths n and mid are captured by reference and stay valid as long as the test runs.
        std::function<void(const Ref<TxMarkupDocument> &)> Edit;
        // The line whose text keeps the long line's block, 0 for none known.
        Int64 Keeper;
    } steps[] = {
        {"Enter at the end",
         [&](const Ref<TxMarkupDocument> &D) {
             // Column n + 1 is the tail of the long line, so the part that moves to the new line
             // is empty.
             D->setText(D->CreateMarkupPoint(n + 1, 2), D->CreateMarkupPoint(n + 1, 2), QStringLiteral("\r\n"));
         },
         2},
        {"Enter in the middle",
         [&](const Ref<TxMarkupDocument> &D) {
             D->setText(D->CreateMarkupPoint(mid, 2), D->CreateMarkupPoint(mid, 2), QStringLiteral("\r\n"));
         },
         2},
        {"Enter near the end",
         [&](const Ref<TxMarkupDocument> &D) {
             D->setText(D->CreateMarkupPoint(n - 3, 2), D->CreateMarkupPoint(n - 3, 2), QStringLiteral("\r\n"));
         },
         2},
        {"a paste of lines in the middle",
         [&](const Ref<TxMarkupDocument> &D) {
             D->setText(D->CreateMarkupPoint(mid, 2), D->CreateMarkupPoint(mid, 2),
                        QStringLiteral("<a>\n  <b/>\n</a>"));
         },
         0},
        {"a selection from the middle into the next line deleted",
         [&](const Ref<TxMarkupDocument> &D) {
             // The selection reaches from the middle of the long line to column 2 of "last". What
             // remains of both is joined into one line, so the document has one line less.
             D->setText(D->CreateMarkupPoint(mid, 2), D->CreateMarkupPoint(2, 3), QString());
         },
         0},
        {"the line joined to the one before",
         [&](const Ref<TxMarkupDocument> &D) {
             D->setText(D->CreateMarkupPoint(6, 1), D->CreateMarkupPoint(1, 2), QString());
         },
         0},
        {"the line's indentation taken away",
         [&](const Ref<TxMarkupDocument> &D) { D->DecreaseIndent(2, 2, QStringLiteral("<e")); }, 2},
        {"the line indented", [&](const Ref<TxMarkupDocument> &D) { D->IncreaseIndent(1, 3, QStringLiteral("\t")); },
         0},
        {"pieces replaced on the line",
         [&](const Ref<TxMarkupDocument> &D) {
             const char16_t ab[] = u"AB", cd[] = u"CD";
             D->ReplaceOnLine(2, {TxTextListMarker{mid, 2, ab, 2}, TxTextListMarker{n - 10, 2, cd, 2}});
         },
         2},
    };
    for (const Step &step : steps) {
        Ref<TxMarkupDocument> doc = Doc(QStringLiteral("first\n") + line + QStringLiteral("\nlast"));
        // The address of the storage is noted as a mark. If a line has the same address after the
        // edit, its text was kept where it was and not copied.
        const void *block = doc->getTextList()->getItems(2)->TextUTF16.getBlock();
        const QStringList before = DocLines(doc);
        step.Edit(doc);
        const QStringList after = DocLines(doc);
        EXPECT_NE(after, before) << step.Name;
        // The address proves something only where shrinking a block leaves it in place. Elsewhere
        // it may change through the allocator alone, so the comparison is left out there, while
        // the texts are still checked.
        if (step.Keeper > 0 && cReallocShrinksInPlace) {
            EXPECT_EQ(doc->getTextList()->getItems(step.Keeper)->TextUTF16.getBlock(), block) << step.Name;
        }
        Tape(doc)->Exec(TxEditDirection::edUndo);
        EXPECT_EQ(DocLines(doc), before) << step.Name;
        Tape(doc)->Exec(TxEditDirection::edRedo);
        EXPECT_EQ(DocLines(doc), after) << step.Name;
    }
    // What the edits wrote, on the text itself.
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("first\n") + line + QStringLiteral("\nlast"));
    doc->setText(doc->CreateMarkupPoint(mid, 2), doc->CreateMarkupPoint(mid, 2), QStringLiteral("<a>\n  <b/>\n</a>"));
    EXPECT_EQ(DocLines(doc),
              QStringList({"first", line.first(mid - 1) + "<a>", "  <b/>", "</a>" + line.sliced(mid - 1), "last"}));
    doc->setText(doc->CreateMarkupPoint(mid, 2), doc->CreateMarkupPoint(2, 4), QString());
    EXPECT_EQ(DocLines(doc), QStringList({"first", line.first(mid - 1) + "/a>" + line.sliced(mid - 1), "last"}));
}

// An edit over lines that fails once it has replaced them puts the text, the
// line identifiers and the undo tape back; so does an indentation change.
TEST(MarkupDocument, AnEditOverLinesOfALongLineThatFailsAfterReplacingThemPutsThemBack) {
    const QString line = LongLineOfText();
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("a\n") + line + QStringLiteral("\nz"));
    const QStringList lines = DocLines(doc);
    std::vector<Int64> ids;
    for (Int64 l = 1; l <= 3; ++l)
        ids.push_back(doc->getTextList()->getItems(l)->UniqueID);
    const Int64 undoCount = Tape(doc)->getCount(TxEditDirection::edUndo);
    // Captures the text, the identifiers and the tape count by reference. They are noted once,
    // before the first failure, so each later call also shows that no earlier failure left
    // something behind.
    const auto expectAsBefore = [&](const char *Name) {
        EXPECT_EQ(DocLines(doc), lines) << Name;
        for (Int64 l = 1; l <= 3; ++l)
            EXPECT_EQ(doc->getTextList()->getItems(l)->UniqueID, ids[size_t(l - 1)]) << Name;
        EXPECT_EQ(Tape(doc)->getCount(TxEditDirection::edUndo), undoCount) << Name;
    };
    for (const auto &[from, to, text] : {std::tuple{500, 2, QStringLiteral("x\ny\nz")}, std::tuple{500, 2, QString()},
                                         std::tuple{5, 3, QStringLiteral("1\n2")}}) {
        Ref<TxTextListFailingLater> list = New<TxTextListFailingLater>();
        list->setText(text);
        // The first read after the lines changed, when the edit records its
        // undo step, fails.
        list->FailNow = [&] { return DocLines(doc) != lines; };
        EXPECT_THROW(doc->setTextInterval(doc->CreateMarkupPoint(from, 2), doc->CreateMarkupPoint(1, to), list),
                     CyException);
        expectAsBefore(qPrintable(text));
    }
    // An indentation list that fails while the lines change: those changed
    // before go back.
    class TyFailingStrings : public CyFastStringList {
    public:
        QString getValues(int32_t Index) override {
            // A negative value switches the failure off. Otherwise it is the number of reads that
            // still succeed: set to 5, five calls count it down to 0 and the sixth throws. That
            // call leaves it at -1, so reads during the clean-up succeed.
            if (Reads >= 0 && Reads-- == 0)
                throw CyException(QStringLiteral("broken list"));
            return CyFastStringList::getValues(Index);
        }
        int Reads = -1;
    };
    Ref<TyFailingStrings> source = New<TyFailingStrings>(), target = New<TyFailingStrings>();
    for (const char *s : {"", "<e", ""}) {
        source->InsertAtEnd(QString::fromLatin1(s));
        target->InsertAtEnd(QStringLiteral("  "));
    }
    // Three reads to note the heads, two to change lines 1 and 2.
    target->Reads = 5;
    EXPECT_THROW(doc->ChangeIndent__2__(1, source, target), CyException);
    expectAsBefore("indentation");
}

// ---------------------------------------------------------------------------
// Undo and redo

TEST(MarkupDocument, OneEditIsAGroupOfSevenEntries) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abcd"));
    Ref<IxMarkupSelection> selection = doc->CreateMarkupSelection(3, 1, 3, 1);
    const Ref<TxMarkupSnapshots> tape = Tape(doc);
    // The identifier moves by one for each entry on the tape, boundaries included, which is why
    // one edit raises it by 7. Undo takes it back, so it names a position on the tape and is no
    // running number.
    const Int64 before = tape->getUniqueID();
    selection->setText(QStringLiteral("x"));
    EXPECT_EQ(tape->getCount(TxEditDirection::edUndo), 7);
    EXPECT_EQ(tape->getUniqueID(), before + 7);
    // Newest first: boundary, block ID, selection, document, selection, block ID, boundary.
    EXPECT_FALSE(tape->Peek(TxEditDirection::edUndo, 0));
    EXPECT_TRUE(tape->Peek(TxEditDirection::edUndo, 1).supports<IxMarkupBlockIDSnapshot>());
    EXPECT_TRUE(tape->Peek(TxEditDirection::edUndo, 2).supports<IxMarkupSelectionSnapshot>());
    EXPECT_TRUE(tape->Peek(TxEditDirection::edUndo, 3).supports<IxMarkupDocumentSnapshot>());
    EXPECT_TRUE(tape->Peek(TxEditDirection::edUndo, 4).supports<IxMarkupSelectionSnapshot>());
    EXPECT_TRUE(tape->Peek(TxEditDirection::edUndo, 5).supports<IxMarkupBlockIDSnapshot>());
    EXPECT_FALSE(tape->Peek(TxEditDirection::edUndo, 6));
    // Asking past the last entry gives null, just as a boundary does. Whoever walks the tape needs
    // the count to know where it ends.
    EXPECT_FALSE(tape->Peek(TxEditDirection::edUndo, 7));
    EXPECT_EQ(CL(selection->getMarkupPoint1()), CL(4, 1));
    selection->Undo(false);
    EXPECT_EQ(tape->getCount(TxEditDirection::edUndo), 0);
    EXPECT_EQ(tape->getCount(TxEditDirection::edRedo), 7);
    EXPECT_EQ(tape->getUniqueID(), 0);
    // The selection entry made before the edit puts the caret back to column 3, and the one made
    // after it brings the caret to column 4 on redo. This is why there are two around the
    // document's entry.
    EXPECT_EQ(CL(selection->getMarkupPoint1()), CL(3, 1));
    selection->Redo(false);
    EXPECT_EQ(DocLines(doc), QStringList({"abxcd"}));
    EXPECT_EQ(tape->getUniqueID(), before + 7);
    EXPECT_EQ(CL(selection->getMarkupPoint1()), CL(4, 1));
    // A new edit after an undo empties the redo side.
    selection->Undo(false);
    // The redo side held the insertion of x, which no longer fits once y has been typed in its
    // place.
    selection->setText(QStringLiteral("y"));
    EXPECT_FALSE(selection->CanRedo());
}

TEST(MarkupDocument, NamedBlocksOnOneLineUndoTogetherUpToALineBreak) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral(""));
    Ref<IxMarkupSelection> selection = doc->CreateMarkupSelection();
    // Types one text as a block of its own, always under the same name. The shared name lets
    // Undo(true) take several such blocks together, while the tape still keeps each of them as a
    // separate group.
    auto type = [&](const QString &Text) {
        doc->BeginDoBlock(QStringLiteral("Typing"));
        selection->setText(Text);
        doc->EndDoBlock();
    };
    type(QStringLiteral("a"));
    type(QStringLiteral("b"));
    type(QStringLiteral("\n"));
    type(QStringLiteral("c"));
    type(QStringLiteral("d"));
    type(QStringLiteral("e"));
    ASSERT_EQ(DocLines(doc), QStringList({"ab", "cde"}));
    EXPECT_TRUE(selection->UndoIsBlock());
    selection->Undo(true);
    EXPECT_EQ(DocLines(doc), QStringList({"ab", ""}));
    selection->Undo(true);
    EXPECT_EQ(DocLines(doc), QStringList({"ab"}));
    selection->Undo(true);
    EXPECT_EQ(DocLines(doc), QStringList({""}));
    selection->Redo(true);
    EXPECT_EQ(DocLines(doc), QStringList({"ab"}));
    // Step by step the same blocks take one call each.
    selection->Redo(false);
    // With false, one call redoes one block even though its neighbours have the same name. The
    // call before has brought back the line break, and this one brings back c alone.
    selection->Redo(false);
    EXPECT_EQ(DocLines(doc), QStringList({"ab", "c"}));
}

TEST(MarkupDocument, ADoBlockWithTwoEditsIsOneGroup) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abc"));
    Ref<IxMarkupSelection> selection = doc->CreateMarkupSelection();
    const Ref<TxMarkupSnapshots> tape = Tape(doc);
    doc->BeginDoBlock(QStringLiteral("Two"));
    // A second begin while a block is open does not open another one inside it; it gives the open
    // block a new name. One EndDoBlock is therefore enough to close it, as the check on the block
    // below shows.
    doc->BeginDoBlock(QStringLiteral("Renamed"));
    EXPECT_EQ(tape->getBlockName(), QStringLiteral("Renamed"));
    doc->setText(doc->CreateMarkupPoint(1, 1), doc->CreateMarkupPoint(1, 1), QStringLiteral("1"));
    // Column 5 is the tail of "1abc", the text after the first insertion. Positions inside a block
    // refer to the text as it stands, not as it was when the block began.
    doc->setText(doc->CreateMarkupPoint(5, 1), doc->CreateMarkupPoint(5, 1), QStringLiteral("2"));
    EXPECT_EQ(doc->getIsLineDirty(1), TxLineChangedType::lcChangedAndNotSavedAndCurrentBlock);
    doc->EndDoBlock();
    EXPECT_FALSE(tape->getBlock());
    // boundary, boundary, block ID, selection, two documents, selection, block ID, boundary, boundary.
    EXPECT_EQ(tape->getCount(TxEditDirection::edUndo), 10);
    EXPECT_FALSE(tape->Peek(TxEditDirection::edUndo, 1));
    // The two boundaries in a row at each end, the block's and the edit's, do not make two groups:
    // one undo takes back both edits and leaves nothing to undo.
    tape->Exec(TxEditDirection::edUndo);
    EXPECT_EQ(DocLines(doc), QStringList({"abc"}));
    EXPECT_FALSE(tape->CanExec(TxEditDirection::edUndo));
    tape->Exec(TxEditDirection::edRedo);
    EXPECT_EQ(DocLines(doc), QStringList({"1abc2"}));
}

TEST(MarkupDocument, FiletypeRecordsComeFromTheInstalledFactory) {
    // A record class of a higher layer, made only through the factory.
    class CyOtherRecord : public CyObject, public virtual IyMarkupDocumentFiletype {
    public:
        // The record keeps just the URL and answers the other questions with fixed values. Its
        // answer that the URL is not real differs from what the load below passes, so it cannot be
        // taken for a record of the plain factory.
        explicit CyOtherRecord(const Ref<IyURL> &URL) : _URL(URL) {}
        Ref<IyURL> getURL() override { return _URL; }
        bool getURLIsReal() override { return false; }
        bool getBOM() override { return false; }
        Ref<IyEncoding> getEncoding() override { return UTF8Encoding(); }
        bool getEncodingFixed() override { return false; }
        Ref<IyURL> _URL;
    };
    class CyOtherFactory : public CyObject, public virtual IyMarkupDocumentFiletypeFactory {
    public:
        Ref<IyMarkupDocumentFiletype> Renew(const Ref<IyMarkupDocumentFiletype> &, const Ref<IyURL> &URL, bool, bool,
                                            const Ref<IyEncoding> &, bool) override {
            ++Renewed;
            return New<CyOtherRecord>(URL);
        }
        Ref<IyMarkupDocumentFiletype> Binary(const Ref<IyURL> &URL) override { return New<CyOtherRecord>(URL); }
        // Counts how often a text load asks for a record. One load has to ask once; the binary way
        // is not counted, as this test does not load binary data.
        int Renewed = 0;
    };
    const Ref<CyOtherFactory> factory = New<CyOtherFactory>();
    SetMarkupDocumentFiletypeFactory(factory);
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///tmp/h.xml"));
    // The factory holds for the whole process. The results are therefore gathered in variables
    // first and checked after the plain factory is back, so that no failed check can leave this
    // factory installed for other tests.
    const bool loaded = doc->LoadText__PARALLEL__(url, true, QStringLiteral("a"));
    const bool other = doc->getFiletype().supports<CyOtherRecord>();
    const Ref<IyURL> read = doc->getFiletype() ? doc->getFiletype()->getURL() : nullptr;
    // Null restores the plain factory.
    SetMarkupDocumentFiletypeFactory(nullptr);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(factory->Renewed, 1);
    EXPECT_TRUE(other);
    EXPECT_EQ(read.get(), url.get());
    Ref<TxMarkupDocument> plain = New<TxMarkupDocument>();
    // The same load with the plain factory gives a record of another class, which keeps the flag
    // it was passed. This shows that the reset took effect.
    ASSERT_TRUE(plain->LoadText__PARALLEL__(url, true, QStringLiteral("b")));
    EXPECT_FALSE(plain->getFiletype().supports<CyOtherRecord>());
    EXPECT_TRUE(plain->getFiletype()->getURLIsReal());
}

// ---------------------------------------------------------------------------
// Loads made ahead: the start of a big file, then the whole of it

namespace {

// Counts the repairs it is told of; Yes or No to the question.
class TyRepairsAnswer : public CyObject, public virtual IyUTF8ToCharErrorHandler {
public:
    explicit TyRepairsAnswer(bool Yes) : _Yes(Yes) {}
    void Ask() override {}
    // Setting Quit to false lets the conversion go on after a faulty place. The decision falls
    // later, in Ready, once the number of repairs is known.
    void Error(bool &Quit) override { Quit = false; }
    // The count is stored before the exception, so it can be read after a refusal too. Throwing is
    // the way to say No: the load then fails with this message. A value of -1 in Told means that
    // nothing was asked.
    void Ready(Int64 RepairCount) override {
        Told = RepairCount;
        if (!_Yes)
            throw QuintleException(QStringLiteral("declined"));
    }
    bool getMustRepair() override { return true; }
    Int64 Told = -1;

private:
    const bool _Yes;
};

std::shared_ptr<TyPreparedURLLoad> Prepared(const QString &Path, const QString &Text, bool Head, Int64 FirstID) {
    auto load = std::make_shared<TyPreparedURLLoad>();
    load->URL = FileURL(Path);
    // The list numbers its lines from FirstID, so they already have their identifiers before the
    // document sees them. LastUniqueID is the last of these: two lines from 1 on end at 2, hence
    // the minus one.
    Ref<TxTextList> list = CountingList(FirstID);
    // The newline found in the text is not used. The prepared load gets a line feed by hand, which
    // also serves the texts that contain no break.
    QString nl;
    list->LoadFromText__PARALLEL__(Text, nl);
    load->TextList = Ref<IxTextList>(list);
    load->Encoding = UTF8Encoding();
    load->NL = QStringLiteral("\n");
    load->LastUniqueID = FirstID + list->getCount() - 1;
    load->Head = Head;
    return load;
}

} // namespace

TEST(MarkupDocument, TheStartOfAFileIsReadOnlyAndUnsavableUntilTheWholeTakesItsPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.xml"));
    WriteFile(path, "<a>\n<b/>\n<c/>\n</a>\n");
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    const Int64 before = doc->getUniqueCurrentID();
    // The load is handed over first and taken up by the next LoadURL for the same file. The
    // numbers begin right after the document's current identifier, so they clash with none it has
    // handed out.
    doc->setPreparedURLLoad(Prepared(path, QStringLiteral("<a>\n<b/>"), true, before + 1));
    QString error;
    ASSERT_TRUE(doc->LoadURL__PARALLEL__(FileURL(path), nullptr).getLoaded());
    // The file on disk has four elements and a last break, while the document shows two lines. The
    // text came from the prepared load, and the file was not read for it.
    EXPECT_EQ(DocLines(doc), QStringList({"<a>", "<b/>"}));
    EXPECT_TRUE(doc->getIsLoading());
    EXPECT_TRUE(doc->getIsReadOnly());
    EXPECT_FALSE(doc->getIsDirty());
    // A save would cut the file short.
    EXPECT_FALSE(doc->SaveAs(FileURL(path), false, UTF8Encoding(), QStringLiteral("\n"), error));
    EXPECT_TRUE(error.contains(QStringLiteral("The document is still loading."))) << error.toStdString();
    EXPECT_EQ(ReadFile(path), QByteArray("<a>\n<b/>\n<c/>\n</a>\n"));

    // The whole text: its identifiers go on from the start's, and the
    // question about its repairs is asked now.
    const Int64 afterHead = doc->getUniqueCurrentID();
    // The whole text contains the start again, but its lines get new numbers that follow those of
    // the start. The text ends with a break and so has five lines, which the check on the current
    // identifier counts on.
    auto whole = Prepared(path, QStringLiteral("<a>\n<b/>\n<c/>\n</a>\n"), false, afterHead + 1);
    whole->RepairCount = 2;
    const Ref<TyRepairsAnswer> yes = New<TyRepairsAnswer>(true);
    doc->setPreparedURLLoad(whole);
    ASSERT_TRUE(doc->LoadURL__PARALLEL__(FileURL(path), Ref<IyUTF8ToCharErrorHandler>(yes)).getLoaded());
    EXPECT_EQ(yes->Told, 2);
    EXPECT_EQ(DocLines(doc), QStringList({"<a>", "<b/>", "<c/>", "</a>", ""}));
    EXPECT_FALSE(doc->getIsLoading());
    EXPECT_FALSE(doc->getIsReadOnly());
    EXPECT_GE(doc->getUniqueCurrentID(), afterHead + 5);
    // A new identifier must lie beyond those that the prepared lines brought along. If the counter
    // had stayed where it was, the next edit would give out a number that a line already has.
    EXPECT_GT(doc->CreateUniqueIDEvent(1), whole->LastUniqueID);
    EXPECT_TRUE(doc->SaveAs(FileURL(path), false, UTF8Encoding(), QStringLiteral("\n"), error)) << error.toStdString();
}

TEST(MarkupDocument, AWholeLoadThatFailedOrWasDeclinedReportsAsALoadOfTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.xml"));
    WriteFile(path, "<a/>\n");
    for (const bool declined : {false, true}) {
        Ref<TxMarkupDocument> doc = Doc(QStringLiteral("kept"));
        // The prepared text is sound in both rounds, and only the added field makes it fail. In
        // one round the handler refuses the single repair; in the other an exception kept from the
        // earlier reading is raised by the load.
        auto load = Prepared(path, QStringLiteral("<a/>"), false, doc->getUniqueCurrentID() + 1);
        if (declined)
            load->RepairCount = 1;
        else
            load->Failure = std::make_exception_ptr(QuintleException(QStringLiteral("the disk went away")));
        doc->setPreparedURLLoad(load);
        const TyLoadOutcome outcome = doc->LoadURL__PARALLEL__(
            FileURL(path), Ref<IyUTF8ToCharErrorHandler>(New<TyRepairsAnswer>(false)));
        EXPECT_EQ(outcome.Result, TyLoadResult::lrFailed);
        const QString &error = outcome.Message;
        // The message has the same form as for a file that cannot be opened directly, with the
        // cause added. The caller need not know that the reading was done ahead.
        EXPECT_TRUE(error.contains(QStringLiteral("\r\n\r\nCannot open the file."))) << error.toStdString();
        EXPECT_TRUE(error.contains(declined ? QStringLiteral("declined") : QStringLiteral("the disk went away")))
            << error.toStdString();
        EXPECT_EQ(DocLines(doc), QStringList({"kept"}));
    }
    // A load made ahead for another file is not taken.
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    // The prepared load names another path than the one that is loaded next. The document has to
    // read the file itself, which shows in its text: "<a/>" and the empty line after the break,
    // and not "other".
    doc->setPreparedURLLoad(Prepared(dir.filePath(QStringLiteral("other.xml")), QStringLiteral("other"), false, 1));
    ASSERT_TRUE(doc->LoadURL__PARALLEL__(FileURL(path), nullptr).getLoaded());
    EXPECT_EQ(DocLines(doc), QStringList({"<a/>", ""}));
}
