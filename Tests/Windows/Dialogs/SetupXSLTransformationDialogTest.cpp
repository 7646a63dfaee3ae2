// The transformation setup dialog: what it shows of the values it is given,
// what it gives back, when OK may close it, and a real modal run.
#include "DialogTestSupport.h"

#include "Controls/ButtonsW_y.h"
#include "Controls/LabelW_y.h"
#include "Controls/PathOrURLEditW_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/SetupXSLTransformationDialog_y.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace dialogtest;

namespace {

// There is one dialog shared by the tests, so the values of an earlier test would still be in it
// and are reset here. The output view stays on, so a test that gives a stylesheet already has a
// place for the output. The document URL is not reset; a test that sets it has to empty it again.
TSetupXSLTransformationDialog *FreshDialog(bool ByXML) {
    TSetupXSLTransformationDialog *Dialog = GetSetupXSLTransformationDialog(nullptr, ByXML, !ByXML);
    Dialog->setXMLURL(QString());
    Dialog->setXSLTURL(QString());
    Dialog->setParameters(QString());
    Dialog->setSaveOutput(false);
    Dialog->setSaveOutputPathOrURL(QString());
    Dialog->setOpenOutputInBrowser(false);
    Dialog->setOpenOutputInEditor(false);
    Dialog->setOpenOutputInOutputView(true);
    return Dialog;
}

// The name must be that of a path or URL field in the dialog, because the result of the search is
// used without a check.
TEditW *Edit(TSetupXSLTransformationDialog *Dialog, const char *Name) {
    return Dialog->findChild<TPathOrURLEditW *>(QLatin1String(Name))->getEditW();
}

TEST(SetupXSLTransformationDialog, ShowsFileURLsAsPathsAndGivesURLsBack) {
    TSetupXSLTransformationDialog *Dialog = FreshDialog(true);
    // Asking again gives the same dialog and switches its mode, so the pointer held from before
    // sees the new mode as well.
    EXPECT_EQ(GetSetupXSLTransformationDialog(nullptr, false, true), Dialog);
    EXPECT_TRUE(Dialog->getByXSLT() && !Dialog->getByXML());

    Dialog->setXMLURL(QStringLiteral("file:///home/u/in.xml"));
    Dialog->setXSLTURL(QStringLiteral("file:///home/u/style.xsl"));
    Dialog->setSaveOutputPathOrURL(QStringLiteral("file:///home/u/out.html"));
    // The fields show local files as paths, while the getters below turn the same texts back into
    // URLs.
    EXPECT_EQ(Edit(Dialog, "SourceXMLPathOrURL")->getText(), QStringLiteral("/home/u/in.xml"));
    EXPECT_EQ(Edit(Dialog, "SourceXSLTPathOrURL")->getText(), QStringLiteral("/home/u/style.xsl"));
    EXPECT_EQ(Dialog->getXMLURL(), QStringLiteral("file:///home/u/in.xml"));
    EXPECT_EQ(Dialog->getXSLTURL(), QStringLiteral("file:///home/u/style.xsl"));
    // The save target is handed back as typed; the caller converts it.
    EXPECT_EQ(Dialog->getSaveOutputPathOrURL(), QStringLiteral("/home/u/out.html"));

    // A text that is neither path nor URL gives no URL.
    Edit(Dialog, "SourceXMLPathOrURL")->setText(QStringLiteral("not a :: path"));
    // The caller gets an empty string, not the text that could not be read.
    EXPECT_EQ(Dialog->getXMLURL(), QString());
    Dialog->setParameters(QStringLiteral("a=1"));
    EXPECT_EQ(Dialog->getParameters(), QStringLiteral("a=1"));
}

// The rows change one thing at a time. A missing input is allowed and a missing stylesheet is not.
// The output needs the view or a named file: saving without a name fails, and saving to
// /home/u/out.html is enough with the view off.
TEST(SetupXSLTransformationDialog, OKNeedsAStylesheetAnInputOrNoneAndAPlaceForTheOutput) {
    TSetupXSLTransformationDialog *Dialog = FreshDialog(true);
    struct Row {
        const char *XML, *XSLT;
        bool Save;
        const char *SaveTo;
        bool View, OK;
    };
    const Row Rows[] = {
        {"", "/home/u/style.xsl", false, "", true, true},
        {"/home/u/in.xml", "/home/u/style.xsl", false, "", true, true},
        {"/home/u/in.xml", "", false, "", true, false},
        {"/home/u/in.xml", "/home/u/style.xsl", false, "", false, false},
        {"/home/u/in.xml", "/home/u/style.xsl", true, "", false, false},
        {"/home/u/in.xml", "/home/u/style.xsl", true, "/home/u/out.html", false, true},
    };
    for (const Row &R : Rows) {
        Edit(Dialog, "SourceXMLPathOrURL")->setText(QLatin1String(R.XML));
        Edit(Dialog, "SourceXSLTPathOrURL")->setText(QLatin1String(R.XSLT));
        Dialog->setSaveOutput(R.Save);
        Edit(Dialog, "SaveOutputPathOrURLEditW")->setText(QLatin1String(R.SaveTo));
        Dialog->setOpenOutputInOutputView(R.View);
        // Read right after the fields are set, with no modal run in between, so the answer must
        // follow the values at once.
        EXPECT_EQ(Dialog->getOKEnabled(), R.OK) << R.XML << " | " << R.XSLT << " | " << R.SaveTo;
        // The button has to agree with the getter, otherwise a person could press an OK that the
        // dialog refuses.
        EXPECT_EQ(Dialog->findChild<TPushButtonW *>(QStringLiteral("OKButton"))->isEnabled(), R.OK);
        // The name of the output file can be typed only while saving is switched on.
        EXPECT_EQ(Edit(Dialog, "SaveOutputPathOrURLEditW")->isEnabled(), R.Save);
    }
}

TEST(SetupXSLTransformationDialog, ARelativeNameIsTheDocumentsNeighbourAndARefusedNameSaysWhy) {
    TSetupXSLTransformationDialog *Dialog = FreshDialog(true);
    TLabelW *Refusal = Dialog->findChild<TLabelW *>(QStringLiteral("Refusal"));
    auto *Field = Dialog->findChild<TPathOrURLEditW *>(QStringLiteral("SourceXSLTPathOrURL"));
    ASSERT_TRUE(Refusal);
    struct Row {
        const char *Document, *XSLT, *URL, *Refusal;
    };
    // In the second row "x/.." cancels out, so the name becomes /home/u/styles/a b.xsl and its
    // space %20 in the URL. An absolute path pays no heed to the document. The folder "styles/"
    // still gives a URL although it is refused, so a URL that is not empty does not mean that the
    // stylesheet is accepted.
    const Row Rows[] = {
        {"file:///home/u/books.xml", "books.xsl", "file:///home/u/books.xsl", ""},
        {"file:///home/u/books.xml", "x/../styles/a b.xsl", "file:///home/u/styles/a%20b.xsl", ""},
        {"file:///home/u/books.xml", "/srv/s.xsl", "file:///srv/s.xsl", ""},
        {"http://example.org/docs/books.xml", "books.xsl", "http://example.org/docs/books.xsl", ""},
        // A folder is no stylesheet, also when named relative to the document.
        {"file:///home/u/books.xml", "styles/", "file:///home/u/styles/",
         "The stylesheet \"styles/\" is neither the path nor the URL of a file."},
        {"file:///home/u/books.xml", "", "", "Name the XSLT stylesheet."},
        // Without a document there is no folder to start from.
        {"", "books.xsl", "", "The stylesheet \"books.xsl\" is neither the path nor the URL of a file."},
    };
    // The input is empty, which is allowed, and the output view is on from FreshDialog, so a
    // refusal in this loop can come from the stylesheet alone.
    for (const Row &R : Rows) {
        // A relative name is resolved against the document, so this is set before the results are
        // read.
        Dialog->setDocumentURL(QLatin1String(R.Document));
        Edit(Dialog, "SourceXSLTPathOrURL")->setText(QString::fromUtf8(R.XSLT));
        EXPECT_EQ(Dialog->getXSLTURL().toStdString(), R.URL) << R.XSLT;
        EXPECT_EQ(Dialog->getRefusal().toStdString(), R.Refusal) << R.XSLT;
        EXPECT_EQ(Refusal->getCaption().toStdString(), R.Refusal) << R.XSLT;
        // The field marks what the dialog refuses.
        EXPECT_EQ(Field->IsAccepted(QString::fromUtf8(R.XSLT)), !*R.Refusal) << R.XSLT;
        // The expression is true when the expected refusal is an empty text: the label, the field
        // and the OK button must tell the same story.
        EXPECT_EQ(Dialog->getOKEnabled(), !*R.Refusal) << R.XSLT;
    }
    // The input and the output file are named the same way.
    Dialog->setDocumentURL(QStringLiteral("file:///home/u/style.xsl"));
    Edit(Dialog, "SourceXSLTPathOrURL")->setText(QStringLiteral("style.xsl"));
    Edit(Dialog, "SourceXMLPathOrURL")->setText(QStringLiteral("data/in.xml"));
    Dialog->setSaveOutput(true);
    // The output view is still on, yet saving without a name is refused: asking to save makes the
    // name necessary.
    EXPECT_EQ(Dialog->getRefusal().toStdString(), "Name the file to save the output to.");
    Edit(Dialog, "SaveOutputPathOrURLEditW")->setText(QStringLiteral("out.html"));
    EXPECT_EQ(Dialog->getXMLURL(), QStringLiteral("file:///home/u/data/in.xml"));
    // The relative name is completed from the document's folder, but comes back as a path where
    // the input above comes back as a URL.
    EXPECT_EQ(Dialog->getSaveOutputPathOrURL(), QStringLiteral("/home/u/out.html"));
    EXPECT_TRUE(Dialog->getOKEnabled());
    Dialog->setSaveOutput(false);
    Dialog->setOpenOutputInOutputView(false);
    EXPECT_EQ(Dialog->getRefusal().toStdString(), "Choose where the output goes.");
    // FreshDialog leaves the document URL alone, so it is emptied here; otherwise relative names
    // in later tests would be resolved against this document.
    Dialog->setDocumentURL(QString());
}

TEST(SetupXSLTransformationDialog, ShowsAtLeastAsLargeAsItsTextsNeed) {
    TSetupXSLTransformationDialog *Dialog = FreshDialog(true);
    Dialog->setXSLTURL(QStringLiteral("file:///home/u/style.xsl"));
    QSize Shown, Needed;
    // The size is taken while the dialog is up and compared after the run. EndModal is what lets
    // ShowModal return.
    WhenModalShown<TSetupXSLTransformationDialog>([&](TSetupXSLTransformationDialog *Up) {
        Shown = Up->size();
        Needed = Up->sizeHint();
        Up->EndModal(idCancel);
    });
    EXPECT_EQ(Dialog->ShowModal(), idCancel);
    EXPECT_GE(Shown.width(), Needed.width());
    EXPECT_GE(Shown.height(), Needed.height());
}

// The parameters and their Edit button are there to use only for a
// stylesheet that declares parameters.
TEST(SetupXSLTransformationDialog, ParametersAreEditedOnlyWhenTheStylesheetDeclaresSome) {
    QTemporaryDir Dir;
    const struct {
        const char *Name, *Body;
        bool Editable;
    } Rows[] = {
        {"with.xsl", "<xsl:param name='title'/>", true},
        {"without.xsl", "<xsl:template match='/'/>", false},
    };
    // The stylesheet with a parameter comes first, so the second pass also shows that the shared
    // dialog switches the group off again.
    for (const auto &Row : Rows) {
        QFile File(Dir.filePath(QLatin1String(Row.Name)));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(QByteArray("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>") +
                   Row.Body + "</xsl:stylesheet>");
        // Closed before the dialog reads it, since bytes still in the buffer would be missing from
        // the stylesheet.
        File.close();
        TSetupXSLTransformationDialog *Dialog = FreshDialog(true);
        // The setter takes a URL, so the path of the temporary file is converted first.
        Dialog->setXSLTURL(QUrl::fromLocalFile(File.fileName()).toString());
        WhenModalShown<TSetupXSLTransformationDialog>([&Row](TSetupXSLTransformationDialog *Shown) {
            EXPECT_EQ(Shown->findChild<TGroupBoxW *>(QStringLiteral("SourceXSLTParametersGroup"))->isEnabled(),
                      Row.Editable)
                << Row.Name;
            EXPECT_EQ(Shown->findChild<TPushButtonW *>(QStringLiteral("EditParametersButton"))->isEnabled(),
                      Row.Editable)
                << Row.Name;
            // No open documents here: nothing to choose from.
            EXPECT_FALSE(Shown->findChild<TPushButtonW *>(QStringLiteral("ChooseXSLTStylesheetButton"))->isEnabled());
            Shown->EndModal(idCancel);
        });
        EXPECT_EQ(Dialog->ShowModal(), idCancel);
    }
}

// A stylesheet's set-up keeps its stylesheet and names the input; a
// document's set-up names the stylesheet and may name another input.
TEST(SetupXSLTransformationDialog, TheStylesheetIsFixedByItsOwnSetUpAndAPersonConfirmsWithEnter) {
    // The same steps run in both modes. The stylesheet group can be used only in the document's
    // mode, the input group in both.
    for (const bool ByXML : {false, true}) {
        TSetupXSLTransformationDialog *Dialog = FreshDialog(ByXML);
        Dialog->setXMLURL(QStringLiteral("file:///tmp/doc.xml"));
        Dialog->setXSLTURL(QStringLiteral("file:///home/u/style.xsl"));
        WhenModalShown<TSetupXSLTransformationDialog>([ByXML](TSetupXSLTransformationDialog *Shown) {
            EXPECT_EQ(Shown->findChild<TGroupBoxW *>(QStringLiteral("SourceXSLTGroup"))->isEnabled(), ByXML);
            EXPECT_TRUE(Shown->findChild<TGroupBoxW *>(QStringLiteral("SourceXMLGroup"))->isEnabled());
            // A person clicks into the field before typing.
            Edit(Shown, "SourceXMLPathOrURL")->setFocus();
            // The field already holds /tmp/doc.xml; selecting it makes the typed text replace the
            // old path instead of being added to it.
            Edit(Shown, "SourceXMLPathOrURL")->SelectAll();
            TypeText(Edit(Shown, "SourceXMLPathOrURL"), QStringLiteral("/tmp/in.xml"));
            // Return pressed inside the field has to close the dialog with OK.
            PressReturn(Edit(Shown, "SourceXMLPathOrURL"));
        });
        EXPECT_EQ(Dialog->ShowModal(), idOK) << ByXML;
        EXPECT_EQ(Dialog->getXMLURL(), QStringLiteral("file:///tmp/in.xml")) << ByXML;
    }

    // A new run for the opposite way out: Escape pressed in the same field must reach the dialog
    // and cancel it.
    TSetupXSLTransformationDialog *Dialog = FreshDialog(false);
    WhenModalShown<TSetupXSLTransformationDialog>([](TSetupXSLTransformationDialog *Shown) {
        SendKey(Edit(Shown, "SourceXMLPathOrURL"), Qt::Key_Escape, QStringLiteral("\x1b"), 0xff1b);
    });
    EXPECT_EQ(Dialog->ShowModal(), idCancel);
}

} // namespace
