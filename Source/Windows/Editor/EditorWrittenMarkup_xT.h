#pragma once
// Markup the completion wrote for the user while they type, and the keys
// that go over it instead of writing it twice. One per editor, reached
// through TxEditor::getWrittenMarkup(); the completion tells it what it
// wrote, the auto-completion interpreter asks it about each typed key. It
// reads the editor's text and moves its selection through the editing
// interpreter only, so that each step is part of the key's one edit.

#include "Text/MarkupPoint_xI.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <vector>

class TxEditor;

class TxEditorWrittenMarkup {
public:
    // The editor outlives this object.
    explicit TxEditorWrittenMarkup(TxEditor *Editor) : _Editor(Editor) {}

    // Markup the completion wrote for the user while they type it by hand:
    // Text lies right after the caret (an end tag), its first Typed
    // characters standing for the key that wrote it ("/" of "/>"). The same
    // keys typed next go over it instead of writing it twice.
    void setWrittenAhead(const QString &Text, int32_t Typed = 0);
    // Keys the user is likely to type next that were written already, just
    // before the caret (the ">" of "/>" written for "/"): they are dropped.
    void setWrittenEcho(const QString &Text);
    void ForgetWritten();
    // Text, just written at (Linepos, Line) on the user's behalf: its
    // elements and end tags are remembered, so that the user, typing the
    // same tags by hand (on later lines too), does not get them twice.
    void AddWrittenTags(const QString &Text, int32_t Linepos, int32_t Line);
    // The user's end tag of Name stands before the caret (or is being
    // closed there): the end tag the editor wrote for it further on, with
    // only layout and other untouched written elements between, is taken
    // back, those elements with it.
    void WithdrawWrittenEndTag(const QString &Name);
    // The user types a start tag of Name: an untouched element of that name
    // the editor wrote next, with only layout between, is taken back, as the
    // user writes its content now.
    void WithdrawWrittenElement(const QString &Name);
    // Whether the key Ch, typed now, goes over written markup; with Act it
    // does so (moves the caret, joins a typed tag with the written one).
    bool TypeOver(QChar Ch, bool Act);

private:
    // See setWrittenAhead and setWrittenEcho.
    struct TyWritten {
        QString Ahead;
        int32_t AheadTyped = 0;
        QString Echo;
        int32_t EchoLinepos = -1, EchoLine = -1;
        // The last key went over a written space.
        bool SteppedSpace = false;
    };
    // Elements and end tags the editor wrote ahead of the caret, each kept by
    // its place counted from the document's end: lines from the last line,
    // and characters from its line's end. Edits before it, where the user
    // types, leave both counts as they were; a place whose text changed is
    // no longer the editor's and is forgotten when next looked at.
    struct TyWrittenTag {
        QString Text; // lines joined with CR LF
        int32_t LinesFromEnd = 0, CharsFromLineEnd = 0;
    };
    // A written tag that still stands where it was written, by place.
    struct TyWrittenTagAt {
        TPoint Head, Tail; // Tail: the place after its last character
        QString Text;
    };

    // The written tags that still stand where they were written, in order;
    // the others are forgotten.
    std::vector<TyWrittenTagAt> StandingWrittenTags();
    // The document's next Count characters from (Linepos, Line), lines
    // joined with CR LF.
    QString TextFrom(int32_t Linepos, int32_t Line, int32_t Count);
    // The text of Line before Linepos, as far back as a tag reaches.
    QString TextBefore(int32_t Linepos, int32_t Line);
    // The document's next Count characters from the caret.
    QString TextAfterCaret(int32_t Count);
    // Removes the text from the caret to Tail, as the one edit of a key.
    void WithdrawTo(TPoint Tail);
    // Whether (Linepos, Line) stands inside a quoted value of the tag begun
    // by the nearest "<" before it on its line.
    bool InAttributeValue(int32_t Line, int32_t Linepos);
    // TypeOver for markup written ahead at the caret.
    bool TypeOverWritten(QChar Ch, bool Act);
    // After a ">" typed by hand at GreaterAt on the caret's line: see
    // WithdrawWrittenEndTag and WithdrawWrittenElement.
    void WithdrawForTypedTag(int32_t GreaterAt);

    TxEditor *_Editor;
    TyWritten _Written;
    std::vector<TyWrittenTag> _WrittenTags;
};
