// Binding and dialog costs against their plain peers, offscreen, in one
// run: one write through a model watched by 200 edit views against setting
// 200 QLineEdits; a dialog's snapshot and restore of a 5,000-row settings
// node against two deep libxml2 copies of it; a four-field dialog built from
// its XML description at run time and shown, against the same form built in
// code and shown. The ratios are printed at the end.
#include "BenchGui.h"

#include "Collections/GUID_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "DOM/MSXML/DOM.h"
#include "ModelView/Model_y.h"
#include "Windows/BoundViews/EditView_y.h"
#include "Windows/Dialogs/DialogForm_y.h"
#include "Windows/Dialogs/Dialog_y.h"

#include <QLineEdit>
#include <QWidget>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// A root model over a document of the benchmark's own.
class TyBenchDocumentModel : public TyModel {
public:
    // The document is parsed before SetMV attaches the component view, because getXMLData reads
    // _Document and would have nothing to select from earlier.
    explicit TyBenchDocumentModel(const QString &XML) {
        _Document = CreateDOMDocument(false);
        _Document->loadXML(XML);
        SetMV(New<CyComponentMV<TyBenchDocumentModel>>(this));
    }
    // Detaching happens in the destructor's body, while _Document and this class's getXMLData are
    // still usable; members are destroyed only after the body ends.
    ~TyBenchDocumentModel() override { DetachMV(); }
    // The path is resolved below the document element on each call and no node is kept here, so
    // the result follows the document as it is now.
    Ref<IyDOMNode> getXMLData() override { return SelectBelow(_Document->getDocumentElement(), getXPath()); }

private:
    Ref<IyDOMDocument> _Document;
};

QString Rows5000() {
    QString xml = QStringLiteral("<servers>");
    for (int i = 0; i < 5000; ++i)
        xml += QStringLiteral("<server><path_or_url>ftp://host%1/dir</path_or_url><user_name>user%1</user_name>"
                              "<passive>true</passive></server>")
                   .arg(i);
    return xml + QStringLiteral("</servers>");
}

void BM_WriteWatchedBy200EditViews(benchmark::State &State) {
    TyBenchDocumentModel model(QStringLiteral("<s><name>start</name></s>"));
    QWidget form;
    // Declared after the model and the form, so the views are destroyed first. Each one leaves its
    // parent as it goes, and the form has no child left to delete a second time.
    std::vector<std::unique_ptr<TyEditView>> views;
    for (int i = 0; i < 200; ++i) {
        views.push_back(std::make_unique<TyEditView>(&form));
        views.back()->setModel(&model);
        views.back()->setXPath(QStringLiteral("name"));
    }
    // The write goes through the node of one view only; the other 199 have to learn of it through
    // the model they share.
    const Ref<IyMV> node = views.front()->GetAsMV();
    int n = 0;
    // Counting up gives each write a value different from the one before, starting with "1" over
    // "start", so no iteration writes an unchanged value.
    for (auto _ : State)
        node->getAsAtom()->setValue(QString::number(++n));
    // Checked after the timed loop: the last view must show the last number written. If updates
    // did not reach it, the run is reported as an error instead of as a fast time.
    if (views.back()->getCurrentText() != QString::number(n))
        State.SkipWithError("a view missed the write");
}

void BM_Set200QLineEdits(benchmark::State &State) {
    QWidget form;
    // The form owns the edits as their parent; these pointers only give the loop quick access.
    std::vector<QLineEdit *> edits;
    for (int i = 0; i < 200; ++i)
        edits.push_back(new QLineEdit(&form));
    int n = 0;
    for (auto _ : State) {
        const QString text = QString::number(++n);
        // The number changes in each iteration, so the comparison does not skip the write here;
        // each edit is charged for a read and a compare as well as for setText.
        for (QLineEdit *edit : edits)
            if (edit->text() != text)
                edit->setText(text);
    }
}

