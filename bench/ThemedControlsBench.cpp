// The themed controls against Qt's own widgets, offscreen: typing 10,000
// characters one by one into the edit and into a QLineEdit; five letters
// into a combo box of 10,000 items with completion and into a QLineEdit
// with a QCompleter; painting a dialog of 60 buttons, check boxes and
// labels of each kind. The ratios are printed at the end.
#include "BenchGui.h"

#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/LabelW_y.h"

#include <QCheckBox>
#include <QCompleter>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>

namespace {

// A typed character as X delivers it: press and release with its text.
void TypeOne(QWidget *Target, QChar Ch) {
    // Qt's key codes for letters are those of the capitals, so a typed b goes as Qt::Key_B (0x42)
    // while the event's text stays the small b. For a space the key code and the character are the
    // same number, 0x20.
    const int Key = Ch.isLetter() ? Ch.toUpper().unicode() : Ch.unicode();
    QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, QString(Ch));
    // sendEvent runs the handlers before it returns and does not take the event over, so the event
    // can lie on the stack and all its work falls into the caller's time.
    QApplication::sendEvent(Target, &Press);
    QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, QString(Ch));
    QApplication::sendEvent(Target, &Release);
}

// The alphabet repeats every 26: 0 gives a, 25 gives z and 27 gives b.
QChar Letter(int I) { return QChar(u'a' + I % 26); }

// Form and edit are built and shown anew in each round, inside the time, so every round types into
// an empty edit. The QLineEdit benchmark does the same, and the two must stay alike for their
// ratio to mean anything.
void BM_TypeIntoEditW(benchmark::State &State) {
    for (auto _ : State) {
        QWidget Form;
        auto *Edit = new TEditW(&Form);
        Edit->resize(300, Edit->height());
        Form.show();
        Edit->setFocus();
        for (int I = 0; I < 10000; ++I)
            TypeOne(Edit, Letter(I));
        benchmark::DoNotOptimize(Edit->getText().size());
    }
}
// The fixed count becomes part of the reported name, as /iterations:3, and main looks the time up
// by that full name.
BENCHMARK(BM_TypeIntoEditW)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TypeIntoQLineEdit(benchmark::State &State) {
    for (auto _ : State) {
        QWidget Form;
        auto *Edit = new QLineEdit(&Form);
        Edit->resize(300, Edit->sizeHint().height());
        Form.show();
        Edit->setFocus();
        for (int I = 0; I < 10000; ++I)
            TypeOne(Edit, Letter(I));
        benchmark::DoNotOptimize(Edit->text().size());
    }
}
BENCHMARK(BM_TypeIntoQLineEdit)->Unit(benchmark::kMillisecond)->Iterations(3);

// The two letters run through all 676 pairs before they repeat: item 0 is "aa item 0", item 27 is
// "bb item 27", and the first with zz is item 675, since 675 % 26 and 675 / 26 are both 25.
QStringList TenThousandItems() {
    QStringList Items;
    Items.reserve(10000);
    for (int I = 0; I < 10000; ++I)
        Items << QStringLiteral("%1%2 item %3").arg(Letter(I)).arg(Letter(I / 26)).arg(I);
    return Items;
}

// Five letters that the last items start with, so completion walks far.
const QString FiveLetters = QStringLiteral("zz it");

// The items are assigned once, before the loop, so only the clearing, the focus and the five keys
// are timed.
void BM_ComboBoxCompletion(benchmark::State &State) {
    const QStringList Items = TenThousandItems();
    QWidget Form;
    auto *Box = new TComboBoxW(&Form);
    Box->ItemsAssign(Items);
    Form.show();
    for (auto _ : State) {
        // Emptied first, else the letters would be added to the text the last round left.
        Box->setText(QString());
        Box->SetFocus();
        for (const QChar Ch : FiveLetters)
            TypeOne(Box->getEditW(), Ch);
        benchmark::DoNotOptimize(Box->getText().size());
    }
}
BENCHMARK(BM_ComboBoxCompletion)->Unit(benchmark::kMicrosecond);

// The peer completes inline, in the edit itself, so no popup window enters its time. Model and
// completer are children of the edit and the edit of the form, which frees them all.
void BM_QCompleterCompletion(benchmark::State &State) {
    const QStringList Items = TenThousandItems();
    QWidget Form;
    auto *Edit = new QLineEdit(&Form);
    auto *Completer = new QCompleter(new QStringListModel(Items, Edit), Edit);
    Completer->setCaseSensitivity(Qt::CaseInsensitive);
    Completer->setCompletionMode(QCompleter::InlineCompletion);
    Edit->setCompleter(Completer);
    Form.show();
    for (auto _ : State) {
        Edit->clear();
        Edit->setFocus();
        for (const QChar Ch : FiveLetters)
            TypeOne(Edit, Ch);
        benchmark::DoNotOptimize(Edit->text().size());
    }
}
BENCHMARK(BM_QCompleterCompletion)->Unit(benchmark::kMicrosecond);

// Button alone decides which setters are used, so the three classes must come from the same
// family. The branch not taken is never instantiated, which lets each family lack the other's
// setters.
template <class Button, class Check, class Label> void PaintSixty(benchmark::State &State) {
    QWidget Form;
    auto *Grid = new QGridLayout(&Form);
    for (int I = 0; I < 20; ++I) {
        const QString Caption = QStringLiteral("&Caption %1").arg(I);
        auto *B = new Button(&Form);
        auto *C = new Check(&Form);
        auto *L = new Label(&Form);
        if constexpr (std::is_same_v<Button, TPushButtonW>) {
            B->setCaptionW(Caption);
            C->setCaptionW(Caption);
            L->setCaption(Caption);
        } else {
            B->setText(Caption);
            C->setText(Caption);
            L->setText(Caption);
        }
        Grid->addWidget(B, I, 0);
        Grid->addWidget(C, I, 1);
        Grid->addWidget(L, I, 2);
    }
    // Sized and shown before the loop, so that the first layout is not counted as painting.
    Form.resize(600, 800);
    Form.show();
    Settle();
    // grab renders the form and its children into a new pixmap, in full each round; using the
    // cache key keeps the result from being optimized away.
    for (auto _ : State)
        benchmark::DoNotOptimize(Form.grab().cacheKey());
}

void BM_PaintSixtyThemed(benchmark::State &State) { PaintSixty<TPushButtonW, TCheckBoxW, TLabelW>(State); }
BENCHMARK(BM_PaintSixtyThemed)->Unit(benchmark::kMicrosecond);

void BM_PaintSixtyQt(benchmark::State &State) { PaintSixty<QPushButton, QCheckBox, QLabel>(State); }
BENCHMARK(BM_PaintSixtyQt)->Unit(benchmark::kMicrosecond);

} // namespace

// The platform is set before the application object, which reads it when built; the last argument
// 0 leaves a value from the environment in force.
int main(int argc, char **argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TyTimesReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    // Ours comes first, then the peer, by their names as reported. Changing an Iterations call
    // above changes the name to look up here.
    Reporter.PrintRatio("BM_TypeIntoEditW/iterations:3", "BM_TypeIntoQLineEdit/iterations:3",
                        "typing 10,000 characters / QLineEdit", 2.0);
    Reporter.PrintRatio("BM_ComboBoxCompletion", "BM_QCompleterCompletion", "five letters with completion / QCompleter",
                        1.5);
    Reporter.PrintRatio("BM_PaintSixtyThemed", "BM_PaintSixtyQt", "painting 60 controls / Qt's widgets", 2.0);
    benchmark::Shutdown();
    return 0;
}
