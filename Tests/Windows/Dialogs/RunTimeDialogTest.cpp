// Small dialogs built from an XML description: the controls it names, the
// arguments shown as they are, the faults it reports, the answer of each run,
// where each dialog opens, and its scaling to the primary screen.
#include "DialogTestSupport.h"

#include "Collections/Exception_y.h"
#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Windows/Dialogs/DialogForm_y.h"
#include "Windows/Dialogs/Dialog_y.h"
#include "Workbench/WindowLocation_y.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using dialogtest::PressReturn;
using dialogtest::SendKey;
using dialogtest::TypeText;
using dialogtest::WhenModalShown;

// Password defaults to false, so a plain field can be written as just {"FileName"}.
struct TyFieldOfDescription {
    const char *Name;
    bool Password = false;
};

// The layout every small dialog of the program shares: a label and an edit
// per field, OK and Cancel below. The arguments are the labels, the texts,
// then the two captions.
QString DescriptionWithFields(std::initializer_list<TyFieldOfDescription> Fields) {
    // The height grows by 40 for each field: one field gives 88 + 40 = 128, four give 88 + 160 =
    // 248. Tests below rely on these sizes.
    const int n = int(Fields.size());
    QString Text = QStringLiteral("<Dialog Width=\"413\" Height=\"%1\" BorderStyle=\"bsDialog\" "
                                  "Position=\"poScreenCenter\">")
                       .arg(88 + 40 * n);
    int k = 0;
    // Field k has its label at 8 + 40k and its edit 16 below, so the third field (k = 2) has them
    // at 88 and 104. Each field leaves two "%s" behind, label first and text second, which fixes
    // the order of the arguments.
    for (const TyFieldOfDescription &Field : Fields) {
        Text += QStringLiteral("<LabelW Left=\"8\" Top=\"%1\" Width=\"389\" Color=\"clBtnFace\" CaptionW=\"%s:\"/>"
                               "<EditW Left=\"8\" Top=\"%2\" Width=\"389\" Height=\"21\" Name=\"%3\"%4 Text=\"%s\"/>")
                    .arg(8 + 40 * k)
                    .arg(24 + 40 * k)
                    .arg(QLatin1String(Field.Name))
                    .arg(Field.Password ? QStringLiteral(" Password=\"True\"") : QString());
        ++k;
    }
    // The marker "%1" occurs twice and one arg call fills both, so the buttons share a line: top
    // 64 with one field, 184 with four. Their two "%s" come last, OK before Cancel.
    Text += QStringLiteral("<PushButtonW Left=\"212\" Top=\"%1\" Width=\"89\" Height=\"23\" CaptionW=\"%s\" "
                           "Default=\"True\" OnClick=\"OK\"/>"
                           "<PushButtonW Left=\"310\" Top=\"%1\" Width=\"89\" Height=\"23\" Cancel=\"True\" "
                           "CaptionW=\"%s\" OnClick=\"Cancel\"/></Dialog>")
                .arg(24 + 40 * n);
    // The program's formatting function reads "%s"; "%1" was ours.
    return Text;
}

TyGUID GUIDOfText(const char *Text) { return CyGUID(QString::fromLatin1(Text)).getGUID(); }

// Places are remembered per GUID, so the tests that check where a dialog opens use GUIDs of their
// own instead of this one.
const TyGUID NewFileGUID = GUIDOfText("{3C6F9AA0-316C-476B-9993-E9A90E6F3A42}");

// Makes a new dialog object on each call, with the four arguments a one-field description takes:
// label, text and the two captions. The edit therefore starts out holding "New File.txt".
Ref<IyDialog> NewFileDialog(const TyGUID &GUID = NewFileGUID) {
    return New<CyDialog>(GUID, QStringLiteral("New File.txt"), DescriptionWithFields({{"FileName"}}),
                         TyArrayOfString{QStringLiteral("Name of the new file"), QStringLiteral("New File.txt"),
                                         QStringLiteral("OK"), QStringLiteral("Cancel")});
}

// Runs Work and turns the exception it raises into its message. An empty result means nothing was
// raised, so comparing with a non-empty message also proves the failure. Exceptions of other types
// pass through.
QString RaisedByDialog(const std::function<void()> &Work) {
    try {
        Work();
    } catch (const QuintleException &E) {
        return E.getMessage();
    }
    return QString();
}

// The buttons in the shared description carry no Name, so they are found by caption. The first
// match wins, and the result is null when no button has that caption.
TPushButtonW *ButtonCaptioned(QWidget *Form, const QString &Caption) {
    for (TPushButtonW *Button : Form->findChildren<TPushButtonW *>())
        if (Button->getCaptionW() == Caption)
            return Button;
    return nullptr;
}

