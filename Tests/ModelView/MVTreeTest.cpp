// The model-view tree: propagation order and Reset flags, blocks, locks,
// suspended synchronisation, the wrappers' notices and components that go.
#include "ModelViewSupport.h"

#include "ModelView/ModelA_y.h"
#include "ModelView/ModelT_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <stdexcept>

namespace {

using mvtest::Journal;
using mvtest::JournalText;
using mvtest::TyDocumentModel;
using mvtest::TyRecordingModel;

// The second server's name, "two", is what the path server[2]/name finds; many of the checks below
// rest on that text.
const char *const cServers = "<servers a='1'><server><name>one</name></server><server><name>two</name></server>"
                             "</servers>";

// A line of three models: D holds the document, M is bound to D, and M2 is bound to M.
struct TyChain {
    TyDocumentModel D{QString::fromLatin1(cServers)};
    TyRecordingModel M, M2;
    TyChain() {
        D.setObjectName(QStringLiteral("D"));
        M.setObjectName(QStringLiteral("M"));
        M2.setObjectName(QStringLiteral("M2"));
        M.setModel(&D);
        M2.setModel(&M);
        // The path is relative to the node of M, the servers element, because M keeps its default
        // path.
        M2.setXPath(QStringLiteral("server[2]/name"));
        // Setting up the chain may write to the journal, so it is emptied and each test reads only
        // what it caused itself.
        Journal().clear();
    }
};

TEST(MVTree, PropagationRunsFromTheRootDownWithItsResetFlag) {
    TyChain chain;
    // Raised at the lowest model, the event climbs to the root and runs down from there. In the
    // journal "-" stands for Reset false and "+" for Reset true.
    chain.M2.GetAsMV()->DataChangeEvent();
    EXPECT_EQ(JournalText(), "D- M- M2-");
    Journal().clear();
    // A change of the current node concerns only the models below: M raises it and is not updated
    // itself.
    chain.M.GetAsMV()->CurrentChangeEvent();
    EXPECT_EQ(JournalText(), "M2+");
    Journal().clear();
    // Binding to the same model changes nothing; unbinding updates the subtree.
    chain.M2.setModel(&chain.M);
    EXPECT_EQ(JournalText(), "");
    // The detached model is updated with Reset true, loses its data and is no longer counted among
    // the targets of M.
    chain.M2.setModel(nullptr);
    EXPECT_EQ(JournalText(), "M2+");
    EXPECT_FALSE(chain.M2.getXMLData());
    EXPECT_EQ(chain.M.GetAsMV()->getTargetCount(), 0);
}

TEST(MVTree, TargetsAreASetAndTheXPathDefaultsToItself) {
    TyChain chain;
    const Ref<IyMV> root = chain.D.GetAsMV();
    // M is already a target of D, and M2 is a target of M, not of D. So the Insert adds no
    // duplicate, the Remove takes nothing away, and the count stays 1.
    root->Insert(chain.M.GetAsMV());
    root->Remove(chain.M2.GetAsMV());
    EXPECT_EQ(root->getTargetCount(), 1);
    root->Update(false);
    EXPECT_EQ(JournalText(), "D- M- M2-");
    // An empty path is stored as ".", the source's own node, so M keeps the servers element and
    // the relative path of M2 still finds "two".
    chain.M.setXPath(QString());
    EXPECT_EQ(chain.M.getXPath(), u".");
    EXPECT_EQ(chain.M.getXMLData()->getBaseName(), u"servers");
    EXPECT_EQ(chain.M2.getXMLData()->getText(), u"two");
}

TEST(MVTree, WritesThroughWrappersSynchroniseTheTree) {
    TyChain chain;
    const Ref<IyMV> node = chain.M2.GetAsMV();
    node->getAsAtom()->setValue(node->getAsAtom()->getValue()); // the same text still notifies
    EXPECT_EQ(JournalText(), "D- M- M2-");
    Journal().clear();
    const Ref<IyMV> servers = chain.M.GetAsMV();
    // Unlike the atom above, a property set to the value it already has stays silent; the next
    // write, from "two" to "2", notifies the whole tree.
    servers->getAsObject(QStringLiteral("server[2]"))->setProperties(QStringLiteral("name"), QStringLiteral("two"));
    EXPECT_EQ(JournalText(), "");
    servers->getAsObject(QStringLiteral("server[2]"))->setProperties(QStringLiteral("name"), QStringLiteral("2"));
    EXPECT_EQ(JournalText(), "D- M- M2-");
    Journal().clear();
    chain.M.GetAsMV()->getAsList()->InsertAtEnd({QStringLiteral("three")});
    EXPECT_EQ(JournalText(), "D- M- M2-");
    // The path matches no node, so asking for a property through it throws instead of giving an
    // empty text.
    EXPECT_THROW(node->getAsObject(QStringLiteral("nothing"))->getProperties(QStringLiteral("name")),
                 CyNilObjectException);
}

TEST(MVTree, CancelRestoresChildrenAndTheNodesOwnAttributes) {
    TyChain chain;
    const Ref<IyMV> node = chain.M.GetAsMV();
    // The reference is kept to show later that a restore refills this very node. Code that holds
    // the node would otherwise look at a detached one.
    const Ref<IyDOMElement> servers = chain.M.getXMLData().as<IyDOMElement>();
    const QString before = servers->getXML();
    node->StartBlock();
    // The edits cover each kind a restore must undo: a text below the node, a removed child, a
    // changed attribute and an added one.
    chain.M2.GetAsMV()->getAsAtom()->setValue(QStringLiteral("changed"));
    servers->removeChild(servers->getFirstChild());
    servers->setAttribute(QStringLiteral("a"), QStringLiteral("2"));
    servers->setAttribute(QStringLiteral("b"), QStringLiteral("new"));
    // The edit through the atom has already notified the tree; clearing here leaves only what
    // EndBlock causes.
    Journal().clear();
    node->EndBlock(true);
    EXPECT_EQ(chain.M.getXMLData().get(), servers.get()); // the same node, its old contents
    EXPECT_EQ(servers->getXML(), before);
    EXPECT_EQ(JournalText(), "D- M- M2-");

    // Without Restore the edits stay and nothing synchronises; a second
    // StartBlock replaces the snapshot.
    node->StartBlock();
    servers->setAttribute(QStringLiteral("a"), QStringLiteral("3"));
    Journal().clear();
    node->EndBlock(false);
    EXPECT_EQ(servers->getAttribute(QStringLiteral("a")), u"3");
    EXPECT_EQ(JournalText(), "");
    node->StartBlock();
    servers->setAttribute(QStringLiteral("a"), QStringLiteral("4"));
    node->StartBlock();
    servers->setAttribute(QStringLiteral("a"), QStringLiteral("5"));
    node->EndBlock(true);
    // Traced: "a" is 3, becomes 4, the second StartBlock takes its snapshot at 4, then "a" becomes
    // 5. The restore gives 4, not the 3 of the first snapshot.
    EXPECT_EQ(servers->getAttribute(QStringLiteral("a")), u"4");
}

// The snapshot is a copy out of its document and declares the namespace it
// inherited: restoring must not add that declaration to the document.
TEST(MVTree, CancelAddsNoNamespaceDeclarationToTheDocument) {
    // The list element declares no namespace of its own: both the default one and p come from
    // root, and its child needs p.
    TyDocumentModel D(
        QStringLiteral("<root xmlns='urn:x' xmlns:p='urn:p'><list a='1'><p:item>one</p:item></list></root>"));
    D.setXPath(QStringLiteral("*"));
    const Ref<IyDOMDocument> Document = D.getDocument();
    // The text of the whole document is compared, so a declaration added on any element would
    // show.
    const QString Before = Document->getXML();
    D.GetAsMV()->StartBlock();
    D.getXMLData().as<IyDOMElement>()->setAttribute(QStringLiteral("a"), QStringLiteral("2"));
    D.getXMLData()->removeChild(D.getXMLData()->getFirstChild());
    D.GetAsMV()->EndBlock(true);
    EXPECT_EQ(Document->getXML(), Before);
}

TEST(MVTree, DestroyedComponentsLeaveTheTree) {
    TyChain chain;
    auto middle = std::make_unique<TyRecordingModel>();
    middle->setObjectName(QStringLiteral("X"));
    middle->setModel(&chain.D);
    // M2 moves from M to the new model. D then has two targets, M and the new one, which is the
    // count checked below.
    chain.M2.setModel(middle.get());
    // The node and the atom are taken before the destruction, to be used after it.
    const Ref<IyMV> kept = middle->GetAsMV();
    const Ref<IyStringAtom> atom = chain.M2.GetAsMV()->getAsAtom();
    EXPECT_EQ(chain.D.GetAsMV()->getTargetCount(), 2);
    Journal().clear();
    middle.reset();
    EXPECT_EQ(chain.D.GetAsMV()->getTargetCount(), 1);
    EXPECT_EQ(kept->getTargetCount(), 0);
    EXPECT_EQ(chain.M2.getModel(), nullptr);
    EXPECT_FALSE(chain.M2.getXMLData());
    // The orphan synchronises once the destroying code has finished.
    EXPECT_EQ(JournalText(), "");
    // The update of the orphan waits in the event loop, so it appears only once events are
    // processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(JournalText(), "M2+");
    // A node or wrapper handed out before reaches nothing freed.
    Journal().clear();
    kept->DataChangeEvent();
    kept->Update(true);
    EXPECT_EQ(JournalText(), "");
    // The atom belongs to M2, which is still alive but now stands alone: the write notifies M2 and
    // nothing else.
    atom->setValue(QStringLiteral("late"));
    EXPECT_EQ(JournalText(), "M2-");
}

TEST(MVTree, SuspendedSynchronisationRunsOnceAtTheOutermostEnd) {
    TyChain chain;
    chain.M.BeginNoSynchronize();
    chain.M.BeginNoSynchronize();
    // Sent while M is suspended twice. M2 gets its update with Reset false, while that of M is
    // held back.
    chain.M.GetAsMV()->Update(false);
    // Ends only the inner level, so M stays suspended until the second call.
    chain.M.EndNoSynchronize();
    EXPECT_FALSE(chain.M.getSynchronizing());
    chain.M.EndNoSynchronize();
    EXPECT_TRUE(chain.M.getSynchronizing());
    // M catches up once, with Reset true, and M2 is not updated a second time.
    EXPECT_EQ(JournalText(), "M2- M+");
}

TEST(ModelT, LockEditsACopyAndPutsItInPlace) {
    TyChain chain;
    TyModelT dialog;
    dialog.setModel(&chain.D);
    dialog.setXPath(QStringLiteral("server[1]"));
    const Ref<IyDOMNode> original = dialog.getXMLData();
    // The discarding round comes first and leaves "one" in the document, so the second round
    // starts from the same state. In the reverse order the discarding round would find "ed".
    for (const bool ok : {false, true}) {
        dialog.StartLock();
        dialog.GetAsMV()->getAsObject(QStringLiteral("."))->setProperties(QStringLiteral("name"), QStringLiteral("ed"));
        // The edit goes to the copy; the node in the document keeps its text while the lock lasts.
        EXPECT_EQ(original->getText(), u"one");
        EXPECT_TRUE(dialog.EndLock(ok));
        EXPECT_FALSE(dialog.getLocked());
        EXPECT_EQ(dialog.getXMLData()->getText(), ok ? u"ed" : u"one");
    }
}

TEST(ModelT, AFailedPlacementIsShownOnceAndKeepsTheEdit) {
    mvtest::TyShownRecorder shown;
    TyChain chain;
    TyModelT dialog;
    dialog.setModel(&chain.D);
    dialog.setXPath(QStringLiteral("server[1]"));
    dialog.StartLock();
    dialog.GetAsMV()->getAsObject(QStringLiteral("."))->setProperties(QStringLiteral("name"), QStringLiteral("ed"));
    // The node the copy would replace has gone meanwhile.
    const Ref<IyDOMNode> servers = chain.D.getXMLData();
    // Both servers are removed, because after a single removal server[1] would match the one that
    // is left.
    servers->removeChild(servers->getFirstChild());
    servers->removeChild(servers->getFirstChild());
    // A failed placement returns false, shows one message and keeps the lock, with the edited copy
    // still as the data, so the user's input is not lost.
    EXPECT_FALSE(dialog.EndLock(true));
    EXPECT_EQ(mvtest::Shown().size(), 1);
    EXPECT_TRUE(dialog.getLocked());
    EXPECT_EQ(dialog.getXMLData()->getText(), u"ed");
}

TEST(ModelA, BuildsANewDocumentAtEveryUpdate) {
    TyModelA model;
    model.GetAsMV()->Update(true);
    // Without a handler the model still builds a document, with this fixed content.
    EXPECT_EQ(model.getXMLData()->getXML(), u"<root><fake>fake</fake></root>");
    int calls = 0;
    model.setOnCreateXMLData([&](TyModelA *, const Ref<IyDOMElement> &XMLData) {
        ++calls;
        XMLData->appendChild(XMLData->getOwnerDocument()->createElement(QStringLiteral("row")));
    });
    const Ref<IyDOMNode> first = model.getXMLData();
    model.GetAsMV()->Update(true);
    // One build came before first was read, the other from Update.
    EXPECT_EQ(calls, 2);
    EXPECT_NE(model.getXMLData().get(), first.get());
    // One row after two builds: each starts from an empty root, so rows do not pile up.
    EXPECT_EQ(model.GetAsMV()->getAsList()->getCount0(), 1);
}

TEST(ModelA, WithRowsItRebuildsOnlyWhenTheRowsChangeOrTheLastBuildFailed) {
    TyModelA model;
    QList<QStringList> source = {{QStringLiteral("a")}};
    bool fail = false;
    // Set before the build handler, because the build takes its rows from getRows() and the first
    // read already expects them.
    model.OnGetRowsEvent = [&](TyModelA *, QList<QStringList> &Rows) { Rows = source; };
    model.setOnCreateXMLData([&](TyModelA *Sender, const Ref<IyDOMElement> &XMLData) {
        if (fail)
            throw std::runtime_error("build failed");
        // The first column of each row becomes an element name, so the row "a" yields <a/>.
        for (const QStringList &row : Sender->getRows())
            XMLData->appendChild(XMLData->getOwnerDocument()->createElement(row[0]));
    });
    const Ref<IyDOMNode> first = model.getXMLData();
    EXPECT_EQ(first->getXML(), u"<root><a/></root>");
    model.Synchronize(true);
    // The rows are equal to those of the last build, so the same node, not just an equal one, must
    // remain.
    EXPECT_EQ(model.getXMLData().get(), first.get());

    source = {{QStringLiteral("b")}};
    fail = true;
    // The exception reaches the caller, and the document of the last successful build stays in
    // place.
    EXPECT_THROW(model.Synchronize(true), std::runtime_error);
    EXPECT_EQ(model.getXMLData()->getXML(), u"<root><a/></root>");
    fail = false;
    // The source is the same as in the failed attempt. Comparing rows alone would skip this build
    // and leave <a/> standing, so the failure itself has to force another one.
    model.Synchronize(true);
    EXPECT_EQ(model.getXMLData()->getXML(), u"<root><b/></root>");
    EXPECT_EQ(model.getRows(), source);
}

} // namespace
