#pragma once
// Where words and lines begin and end in an editor's text, and the selection
// of the document, a line or the word at the caret; and the expanders that
// grow a selection in characters, words or lines while the left button is
// held after a click, a double click or a triple click.

#include "Text/MarkupPoint_xI.h"

class TxEditor;

class IxMover : public virtual IxObject {
public:
    virtual bool FindBeginOfLine(int32_t &C, int32_t &L) = 0;
    virtual bool FindEndOfLine(int32_t &C, int32_t &L) = 0;
    // Direction -1 or +1; any other leaves the position.
    virtual bool FindBeginOfWord(int32_t &C, int32_t &L, int32_t Direction, bool WhitespaceOK) = 0;
    virtual bool FindEndOfWord(int32_t &C, int32_t &L, int32_t Direction) = 0;
    virtual void SelectDocument() = 0;
    virtual void SelectLine(int32_t L) = 0;
    virtual void SelectWord() = 0;
    virtual bool getIsBeginOfDocument(int32_t C, int32_t L) = 0;
    virtual bool getIsEndOfDocument(int32_t C, int32_t L) = 0;
    virtual bool getIsBeginOfLine(int32_t C, int32_t L) = 0;
    virtual bool getIsEndOfLine(int32_t C, int32_t L) = 0;
    virtual bool getIsBeginOfWord(int32_t C, int32_t L, bool WhitespaceOK) = 0;
    virtual bool getIsEndOfWord(int32_t C, int32_t L) = 0;
};

class TxMover : public TxObject, public virtual IxMover {
public:
    explicit TxMover(TxEditor *Editor) : _Editor(Editor) {}

    void SelectDocument() override;
    void SelectLine(int32_t L) override;
    void SelectWord() override;
    bool getIsBeginOfDocument(int32_t C, int32_t L) override;
    bool getIsEndOfDocument(int32_t C, int32_t L) override;
    bool getIsBeginOfLine(int32_t C, int32_t L) override;
    bool getIsEndOfLine(int32_t C, int32_t L) override;

protected:
    // The editor owns its mover.
    TxEditor *const _Editor;
};

// The mover of every text document.
class TxMoverNoXML : public TxMover {
public:
    using TxMover::TxMover;

    bool FindBeginOfLine(int32_t &C, int32_t &L) override;
    bool FindEndOfLine(int32_t &C, int32_t &L) override;
    bool FindBeginOfWord(int32_t &C, int32_t &L, int32_t Direction, bool WhitespaceOK) override;
    bool FindEndOfWord(int32_t &C, int32_t &L, int32_t Direction) override;
    bool getIsBeginOfWord(int32_t C, int32_t L, bool WhitespaceOK) override;
    bool getIsEndOfWord(int32_t C, int32_t L) override;

private:
    // One position back or forward, across line ends; false at the document's
    // begin or end.
    bool Step(int32_t &C, int32_t &L, int32_t Direction);
    QChar CharAt(int32_t L, int32_t Index);
};

// The mover of binary documents: nothing is a word, nothing moves.
class TxMoverBinary : public TxMover {
public:
    using TxMover::TxMover;

    bool FindBeginOfLine(int32_t &, int32_t &) override { return false; }
    bool FindEndOfLine(int32_t &, int32_t &) override { return false; }
    bool FindBeginOfWord(int32_t &, int32_t &, int32_t, bool) override { return false; }
    bool FindEndOfWord(int32_t &, int32_t &, int32_t) override { return false; }
    void SelectDocument() override {}
    void SelectLine(int32_t) override {}
    void SelectWord() override {}
    bool getIsBeginOfWord(int32_t, int32_t, bool) override { return false; }
    bool getIsEndOfWord(int32_t, int32_t) override { return false; }
};

class IxSelectionExpander : public virtual IxObject {
public:
    // The mouse is now over this position.
    virtual void MoveCaret(const Ref<IxMarkupPoint> &MarkupPoint) = 0;
};

// Qt sends the moves of a held button to the pressed window by itself, so the
// expander needs no capture of its own.
class TxSelectionExpander : public TxObject, public virtual IxSelectionExpander {
public:
    explicit TxSelectionExpander(TxEditor *Editor);

    // The selection when the expander was made, smaller point first.
    Ref<IxMarkupArea> getSelectionArea() const { return _SelectionArea; }

protected:
    // Where P lies against the area: -1 before, 1 after, 0 within (both ends
    // included).
    int32_t Where(const Ref<IxMarkupPoint> &P);
    void MoveSelectionTo(int32_t CaretC, int32_t CaretL, int32_t AnchorC, int32_t AnchorL);
    void RestoreArea();

    TxEditor *const _Editor;
    const Ref<IxMarkupArea> _SelectionArea;
};

class TxSelectionExpanderCharacter : public TxSelectionExpander {
public:
    using TxSelectionExpander::TxSelectionExpander;
    void MoveCaret(const Ref<IxMarkupPoint> &MarkupPoint) override;
};

class TxSelectionExpanderWord : public TxSelectionExpander {
public:
    using TxSelectionExpander::TxSelectionExpander;
    void MoveCaret(const Ref<IxMarkupPoint> &MarkupPoint) override;
};

class TxSelectionExpanderLine : public TxSelectionExpander {
public:
    using TxSelectionExpander::TxSelectionExpander;
    void MoveCaret(const Ref<IxMarkupPoint> &MarkupPoint) override;
};
