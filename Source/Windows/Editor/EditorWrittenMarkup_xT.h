#pragma once
// Markup the completion wrote for the user while they type, and the keys
// that go over it instead of writing it twice. One per editor, reached
// through TxEditor::getWrittenMarkup(); the completion tells it what it
// wrote, the auto-completion interpreter asks it about each typed key. It
// reads the editor's text and moves its selection through the editing
// interpreter only, so that each step is part of the key's one edit.

#include "Text/MarkupPoint_xI.h"
#include "Text/MarkupSelection_xI.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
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
    // Backspace after keys that were dropped as written already, the rest
    // still written before the caret: it takes back the user's last key,
    // which is the editor's again, and the text stays as it is. Whether it
    // did.
    bool TakeBackDroppedKey();
    // Text, just written at (Linepos, Line) on the user's behalf: its
    // elements and end tags are remembered, so that the user, typing the
    // same tags by hand (on later lines too), does not get them twice.
    void AddWrittenTags(const QString &Text, int32_t Linepos, int32_t Line);
    // The editor wrote the end tag of Name before the caret for the user
    // (the name "</" asked for): the end tag it wrote for that element
    // further on, with only layout and other untouched written elements
    // between, is taken back, those elements with it.
    void WithdrawWrittenEndTag(const QString &Name);
    // The user types a start tag of Name, from TagHead: an untouched element
    // of that name the editor wrote next, with only layout between, is
    // taken back, as the user writes its content now; so is one written in
    // the same element further on or before, as the user writes it here.
    void WithdrawWrittenElement(const QString &Name, TPoint TagHead);
    // Whether the text after the caret, closing only what it opens, next
    // ends an element Name: the user typed a start tag before content and
    // an end tag that stand already (a word wrapped after its end tag).
    // End tags the editor wrote on the way, which close elements around
    // the user's, are passed over.
    bool EndTagFollows(const QString &Name) { return EndTagFollows(Name, nullptr); }
    // Whether the text after the caret, closing only what it opens, ends
    // the elements Names in their order (the user's new element, then those
    // around it): an element of its name around it has its own end tag.
    bool EndTagsFollow(const QStringList &Names);
    // Where EndTagFollows holds: the end tags the editor wrote that it
    // passed over give way, as the user's element now ends after them.
    void WithdrawEndTagsBeforeOwn(const QString &Name);
    // End tags the editor wrote before Limit that the user's own end tag
    // of that name, ending after Limit, now closes instead, the content
    // between closing only what it opens (the user went past the written
    // one, or typed the content's missing start tag later): they give way,
    // with the editor's end tags between for the elements around. Whether
    // one did. Typed: the end tag the user is typing at Limit, not yet in
    // the text, which is the only one looked for then.
    bool WithdrawStrandedEndTags(TPoint Limit, const QString &Typed = QString());
    // A line break was just written at the end of the caret's line, before
    // the end tag that now begins the next line (Return between two tags):
    // withdrawing that tag, written too, takes its line with it.
    void WrittenLineBeforeNextLine();
    // Whether the key Ch, typed now, goes over written markup; with Act it
    // does so (moves the caret, joins a typed tag with the written one).
    bool TypeOver(QChar Ch, bool Act);