TEST(RunTimeDialog, BuildsTheControlsItsDescriptionNames) {
    // The positions below are the numbers of the description unscaled, which holds only at 96
    // pixels per inch. On another screen the test stops here instead of reporting a row of wrong
    // sizes.
    ASSERT_EQ(GetPrimaryMonitorPixelsPerInch(), 96);
    // Four fields take ten arguments: four pairs of label and text, then the two button captions.
    // An empty text still needs its place, or the later arguments would move up.
    const Ref<IyDialog> Dialog = New<CyDialog>(
        GUIDOfText("{05DEF49B-8F92-4CFD-90E7-156953FABF08}"), QStringLiteral("Add New Server"),
        DescriptionWithFields({{"ServerName"}, {"ServerPathOrURL"}, {"UserName"}, {"Password", true}}),
        TyArrayOfString{QStringLiteral("Server name"), QStringLiteral("[RUNTIME]"),
                        QStringLiteral("Server (path or url)"), QString(), QStringLiteral("User name (optional)"),
                        QString(), QStringLiteral("Password (optional)"), QString(), QStringLiteral("OK"),
                        QStringLiteral("Cancel")});
    TyDialogForm *Form = Dialog->getForm();
    EXPECT_EQ(Form->getCaptionW(), QStringLiteral("Add New Server"));
    EXPECT_EQ(Form->size(), QSize(413, 248));
    EXPECT_EQ(Form->getBorderStyle(), TyDialogForm::bsDialog);

    const QList<TLabelW *> Labels = Form->findChildren<TLabelW *>();
    // This must be an ASSERT, because the lines below index into the list. Index 2 is the third
    // field, whose label lies at 8 + 40 * 2 = 88. The colon in its caption comes from the
    // description, not from the argument.
    ASSERT_EQ(Labels.size(), 4);
    EXPECT_EQ(Labels[2]->getCaptionW(), QStringLiteral("User name (optional):"));
    EXPECT_EQ(Labels[2]->geometry().topLeft(), QPoint(8, 88));
    EXPECT_EQ(Labels[2]->getColor(), clBtnFace);

    auto *Path = qobject_cast<TEditW *>(Dialog->FindWinControl(QStringLiteral("ServerPathOrURL")));
    // The cast gives null for a control that is not an edit, so this checks the type as well as
    // the lookup. As the second field (k = 1), its top is 24 + 40 = 64.
    ASSERT_NE(Path, nullptr);
    // The edit's height follows its font.
    EXPECT_EQ(Path->geometry().topLeft(), QPoint(8, 64));
    EXPECT_EQ(Path->width(), 389);
    EXPECT_TRUE(qobject_cast<TEditW *>(Dialog->FindWinControl(QStringLiteral("Password")))->getPassword());
    EXPECT_EQ(Dialog->getValue(QStringLiteral("ServerName")), QStringLiteral("[RUNTIME]"));
    // Clearing a value must work like setting one. QString treats null and empty as equal, so the
    // comparison accepts either form coming back.
    Dialog->setValue(QStringLiteral("ServerName"), QString());
    EXPECT_EQ(Dialog->getValue(QStringLiteral("ServerName")), QString());

    // The first edit takes the focus: controls take their tab order from
    // their elements.
    EXPECT_EQ(Form->getDefaultFocus(), Dialog->FindWinControl(QStringLiteral("ServerName")));
    TPushButtonW *OK = ButtonCaptioned(Form, QStringLiteral("OK"));
    ASSERT_NE(OK, nullptr);
    EXPECT_TRUE(OK->getDefault());
    EXPECT_TRUE(ButtonCaptioned(Form, QStringLiteral("Cancel"))->getCancel());
}

// The arguments end up inside XML attributes, where these characters have a meaning. Inserted as
// they are, "a<b>c" or a quote would break the description, and "&amp;" would be shown as "&". The
// same text is tried as label, as edit text and as the form's caption.
TEST(RunTimeDialog, ShowsArgumentsLiterally) {
    const QString Texts[] = {QStringLiteral("a<b>c"), QStringLiteral("Tom & Jerry"), QStringLiteral("say \"hi\""),
                             QStringLiteral("it's &amp; <!-- -->")};
    for (const QString &Text : Texts) {
        const Ref<IyDialog> Dialog = New<CyDialog>(
            NewFileGUID, Text, DescriptionWithFields({{"FileName"}}),
            TyArrayOfString{Text, Text, QStringLiteral("OK"), QStringLiteral("Cancel")});
        EXPECT_EQ(Dialog->getValue(QStringLiteral("FileName")), Text) << Text.toStdString();
        EXPECT_EQ(Dialog->getForm()->findChild<TLabelW *>()->getCaptionW(), Text + QLatin1Char(':'))
            << Text.toStdString();
        EXPECT_EQ(Dialog->getForm()->getCaptionW(), Text);
    }
}