void BM_BlockAndRestore5000Rows(benchmark::State &State) {
    TyBenchDocumentModel model(Rows5000());
    const Ref<IyMV> node = model.GetAsMV();
    for (auto _ : State) {
        // Each StartBlock is closed in the same iteration, so blocks don't pile up and every
        // iteration begins from the same state.
        node->StartBlock();
        node->EndBlock(true);
    }
}

void BM_TwoDeepCopies5000Rows(benchmark::State &State) {
    const QByteArray xml = Rows5000().toUtf8();
    // Parsing stays outside the loop, so only copying and freeing are timed.
    xmlDocPtr document = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, 0);
    xmlNodePtr root = xmlDocGetRootElement(document);
    for (auto _ : State) {
        for (int i = 0; i < 2; ++i) {
            // The 1 asks for a recursive copy with attributes and all descendants. The copy is not
            // linked into the document, so xmlFreeDoc would not release it and it needs its own
            // xmlFreeNode, which is timed too.
            xmlNodePtr copy = xmlCopyNode(root, 1);
            benchmark::DoNotOptimize(copy);
            xmlFreeNode(copy);
        }
    }
    xmlFreeDoc(document);
}

BENCHMARK(BM_WriteWatchedBy200EditViews)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Set200QLineEdits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockAndRestore5000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoDeepCopies5000Rows)->Unit(benchmark::kMillisecond);

// The add-server dialog: four labelled edits, OK and Cancel.
const char *const RunTimeDialogNames[] = {"ServerName", "ServerPathOrURL", "UserName", "Password"};

// QString::arg fills only the numbered markers and leaves each %s in the text. There are ten of
// them, two per field and one per button, in the order of the ten strings in RunTimeDialogArgs;
// adding or moving a control means changing that list as well.
QString FourFieldDescription() {
    QString Text = QStringLiteral("<Dialog Width=\"413\" Height=\"248\" BorderStyle=\"bsDialog\" "
                                  "Position=\"poScreenCenter\">");
    // Fields are 40 pixels apart with the edit 16 below its label: k = 3 gives tops of 128 and
    // 144, and is the one field that gets the Password attribute. Each arg call fills the lowest
    // marker left, so the calls must keep this order.
    for (int k = 0; k < 4; ++k)
        Text += QStringLiteral("<LabelW Left=\"8\" Top=\"%1\" Width=\"389\" Color=\"clBtnFace\" CaptionW=\"%s:\"/>"
                               "<EditW Left=\"8\" Top=\"%2\" Width=\"389\" Name=\"%3\"%4 Text=\"%s\"/>")
                    .arg(8 + 40 * k)
                    .arg(24 + 40 * k)
                    .arg(QLatin1String(RunTimeDialogNames[k]))
                    .arg(k == 3 ? QStringLiteral(" Password=\"True\"") : QString());
    Text += QStringLiteral("<PushButtonW Left=\"212\" Top=\"184\" Width=\"89\" Height=\"23\" CaptionW=\"%s\" "
                           "Default=\"True\" OnClick=\"OK\"/>"
                           "<PushButtonW Left=\"310\" Top=\"184\" Width=\"89\" Height=\"23\" Cancel=\"True\" "
                           "CaptionW=\"%s\" OnClick=\"Cancel\"/></Dialog>");
    return Text;
}

// For field k, entry 2k is the label and entry 2k + 1 the initial text; the two button captions
// come last. The form built in code indexes the list by the same rule, so both dialogs show the
// same strings.
const TyArrayOfString RunTimeDialogArgs = {QStringLiteral("Server name"),
                                           QStringLiteral("my server"),
                                           QStringLiteral("Server (path or url)"),
                                           QString(),
                                           QStringLiteral("User name (optional)"),
                                           QString(),
                                           QStringLiteral("Password (optional)"),
                                           QString(),
                                           QStringLiteral("OK"),
                                           QStringLiteral("Cancel")};

