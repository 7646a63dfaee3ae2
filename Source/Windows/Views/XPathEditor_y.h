#pragma once
// The one-line field of an XPath expression: a single-line code editor with
// XPath colouring and completion, offsets and selection as a one-line edit
// has them, and an error underline that the evaluation sets (the part of the
// expression where it failed, with the error's message).

#include "Controls/WinControl_y.h"

#include <functional>

class TxEditorSingleLine;
class TyXPathEditor;

using TyXPathEditorNotifyEvent = std::function<void(TyXPathEditor *Sender)>;

class TyXPathEditor : public TWinControlWrapper {
    Q_OBJECT
public:
    explicit TyXPathEditor(QWidget *Owner = nullptr);

    TxEditorSingleLine *getEditorSingleLine() const { return _EditorSingleLine; }

    // The text as an XPath document of its own; single-line from then on.
    virtual QString getText();
    virtual void setText(const QString &Value);
    // In colour group A the caret ends at the end, in B at the start.
    virtual void SelectAll();

    // Offsets count characters from 1; the last one is the place after the
    // text. Setters clamp into FirstOffset..LastOffset.
    int32_t getFirstOffset() const { return 1; }
    virtual int32_t getLastOffset();
    virtual int32_t getOffsetCaret();
    virtual void setOffsetCaret(int32_t Offset);
    virtual int32_t getOffsetCaretSidekick();
    virtual void setOffsetCaretSidekick(int32_t Offset);
    // From 0, as an edit control's selection.
    virtual int32_t getSelStart();
    virtual void setSelStart(int32_t Value);
    virtual int32_t getSelLength();
    // The caret moves Value from the other end (to its left when negative).
    virtual void setSelLength(int32_t Value);
    virtual QString getSelText();
    virtual void setSelText(const QString &Value);

    // The error underline: each setter remakes the field's one error marker
    // from the three values (an offset not set yet stays -1).
    int32_t getOffsetErrorUnderline() const { return _OffsetErrorUnderline; }
    virtual void setOffsetErrorUnderline(int32_t Offset);
    int32_t getOffsetErrorUnderlineSidekick() const { return _OffsetErrorUnderlineSidekick; }
    virtual void setOffsetErrorUnderlineSidekick(int32_t Offset);
    QString getOffsetErrorUnderlineText() const { return _OffsetErrorUnderlineText; }
    virtual void setOffsetErrorUnderlineText(const QString &Text);

    // After every change of the text; after the editor changed its size.
    TyXPathEditorNotifyEvent OnChange, OnSize;

protected:
    QWidget *CreateWinControl() override;

private:
    int32_t Clamped(int32_t Offset);
    void MoveSelection(int32_t Caret, int32_t Sidekick);
    void UpdateErrorUnderline();

    TxEditorSingleLine *_EditorSingleLine = nullptr;
    int32_t _OffsetErrorUnderline = -1;
    int32_t _OffsetErrorUnderlineSidekick = -1;
    QString _OffsetErrorUnderlineText;
};