TEST(RunTimeDialog, RefusesFaultyDescriptions) {
    struct Row {
        const char *Description;
        const char *Message; // empty: the parser's reason, whatever it says
    };
    // An element name gets a "T" in front to form the class name, so FooW is looked up as TFooW. A
    // comment node goes the same way under its node name "#comment". For a dotted property such as
    // Font.Bogus, the message names the class of the inner object. The last row is not well-formed
    // XML.
    const Row Rows[] = {
        {"<Dialog><FooW/></Dialog>", "Class not registered: \"TFooW\"."},
        {"<Dialog><!-- a note --></Dialog>", "Class not registered: \"T#comment\"."},
        {"<Dialog><PushButtonW OnClick=\"Close\"/></Dialog>", "Method does not exist: \"Close\"."},
        {"<Dialog><LabelW Bogus=\"1\"/></Dialog>", "Cannot set value of property: \"TLabelW.Bogus\"."},
        {"<Dialog><LabelW Font.Bogus=\"1\"/></Dialog>", "Cannot set value of property: \"TyControlFont.Bogus\"."},
        {"<Dialog Position=\"poNowhere\"/>", "Cannot set value of property: \"TyDialogForm.Position\"."},
        {"<Dialog><LabelW></Dialog>", ""},
    };
    for (const Row &R : Rows) {
        // Nothing is called on the new dialog, so the fault has to be raised while it is being
        // constructed, not on first use.
        const QString Message = RaisedByDialog([&] {
            New<CyDialog>(NewFileGUID, QStringLiteral("x"), QString::fromLatin1(R.Description), TyArrayOfString{});
        });
        // An empty expected message tests as a zero first character. For that row it is enough
        // that some non-blank reason is given.
        if (*R.Message)
            EXPECT_EQ(Message.toStdString(), R.Message) << R.Description;
        else
            EXPECT_FALSE(Message.trimmed().isEmpty()) << R.Description;
    }
    // Nothing of a refused dialog stays on the screen or among the windows.
    for (QWidget *Widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TyDialogForm *>(Widget), nullptr);
}

TEST(RunTimeDialog, ReachesEditsCombosAndLabelsByName) {
    const Ref<IyDialog> Dialog = New<CyDialog>(
        NewFileGUID, QStringLiteral("x"),
        QStringLiteral("<Dialog Caption=\"From the description\">"
                       "<ComboBoxW Name=\"Kind\"/><CheckBoxW Name=\"Keep\"/>"
                       "<LabelW Name=\"Note\" CaptionW=\"a\"><EditW Name=\"Inner\"/></LabelW>"
                       "<PushButtonW Name=\"Go\"/></Dialog>"),
        TyArrayOfString{});
    // The caption passed to the constructor wins over the Caption attribute of the description.
    EXPECT_EQ(Dialog->getForm()->getCaptionW(), QStringLiteral("x"));
    Dialog->setValue(QStringLiteral("Kind"), QStringLiteral("SFTP"));
    EXPECT_EQ(Dialog->getValue(QStringLiteral("Kind")), QStringLiteral("SFTP"));
    // A label can be written and read by name too, here replacing the "a" it got from the
    // description.
    Dialog->setValue(QStringLiteral("Note"), QStringLiteral("b"));
    EXPECT_EQ(Dialog->getValue(QStringLiteral("Note")), QStringLiteral("b"));
    // The check box is found by its name but has no value to give. The message therefore names its
    // class, unlike the one for a name that does not exist.
    EXPECT_EQ(RaisedByDialog([&] { Dialog->getValue(QStringLiteral("Keep")); }),
              QStringLiteral("Unsupported control: \"TCheckBoxW\"."));
    EXPECT_EQ(RaisedByDialog([&] { Dialog->setValue(QStringLiteral("Go"), QStringLiteral("1")); }),
              QStringLiteral("Unsupported control: \"TPushButtonW\"."));
    // Elements inside a control's element are never built.
    EXPECT_EQ(RaisedByDialog([&] { Dialog->FindWinControl(QStringLiteral("Inner")); }),
              QStringLiteral("Cannot find control: \"Inner\"."));
    EXPECT_EQ(Dialog->getForm()->findChildren<TEditW *>(Qt::FindDirectChildrenOnly).size(), 0);
}

