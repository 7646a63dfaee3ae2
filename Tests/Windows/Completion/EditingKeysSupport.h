#pragma once
// Editing as people edit: key scripts with moves (End, Home, arrows,
// Ctrl+Home/End), corrections, undo and clicks, sent to an editor the way
// Qt's X11 back end delivers them.

#include "AutoCompletionSupport.h"

#include "Drawing/Canvas_xT.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRegularExpression>

namespace editingkeys {

using autocompletiontest::SendKey;
using autocompletiontest::TyKey;

inline const TyKey cHome{Qt::Key_Home, Qt::NoModifier, QString(), 110, 0xff50};
inline const TyKey cEnd{Qt::Key_End, Qt::NoModifier, QString(), 115, 0xff57};
inline const TyKey cLeft{Qt::Key_Left, Qt::NoModifier, QString(), 113, 0xff51};
inline const TyKey cUp{Qt::Key_Up, Qt::NoModifier, QString(), 111, 0xff52};
inline const TyKey cRight{Qt::Key_Right, Qt::NoModifier, QString(), 114, 0xff53};
inline const TyKey cDown{Qt::Key_Down, Qt::NoModifier, QString(), 116, 0xff54};
inline const TyKey cCtrlHome{Qt::Key_Home, Qt::ControlModifier, QString(), 110, 0xff50};
inline const TyKey cCtrlEnd{Qt::Key_End, Qt::ControlModifier, QString(), 115, 0xff57};
inline const TyKey cRedo{Qt::Key_Y, Qt::ControlModifier, QStringLiteral("\x19"), 29, 0x79};

// A left click on the character cell at (Column, Line), as a person clicks
// on the text they see: the editor is to be tall and wide enough to show it.
inline void ClickAt(TxEditor *Editor, int32_t Column, int32_t Line) {
    static int64_t time = 0;
    // The person sees the text as it is drawn now.
    QCoreApplication::processEvents();
    const TRect r = Editor->getDCaret2(TPoint{Column, Line});
    const TyPoint w = Editor->getCanvas()->Canvas2Window(TyPoint{r.Left, (r.Top + r.Bottom) / 2});
    const QPointF at(w.X + 1, w.Y);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, Editor->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // Clicks far apart in time never make a double click.
        time += 10000;
        e.setTimestamp(quint64(time));
        QApplication::sendEvent(Editor, &e);
    }
}

// Keys: characters are typed ("\n" is Return); {End}, {Home}, {Left},
// {Right}, {Up}, {Down}, {C-Home}, {C-End}, {BS} (Backspace), {Del},
// {Undo}, {Redo}, {Esc} press those keys; {L:C} clicks on line L, column C.
// A number before a key name repeats it ({4Left}).
inline void Edit(TxEditor *Editor, const QString &Keys) {
    static const QRegularExpression token(QStringLiteral("\\{(?:(\\d+):(\\d+)|(\\d*)([A-Za-z-]+))\\}"));
    qsizetype i = 0;
    while (i < Keys.size()) {
        const QRegularExpressionMatch m = token.match(Keys, i, QRegularExpression::NormalMatch,
                                                      QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) {
            const QChar ch = Keys.at(i++);
            autocompletiontest::TypeKeys(Editor, ch == u'\n' ? QStringLiteral("\r") : QString(ch));
            continue;
        }
        i = m.capturedEnd();
        if (m.capturedLength(1) > 0) {
            ClickAt(Editor, m.captured(2).toInt(), m.captured(1).toInt());
            continue;
        }
        const QString name = m.captured(4);
        const int times = m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();
        const std::pair<const char *, TyKey> keys[] = {
            {"End", cEnd},
            {"Home", cHome},
            {"Left", cLeft},
            {"Right", cRight},
            {"Up", cUp},
            {"Down", cDown},
            {"C-Home", cCtrlHome},
            {"C-End", cCtrlEnd},
            {"BS", autocompletiontest::cBackspaceKey},
            {"Del", autocompletiontest::cDeleteKey},
            {"Undo", autocompletiontest::cUndoKey},
            {"Redo", cRedo},
            {"Esc", autocompletiontest::cEscapeKey},
        };
        const auto key = std::find_if(std::begin(keys), std::end(keys),
                                      [&](const auto &K) { return name == QLatin1String(K.first); });
        if (key == std::end(keys)) {
            ADD_FAILURE() << "no key named " << name.toStdString();
            return;
        }
        for (int n = 0; n < times; ++n)
            SendKey(Editor, key->second);
    }
}

} // namespace editingkeys
