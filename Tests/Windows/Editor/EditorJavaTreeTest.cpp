// The editor's snapshots give Saxon-HE trees once the Java host's opener is
// installed (as the module list does).
#include "IO/Encoding_y.h"
#include "IO/URL_y.h"
#include "Support/TestPaths.h"
#include "Text/MarkupDocument_xT.h"
#include "Windows/Editor/EditorInMemory_y.h"
#include "Windows/Editor/EditorRewindableInputStream_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/JavaXOMInputTree_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/Java_y.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <unistd.h>

namespace {

// One JVM per process, kept to its end.
void StartJava() {
    // Lives as long as the process, so later calls return without starting the JVM again.
    static bool started = false;
    if (started)
        return;
    started = true;
    TyJavaStartup startup;
    startup.AppPathHome = TestBinPath();
    startup.AppPathJavaLib = TestBinPath("/JavaLib/");
    // Prints the reason and ends the process at once with code 3; _exit runs no exit handlers or
    // static destructors. The second string is ignored.
    startup.Terminate = [](const QString &Reason, const QString &) {
        std::fprintf(stderr, "FATAL REPORT: %s\n", Reason.toLocal8Bit().constData());
        ::_exit(3);
    };
    // The paths and the handler must be in place before the host is initialized.
    SetJavaStartup(startup);
    InitializeJavaProcessorHost();
}

// Gives the text of the first result item, or an empty string if the processor returns no list.
// The error object is not examined, so a failed expression shows up as a mismatch in the caller's
// comparison.
QString Evaluate(const Ref<IyObject> &Tree, const QString &Expression) {
    Ref<IyXMLErr> err;
    const Ref<IXMLDOMXPathList> list = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"))
                                           ->EvaluateFromXOMInputTree(Expression, Tree.as<IyXOMInputTree>(), nullptr,
                                                                      err);
    return list ? list->getItemText(0) : QString();
}

} // namespace

TEST(EditorJavaTreeTest, SnapshotsGiveSaxonTreesOfTheCurrentText) {
    StartJava();
    // Replaces the global opener, so that the cache builds its trees through Saxon from here on.
    SetXOMInputTreeOpener(&OpenSaxonHE12XOMInputTree);
    const Ref<TxMarkupDocument> document = New<TxMarkupDocument>();
    ASSERT_TRUE(document->LoadText__PARALLEL__(nullptr, false, QStringLiteral("<a>\n<b/><b/>\n</a>")));
    const Ref<IyFiletype> filetype = New<CyFiletype>(
        New<CyURL>(QStringLiteral("file:///tmp/a.xml")), true, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
        TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3, nullptr);
    document->setFiletype(filetype);
    TyEditorTextSource source;
    source.MarkupDocument = document;
    source.Lock = document->getLock();
    TyEditorInMemoryCache cache;

    const Ref<IyObject> tree = cache.CreateXOMInputTree(source);
    // An assertion that ends the test, because the following lines use the tree without checking
    // it again.
    ASSERT_TRUE(tree.as<IyJavaXOMInputTree>());
    EXPECT_EQ(tree.as<IyXOMInputTree>()->getFiletype().get(), filetype.get());
    // The text holds two b elements, and count() comes back as the string "2".
    EXPECT_EQ(Evaluate(tree, QStringLiteral("count(//b)")), QStringLiteral("2"));

    // A background reader attached to the JVM gets the same tree.
    const Ref<IyObject> background = std::async(std::launch::async, [&] {
                                         // A native thread must be attached to the JVM before it
                                         // calls into Java. The object lives until the lambda
                                         // returns, so it covers the whole tree request.
                                         TyJavaThreadAttachment attached;
                                         return cache.CreateXOMInputTree(source);
                                     }).get();
    // The text has not changed since the first request, so the cache returns the same object
    // rather than an equal tree.
    EXPECT_EQ(background.get(), tree.get());

    // A text that does not parse gives none.
    document->setText(document->CreateMarkupPoint(1, 1), document->CreateMarkupPoint(1, 1), QStringLiteral("<"));
    // The inserted character makes the text start with "<<a>", which is not well-formed. The tree
    // of the earlier version must not be returned in its place.
    EXPECT_FALSE(cache.CreateXOMInputTree(source));
    // The opener is global, so it is removed for tests that run later in the same process.
    SetXOMInputTreeOpener(nullptr);
}