TEST(RunTimeDialog, EachRunAnswersByItsOwnButton) {
    // The same object is run three times, so an answer or a text left over from one run would show
    // in the next.
    const Ref<IyDialog> Dialog = NewFileDialog(GUIDOfText("{2B21C952-8E18-489B-ACC3-7846F7BC8FD9}"));
    // The edit is emptied first, so that the text read back is exactly what was typed and not
    // mixed with "New File.txt".
    Dialog->setValue(QStringLiteral("FileName"), QString());
    // Typed into the first edit, then Enter: the default button, OK.
    WhenModalShown<TyDialogForm>([](TyDialogForm *Form) {
        // The keys go to whatever has the focus when the form appears. This works only if the
        // first edit is focused on opening.
        TypeText(Form->focusWidget(), QStringLiteral("notes.txt"));
        PressReturn(Form->focusWidget());
    });
    // Execute returns only after the form has closed, so each callback has to be registered before
    // it. True stands for OK alone.
    EXPECT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->getValue(QStringLiteral("FileName")), QStringLiteral("notes.txt"));

    // The close box after an earlier OK is no OK.
    WhenModalShown<TyDialogForm>([](TyDialogForm *Form) { Form->close(); });
    EXPECT_FALSE(Dialog->Execute());
    // The controls keep what the user left in them.
    EXPECT_EQ(Dialog->getValue(QStringLiteral("FileName")), QStringLiteral("notes.txt"));

    // Escape is sent to the focused edit, not to the Cancel button, so the form has to pass it on
    // to the button marked as Cancel.
    WhenModalShown<TyDialogForm>(
        [](TyDialogForm *Form) { SendKey(Form->focusWidget(), Qt::Key_Escape, QStringLiteral("\x1b"), 0xff1b); });
    EXPECT_FALSE(Dialog->Execute());
}

TEST(RunTimeDialog, TheAnswerHookAnswersForAPerson) {
    const Ref<IyDialog> Dialog = NewFileDialog();
    for (const int Answer : {idOK, idCancel}) {
        // The scope lives for one pass of the loop, so each answer has a hook of its own. The hook
        // receives the form as a plain QObject, and the cast checks that it is the dialog's form.
        const dialogtest::TyAnswerHookScope Scope([Answer](QObject &Form) {
            EXPECT_NE(qobject_cast<TyDialogForm *>(&Form), nullptr);
            return Answer;
        });
        EXPECT_EQ(Dialog->Execute(), Answer == idOK);
    }
}

// How far the form lies from the place that centres its size in the work
// area (its frame's corner there).
int OffCentre(const QWidget *Form) {
    // The work area leaves out panels and taskbars. With a work area of 1920 by 1040 at the
    // origin, a form of 413 by 128 belongs at (753, 456), as the halves round down. The result is
    // the sum of the distances in x and y, so it is 0 only for an exact match.
    const QRect Work = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint Centred(Work.left() + (Work.width() - Form->width()) / 2,
                         Work.top() + (Work.height() - Form->height()) / 2);
    return (Form->frameGeometry().topLeft() - Centred).manhattanLength();
}

TEST(RunTimeDialog, OpensWhereItWasLeftPerGUID) {
    const TyGUID ListGUID = GUIDOfText("{795B6EE4-221D-4783-BD92-6F3EC254ED28}");
    const TyGUID TreeGUID = GUIDOfText("{FE1B06B9-C496-4070-89FE-362C17AF165B}");
    const Ref<IyDialog> List = NewFileDialog(ListGUID);
    const QPoint Moved(40, 30);

    // A distance is never negative, so -1 would show that the callback did not run.
    int FirstOffCentre = -1;
    WhenModalShown<TyDialogForm>([&](TyDialogForm *Form) {
        // The place is measured before the form is moved. OK then ends the run with the form at
        // its new place, which is the one to be remembered.
        FirstOffCentre = OffCentre(Form);
        Form->move(Moved);
        ButtonCaptioned(Form, QStringLiteral("OK"))->Click();
    });
    ASSERT_TRUE(List->Execute());
    EXPECT_EQ(FirstOffCentre, 0);

    QPoint Second;
    WhenModalShown<TyDialogForm>([&](TyDialogForm *Form) {
        // For a window, pos() includes the frame and uses the same coordinates as move(), so the
        // two points can be compared directly.
        Second = Form->pos();
        Form->close();
    });
    // The answer does not matter here. The run ends by the close box, and the last part of the
    // test shows that the remembered place survives that as well.
    List->Execute();
    EXPECT_EQ(Second, Moved);

    // The same description under another GUID keeps a place of its own; a
    // new object of the first GUID finds that GUID's place.
    int TreeOffCentre = -1;
    WhenModalShown<TyDialogForm>([&](TyDialogForm *Form) {
        TreeOffCentre = OffCentre(Form);
        Form->close();
    });
    // The temporary reference lives to the end of the whole expression, so the dialog outlasts its
    // own run.
    NewFileDialog(TreeGUID)->Execute();
    EXPECT_EQ(TreeOffCentre, 0);
    QPoint Again;
    WhenModalShown<TyDialogForm>([&](TyDialogForm *Form) {
        Again = Form->pos();
        Form->close();
    });
    // This object has never been shown, so the place it opens at must come from the store kept by
    // GUID and not from the dialog object.
    NewFileDialog(ListGUID)->Execute();
    EXPECT_EQ(Again, Moved);
}