void BM_RunTimeDialogBuiltAndShown(benchmark::State &State) {
    const TyGUID GUID = CyGUID(QStringLiteral("{05DEF49B-8F92-4CFD-90E7-156953FABF08}")).getGUID();
    const QString Description = FourFieldDescription();
    for (auto _ : State) {
        // The GUID and the description are prepared once, but the dialog is made anew from the
        // text in each iteration, so interpreting the description is part of the time.
        const Ref<IyDialog> Dialog = New<CyDialog>(GUID, QStringLiteral("Add New Server"), Description,
                                                   RunTimeDialogArgs);
        Dialog->getForm()->show();
        Settle();
        benchmark::DoNotOptimize(Dialog->getValue(QStringLiteral("ServerName")).size());
    }
}
BENCHMARK(BM_RunTimeDialogBuiltAndShown)->Unit(benchmark::kMicrosecond);

// The same form, its controls made and set in code.
void BM_CodeBuiltDialogBuiltAndShown(benchmark::State &State) {
    for (auto _ : State) {
        // The form lives for one iteration and deletes the controls parented to it, so teardown is
        // timed along with building and showing.
        TyDialogForm Form;
        Form.resize(413, 248);
        Form.setBorderStyle(TyDialogForm::bsDialog);
        TEditW *First = nullptr;
        for (int k = 0; k < 4; ++k) {
            auto *Label = new TLabelW(&Form);
            // The description gives labels and edits no height, so here too they keep the height
            // they were created with.
            Label->setGeometry(8, 8 + 40 * k, 389, Label->height());
            Label->setColor(clBtnFace);
            // The colon is added here because the description has it after the %s and not in the
            // argument.
            Label->setCaptionW(RunTimeDialogArgs[size_t(2 * k)] + QLatin1Char(':'));
            auto *Edit = new TEditW(&Form);
            Edit->setGeometry(8, 24 + 40 * k, 389, Edit->height());
            Edit->setObjectName(QLatin1String(RunTimeDialogNames[k]));
            Edit->setPassword(k == 3);
            Edit->setText(RunTimeDialogArgs[size_t(2 * k + 1)]);
            // Remembers the ServerName edit, the same field the run-time dialog is asked for at
            // the end of its iteration.
            if (!First)
                First = Edit;
        }
        auto *OK = new TPushButtonW(&Form);
        OK->setGeometry(212, 184, 89, 23);
        OK->setCaptionW(QStringLiteral("OK"));
        OK->setDefault(true);
        // The handler may hold the form by reference because the button is the form's child and
        // does not outlive it. Nothing clicks it during the benchmark.
        OK->OnClick = [&Form](TWinControlW *) { Form.close(); };
        auto *Cancel = new TPushButtonW(&Form);
        Cancel->setGeometry(310, 184, 89, 23);
        Cancel->setCancel(true);
        Cancel->setCaptionW(QStringLiteral("Cancel"));
        Cancel->OnClick = [&Form](TWinControlW *) { Form.close(); };
        Form.setCaptionW(QStringLiteral("Add New Server"));
        Form.show();
        Settle();
        benchmark::DoNotOptimize(First->getText().size());
    }
}
BENCHMARK(BM_CodeBuiltDialogBuiltAndShown)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt chooses its platform while the application object is constructed, so the variable has to
    // be set before this. The 0 passed to setenv keeps a platform already chosen in the
    // environment.
    QApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TyTimesReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    // The ratios are looked up by the names BENCHMARK makes from the function names, so renaming a
    // benchmark means changing its string here.
    Reporter.PrintRatio("BM_WriteWatchedBy200EditViews", "BM_Set200QLineEdits",
                        "write watched by 200 edit views / 200 QLineEdits set", 3.0);
    Reporter.PrintRatio("BM_BlockAndRestore5000Rows", "BM_TwoDeepCopies5000Rows",
                        "block and restore of 5,000 rows / two deep copies", 2.0);
    Reporter.PrintRatio("BM_RunTimeDialogBuiltAndShown", "BM_CodeBuiltDialogBuiltAndShown",
                        "four-field run-time dialog / the form built in code", 2.0);
    benchmark::Shutdown();
    return 0;
}
