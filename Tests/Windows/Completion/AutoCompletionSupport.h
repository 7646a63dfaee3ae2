#pragma once
// An editor shown offscreen with the program's typing reactions installed,
// and keys sent to it the way Qt's X11 back end delivers them.

#include "IO/Encoding_y.h"
#include "Windows/Completion/EditorAutoCompletions_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>

namespace autocompletiontest {

// A key as X11 reports it: key, modifiers, attached text, X key code, keysym.
struct TyKey {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
    uint32_t ScanCode;
    uint32_t Keysym;
};

// US layout: the key X reports for each printable ASCII character, with
// Shift where the layout puts the character on the upper level.
inline TyKey KeyOf(QChar Ch) {
    const char16_t c = Ch.unicode();
    switch (c) {
    case u'\r':
        return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 36, 0xff0d};
    case u' ':
        return {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), 65, 0x20};
    default:
        break;
    }
    // The rows of the keyboard, lower and upper level, from their first
    // key's code.
    static const struct {
        const char16_t *Lower, *Upper;
        uint32_t First;
    } rows[] = {{u"1234567890-=", u"!@#$%^&*()_+", 10},
                {u"qwertyuiop[]", u"QWERTYUIOP{}", 24},
                {u"asdfghjkl;'`", u"ASDFGHJKL:\"~", 38},
                {u"\\zxcvbnm,./", u"|ZXCVBNM<>?", 51}};
    for (const auto &row : rows)
        for (const bool upper : {false, true}) {
            const QString keys = QString::fromUtf16(upper ? row.Upper : row.Lower);
            if (const qsizetype i = keys.indexOf(Ch); i >= 0) {
                // Qt names a letter's key by its capital.
                const int key = int(QChar(c).toUpper().unicode());
                return {key, upper ? Qt::ShiftModifier : Qt::NoModifier, QString(Ch), row.First + uint32_t(i),
                        uint32_t(c)};
            }
        }
    ADD_FAILURE() << "no key for " << QString(Ch).toStdString();
    return {0, Qt::NoModifier, QString(), 0, 0};
}

inline const TyKey cUndoKey{Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"), 52, 0x7a};
inline const TyKey cBackspaceKey{Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), 22, 0xff08};
inline const TyKey cDeleteKey{Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), 119, 0xffff};
inline const TyKey cEscapeKey{Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 9, 0xff1b};

// Modifier keys go down first, then the key's press and release, then the
// modifiers come up.
inline void SendKey(QWidget *Window, const TyKey &K) {
    const auto send = [Window](QEvent::Type Type, int Key, Qt::KeyboardModifiers M, uint32_t Code, uint32_t Sym,
                               const QString &Text) {
        QKeyEvent e(Type, Key, M, Code, Sym, 0, Text);
        QApplication::sendEvent(Window, &e);
    };
    if (K.Modifiers & Qt::ShiftModifier)
        send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 50, 0xffe1, QString());
    if (K.Modifiers & Qt::ControlModifier)
        send(QEvent::KeyPress, Qt::Key_Control, K.Modifiers, 37, 0xffe3, QString());
    send(QEvent::KeyPress, K.Key, K.Modifiers, K.ScanCode, K.Keysym, K.Text);
    send(QEvent::KeyRelease, K.Key, K.Modifiers, K.ScanCode, K.Keysym, K.Text);
    if (K.Modifiers & Qt::ControlModifier)
        send(QEvent::KeyRelease, Qt::Key_Control, K.Modifiers & ~Qt::ControlModifier, 37, 0xffe3, QString());
    if (K.Modifiers & Qt::ShiftModifier)
        send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, 50, 0xffe1, QString());
}

inline void TypeKeys(QWidget *Window, const QString &Keys) {
    for (const QChar ch : Keys)
        SendKey(Window, KeyOf(ch));
}

// File: a name in /tmp, or a file URL.
inline Ref<IyFiletype> FiletypeNamed(const QString &File, TyFiletypeID ID) {
    const QString url = File.startsWith(u"file:") ? File : QStringLiteral("file:///tmp/") + File;
    return New<CyFiletype>(New<CyURL>(url), true, ID, TyFiletypeIDNamespace::idnXMLFile,
                           TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3, nullptr);
}

// The whole text with LF between lines.
inline QString TextOf(TxEditor *Editor) {
    return Editor->getFullText().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Text: "|" marks the caret (removed before loading).
struct TyAutoCompletionFixture {
    explicit TyAutoCompletionFixture(QString Text, const QString &File = QStringLiteral("doc.xml"),
                                     TyFiletypeID ID = TyFiletypeID::idXML, std::unique_ptr<TxEditor> Made = nullptr) {
        InstallFiletypeTextHooks();
        InstallEditorAutoCompletion();
        Editor = Made ? std::move(Made) : std::make_unique<TxEditor>();
        Editor->resize(640, 480);
        Editor->show();
        const qsizetype bar = Text.indexOf(u'|');
        int32_t line = 1, column = 1;
        if (bar >= 0) {
            const QString before = Text.left(bar);
            line = int32_t(before.count(u'\n')) + 1;
            column = int32_t(bar - (before.lastIndexOf(u'\n') + 1)) + 1;
            Text.remove(bar, 1);
        }
        EXPECT_TRUE(Editor->LoadText(Text));
        Editor->setIndentationOptions(
            {TxIndentationOption::ioIndentOnEnter, TxIndentationOption::ioSmartIndentOnEnter});
        Editor->setIndentUsingSpaces(true);
        Editor->setIndentWidth(2);
        Editor->setXMLCompletionOptions({TxXMLCompletionOption::coXMLCompletionEnabled,
                                         TxXMLCompletionOption::coAddClosingTag,
                                         TxXMLCompletionOption::coAutoCloseTag});
        Editor->getMarkupDocument()->setFiletype(FiletypeNamed(File, ID));
        // A document of its own place is detected from its text as a load
        // finds it: its grammar and namespaces.
        if (File.startsWith(u"file:"))
            Editor->UpdateFiletype(true, true);
        else
            Editor->UpdateFiletype();
        Editor->ExecMoveSelectionTo(column, line, column, line);
        Editor->setFocus();
    }
    ~TyAutoCompletionFixture() {
        Editor.reset();
        UninstallEditorAutoCompletion();
    }
    // The text with "|" at the caret.
    QString TextWithCaret() const {
        QStringList lines = TextOf(Editor.get()).split(u'\n');
        const int32_t l = Editor->getLine(), c = Editor->getCharOffset();
        if (l >= 1 && l <= lines.size())
            lines[l - 1].insert(std::min<qsizetype>(c - 1, lines[l - 1].size()), u'|');
        return lines.join(u'\n');
    }
    std::unique_ptr<TxEditor> Editor;
};

} // namespace autocompletiontest