TEST(RunTimeDialog, OpensCentredWhenItsScreenIsGone) {
    const TyGUID GUID = GUIDOfText("{9E289469-951F-4339-BCAC-FF0C245B67DB}");
    const Ref<IyDialog> Dialog = NewFileDialog(GUID);
    // Left on a screen that has since been unplugged.
    DialogLocations()->setLocation(GUID, New<CyDialogLocation>(QStringLiteral("HDMI-9"), 600, 500, 413, 128));
    // Position is called directly, so the form is placed without a modal run. The stored 600, 500
    // belongs to a screen name not present here and must be ignored in favour of the centre.
    DialogLocations()->Position(GUID, Dialog);
    EXPECT_EQ(OffCentre(Dialog->getForm()), 0);

    // On the screen that is there, it stays inside the work area.
    const QRect Work = QGuiApplication::primaryScreen()->availableGeometry();
    // The stored place counts from the corner of the work area. The left edge is 100 short of its
    // right side, so a form 413 wide would stick out by 313. It must be pushed left, while the top
    // of 20 fits and stays.
    DialogLocations()->setLocation(
        GUID, New<CyDialogLocation>(GetMonitorDeviceName(GetPrimaryMonitor()), Work.width() - 100, 20, 413, 128));
    DialogLocations()->Position(GUID, Dialog);
    // QRect::right() is left + width - 1, hence the + 1. With a work area 1920 wide starting at 0,
    // the stored left of 1820 becomes 1920 - 413 = 1507.
    EXPECT_EQ(Dialog->getForm()->geometry(), QRect(Work.right() + 1 - 413, Work.top() + 20, 413, 128));
}

// 120 pixels per inch takes a process whose screen has that ratio from its
// start: the test runs itself again with Qt's scale factor set.
TEST(RunTimeDialog, ScaledToThePrimaryScreen) {
    // The variable marks the child process, which does the measuring and returns. Without this
    // branch each child would start another one.
    if (qEnvironmentVariableIsSet("TW_RUNTIME_DIALOG_SCALED")) {
        ASSERT_EQ(GetPrimaryMonitorPixelsPerInch(), 120);
        const Ref<IyDialog> Dialog = NewFileDialog();
        const QWidget *Edit = Dialog->FindWinControl(QStringLiteral("FileName"));
        // The factor is 120 / 96 = 1.25. The edit's left of 8 becomes 10, its width of 389 becomes
        // 486.25 and is cut to 486, and the form's 413 becomes 516.25, so 516.
        EXPECT_EQ(Edit->x(), 10);
        EXPECT_EQ(Edit->width(), 486);
        EXPECT_EQ(Dialog->getForm()->width(), 516);
        return;
    }
    QProcess Child;
    // The child gets a copy of this process's environment plus the two variables, so it finds the
    // same display and libraries. Qt reads the scale factor as the application starts, so setting
    // it in the running process would come too late.
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("TW_RUNTIME_DIALOG_SCALED"), QStringLiteral("1"));
    Environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    Child.setProcessEnvironment(Environment);
    // Both output streams are merged so that the readAll below can show everything the child
    // printed if it fails.
    Child.setProcessChannelMode(QProcess::MergedChannels);
    // The filter limits the child to this one test, so the rest of the suite does not run again at
    // a scale it was not written for.
    Child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RunTimeDialog.ScaledToThePrimaryScreen")});
    // False means the child did not start or did not end within 60 seconds. The exit code is
    // meaningful only after this, and a failed expectation in the child arrives here as a non-zero
    // code.
    ASSERT_TRUE(Child.waitForFinished(60000));
    EXPECT_EQ(Child.exitCode(), 0) << Child.readAll().toStdString();
}

} // namespace