private:
    struct TyWrittenTagAt;
    bool EndTagFollows(const QString &Name, std::vector<TyWrittenTagAt> *Passed);
    // See setWrittenAhead and setWrittenEcho.
    struct TyWritten {
        QString Ahead;
        int32_t AheadTyped = 0;
        QString Echo;
        int32_t EchoLinepos = -1, EchoLine = -1;
        // The echo is the rest of an end tag's name the editor chose; the
        // end tag written further on for that name, taken back at once,
        // was this text right after the echo.
        bool EchoOfName = false;
        QString EchoWithdrawn;
        // The keys of the echo the user typed and that were dropped.
        QString EchoDropped;
        // The last key went over a written space.
        bool SteppedSpace = false;
    };
    // Elements and end tags the editor wrote ahead of the caret, each kept as
    // a selection of the document, whose first point (its head) moves with
    // every edit as the markers' places do: text typed or removed before it,
    // on its line or any other, moves it along. A tag edited inside, or
    // whose text no longer stands at its head, was changed by hand: it is no
    // longer the editor's, and is forgotten when next looked at.
    struct TyWrittenTag {
        QString Text; // lines joined with CR LF
        Ref<IxMarkupSelection> Place;
        std::shared_ptr<bool> Touched;
        // The line break and indentation before it were written with it.
        bool LineWritten = false;
    };
    // A written tag that still stands where it was written, by place.
    struct TyWrittenTagAt {
        TPoint Head, Tail; // Tail: the place after its last character
        QString Text;
        bool LineWritten = false;
    };

    // Whether the written Text stands from Head (its lines below the first
    // indented as they may be); Tail is then the place after it.
    bool StandsAt(const QString &Text, TPoint Head, TPoint &Tail);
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
    // Removes the text from the caret (or From, after it) to Tail, as the one
    // edit of a key. The text taken away is given back.
    QString WithdrawTo(TPoint Tail, TPoint From = {0, 0});
    // The written tags whose head lies from From up to Tail, about to be
    // removed, are forgotten.
    void ForgetWrittenTagsIn(TPoint From, TPoint Tail);
    // Whether (Linepos, Line) stands inside a quoted value of the tag begun
    // by the nearest "<" before it on its line.
    bool InAttributeValue(int32_t Line, int32_t Linepos);
    // TypeOver for markup written ahead at the caret.
    bool TypeOverWritten(QChar Ch, bool Act);
    // After a ">" typed by hand at GreaterAt on the caret's line: see
    // WithdrawTypedEndTag and WithdrawWrittenElement.
    void WithdrawForTypedTag(int32_t GreaterAt);
    // WithdrawWrittenEndTag for a written end tag of Name after the caret;
    // whether there was one (its text, with the layout before it, in
    // Withdrawn).
    bool WithdrawEndTagAhead(const QString &Name, QString *Withdrawn = nullptr);
    // The user's own end tag of Name, typed by hand from TagHead on, closes
    // an element whose end tag the editor wrote: after the caret as in
    // WithdrawWrittenEndTag, or before the user's tag where they went past
    // it (End, arrows, a click) and typed the element's further content, or
    // wrapped text that was there. The written one is taken back.
    void WithdrawTypedEndTag(const QString &Name, TPoint TagHead);
    // Removes a written tag before or after the caret, with the line
    // written for it, keeping the caret where it stands in the text.
    void WithdrawWrittenTag(const TyWrittenTagAt &Tag);
    // After the user's own end tag of Name: the next element of that name
    // after the caret, whose start tag the user typed before its content
    // and end tag while it seemed to lie inside the element now closed, got
    // an end tag written after its start tag (the user may have typed
    // content in it since); that one gives way, with the line written for
    // it. Whether one did.
    bool WithdrawEndTagOfNextElement(const QString &Name);
    // The user's own end tag of Name, typed before content that stands
    // (closing only what it opens), closes the element whose end tag the
    // editor wrote after that content: the written one gives way, with the
    // elements the editor wrote in that element after the content. Whether
    // it did.
    bool WithdrawEndTagAfterContent(const QString &Name);
    // The user's own end tag of Name, typed at TagHead after a written end
    // tag of Name and only the user's end tags of Name between (a start tag
    // typed before the user's end tag inside an element of its name got one
    // written): where the elements open before the written one leave the
    // user's tag nothing to close, the written one gives way, and the end
    // tags after it close those elements instead. Whether it did.
    bool WithdrawEndTagBeforeTheirs(const QString &Name, TPoint TagHead);
    // The names of the elements open before At, the innermost first, as far
    // back as the user's content may reach; Whole when read from the
    // document's start. False when the markup there does not nest.
    bool OpenBefore(TPoint At, QStringList &Open, bool &Whole);
    // The text from From on, as far as the user's content may reach; Whole
    // false when it cannot be read.
    QString TextAhead(TPoint From, bool &Whole);
    // Removes the text from Head to Tail, before the caret, keeping the
    // caret where it stands in the text; with LineWritten the line too,
    // when nothing else stands on it.
    void WithdrawBefore(TPoint Head, TPoint Tail, bool LineWritten);
    // The text from From to To (lines joined with CR LF); empty with Whole
    // false when it is longer than a tag's reach back.
    QString TextBetween(TPoint From, TPoint To, bool &Whole);
    // The user typed the written tag at Head themselves (joined theirs with
    // it): it is theirs now; of a written element only its content and end
    // tag, after its start tag of StartTag characters, stay the editor's.
    void TypedOverWrittenTag(TPoint Head, int32_t StartTag);

    TxEditor *_Editor;
    TyWritten _Written;
    std::vector<TyWrittenTag> _WrittenTags;
};
