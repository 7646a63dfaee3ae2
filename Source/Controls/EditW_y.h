#pragma once
// The program's single-line edit. It paints everything itself through the
// chain of text painters: the text (or a row of password circles), the
// selection between the caret and its anchor, an error range underlined,
// an optional icon, and its own blinking caret. It keeps a two-record undo
// that toggles, refuses the characters of its filter wherever they come
// from (keys, paste, input method), holds multi-line values in an escaped
// one-line form, and copies that form between two edits of the same escape
// type under a clipboard format of its own while other programs receive
// and deliver plain text.

#include "Controls/ControlsAccessible_y.h"
#include "Controls/EditWCaret_y.h"
#include "Controls/ImageListW_y.h"
#include "Controls/TextPainters_y.h"
#include "Controls/WinControlW_y.h"
#include "Text/E2U_y.h"

#include <QPointer>

#include <array>

class TEditW;

using TEditWChangeEvent = std::function<void(TEditW *Sender)>;
using TEditWFilterEvent = std::function<void(TEditW *Sender, int32_t Position, QChar Ch, bool &Accept)>;
using TEditWUndoEvent = std::function<void(TEditW *Sender)>;

struct TEditWUndo {
    int32_t OffsetCaret = 0;
    int32_t OffsetCaretSidekick = 0;
    int32_t OffsetErrorUnderline = 0;
    int32_t OffsetErrorUnderlineSidekick = 0;
    QString OffsetErrorUnderlineText;
    QString TextEncrypted;
    QString Text;
};
using TArrayOfEditWUndo = std::array<TEditWUndo, 2>;

// The MIME types of the escaped forms, beside text/plain.
extern const char *const EditWRegExprEscapedMime;
extern const char *const EditWWhitespaceEscapedMime;

class TEditW : public TWinControlW, public TyAccessibleControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ getText WRITE setText)
    Q_PROPERTY(QString Filter READ getFilter WRITE setFilter)
    Q_PROPERTY(bool Password READ getPassword WRITE setPassword)
    Q_PROPERTY(bool ReadOnly READ getReadOnly WRITE setReadOnly)
public:
    explicit TEditW(QWidget *Owner = nullptr);

    // Offsets lie between characters: 1 before the first, LastOffset after
    // the last. x positions are canvas positions from the start of the text.
    virtual int32_t MapC2X(int32_t C);
    virtual int32_t MapX2C(int32_t X, int32_t Gravity);
    virtual int32_t MapX2C(int32_t X);
    virtual void Clear();
    virtual void SelectAll();
    virtual void SelectWord();
    virtual void ClearUndo();
    virtual void Undo();
    virtual bool CanUndo();
    // Text without the filter's characters, those OnFilter refuses, tabs and
    // line breaks; Offset is the 0-based index it will be inserted at.
    virtual QString FilterText(int32_t Offset, const QString &Text);
    virtual void AdjustHeight();

    Ref<IyTextPainters> getTextPainters() { return _TextPainters; }
    int32_t getFirstVisibleCharOffset();
    void setFirstVisibleCharOffset(int32_t Value);
    int32_t getLastVisibleCharOffset();
    void setLastVisibleCharOffset(int32_t Value);
    int32_t getVisibleCharCount();

    int32_t getOffsetCaret() const { return _OffsetCaret; }
    virtual void setOffsetCaret(int32_t Value);
    int32_t getOffsetCaretSidekick() const { return _OffsetCaretSidekick; }
    virtual void setOffsetCaretSidekick(int32_t Value);
    int32_t getOffsetErrorUnderline() const { return _OffsetErrorUnderline; }
    void setOffsetErrorUnderline(int32_t Value);
    int32_t getOffsetErrorUnderlineSidekick() const { return _OffsetErrorUnderlineSidekick; }
    void setOffsetErrorUnderlineSidekick(int32_t Value);
    QString getOffsetErrorUnderlineText() const { return _OffsetErrorUnderlineText; }
    void setOffsetErrorUnderlineText(const QString &Value);
    int32_t getSelStart() const { return std::min(_OffsetCaret, _OffsetCaretSidekick) - 1; }
    void setSelStart(int32_t Value);
    int32_t getSelLength() const { return std::abs(_OffsetCaret - _OffsetCaretSidekick); }
    void setSelLength(int32_t Value);
    QString getSelText() const { return _Text.mid(getSelStart(), getSelLength()); }
    virtual void setSelText(const QString &NewText);
    int32_t getFirstOffset() const { return 1; }
    int32_t getLastOffset() const { return int32_t(_TextEncrypted.size()) + 1; }
    int32_t getXOffset();
    int32_t getYOffset();
    bool getIgnoreUndo() const { return _IgnoreUndo; }
    void setIgnoreUndo(bool Value) { _IgnoreUndo = Value; }
    QChar getPasswordChar() const { return _Password ? QChar(0x25CF) : QChar(u' '); }
    TyE2UEscapeType getEscapeType() const { return _EscapeType; }
    void setEscapeType(TyE2UEscapeType Value) { _EscapeType = Value; }
    QString getFilter() const { return _Filter; }
    void setFilter(const QString &Value) { _Filter = Value; }
    int32_t getFixedHeight() const { return _FixedHeight; }
    void setFixedHeight(int32_t Value);
    int32_t getImageIndex() const { return _ImageIndex; }
    void setImageIndex(int32_t Value);
    TCustomImageListW *getImages() const { return _Images; }
    void setImages(TCustomImageListW *Value);
    bool getPassword() const { return _Password; }
    void setPassword(bool Value);
    bool getReadOnly() const { return _ReadOnly; }
    void setReadOnly(bool Value);
    QString getText() const { return _Text; }
    virtual void setText(const QString &Value);
    QString getTextUnescaped() const { return CyE2U::Unescape(_Text, _EscapeType); }
    void setTextUnescaped(const QString &Value) { setText(CyE2U::Escape(Value, _EscapeType)); }
    QString getTextEncrypted() const { return _TextEncrypted; }
    const TArrayOfEditWUndo &getUndos() const { return _Undos; }
    // The input method's composition, shown at the caret until committed.
    QString getPreeditText() const { return _PreeditText; }
    Ref<IyEditWCaret> getCaret() const { return _Caret; }
    // The horizontal scroll position: the canvas x shown at the left margin.
    int32_t getScrollX() const { return _ScrollX; }

    bool getHeightFixedByFont() override { return true; }
    bool getIsIMESupported() override { return true; }
    QString getNCThemeDataName() override { return QStringLiteral("EDIT"); }
    Ref<IyThemeRendererThemeDetails> getNCThemeDetails() override;
    int32_t getDlgCode() override;

    bool CanCopyToClipboard() override;
    bool CanCutToClipboard() override;
    bool CanPasteFromClipboard() override;
    void CopyToClipboardEvent() override;
    void CutToClipboardEvent() override;
    void PasteFromClipboardEvent() override;

    QAccessible::Role getAccessibleRole() const override { return QAccessible::EditableText; }
    QString getAccessibleName() const override { return accessibleName(); }
    QString getAccessibleValue() const override { return _Text; }
    bool getAccessibleReadOnly() const override { return _ReadOnly; }
    bool getAccessiblePassword() const override { return _Password; }

    TEditWChangeEvent OnChange;
    TEditWFilterEvent OnFilter;
    TEditWUndoEvent OnUndo;

protected:
    void CreateAndShowCaret() override;
    void HideAndDestroyCaret() override;
    void IMECompositionEvent(const QString &Text) override;
    void EnterEvent() override;
    void KeyDownEvent(uint16_t CharCode, Qt::KeyboardModifiers Keys) override;
    void KeyPressEvent(const QString &Text) override;
    void MouseMoveEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void LeftButtonDoubleClickEvent() override;
    void LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void PopupMenuEvent(int32_t X, int32_t Y) override;
    void EnabledChangedEvent() override;
    void FontChangedEvent() override;
    void PaintBGEvent() override;
    void PaintFGEvent() override;
    void SizeEvent() override;
    void CreateWnd() override;
    bool event(QEvent *Event) override;
    void inputMethodEvent(QInputMethodEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;
    void showEvent(QShowEvent *Event) override;

    // Replaces the selection with Text as typing does (filtered), unless
    // read-only.
    void InsertTyped(const QString &Text);
    void RefreshCaret();
    void MoveCaret(int32_t Offset, Qt::KeyboardModifiers Keys);

private:
    void CalcMargins();
    int32_t Clamp(int32_t Offset) const { return std::clamp(Offset, getFirstOffset(), getLastOffset()); }
    TyArrayOfInt64 Measure();
    int32_t CaretX();

    Ref<IyEditWCaret> _Caret;
    bool _IgnoreUndo = false;
    Ref<IyTextPainters> _TextPainters;
    TyE2UEscapeType _EscapeType = TyE2UEscapeType::etNewlines;
    QString _Filter;
    int32_t _FixedHeight = -1;
    QPointer<TCustomImageListW> _Images;
    int32_t _ImageIndex = -1;
    int32_t _OffsetCaret = 1;
    int32_t _OffsetCaretSidekick = 1;
    int32_t _OffsetErrorUnderline = 1;
    int32_t _OffsetErrorUnderlineSidekick = 1;
    QString _OffsetErrorUnderlineText;
    bool _Password = false;
    QString _TextEncrypted;
    QString _Text;
    int32_t _UndoActive = 0;
    TArrayOfEditWUndo _Undos;
    bool _ReadOnly = false;
    int32_t _XOffset = -1;
    int32_t _YOffset = -1;
    int32_t _ScrollX = 0;
    QString _PreeditText;
    bool _Capturing = false;
};

// The three painters of the edit: background, selection and error range.
class CyEditWBackgroundPainter : public CyObject, public virtual IyTextPainter {
public:
    explicit CyEditWBackgroundPainter(TEditW *EditW) : _EditW(EditW) {}
    void PaintText(const QString &Text, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                   TyArrayOfFontStyles &Styles) override;

private:
    TEditW *_EditW;
};

class CyEditWSelectionPainter : public CyObject, public virtual IyTextPainter {
public:
    explicit CyEditWSelectionPainter(TEditW *EditW) : _EditW(EditW) {}
    void PaintText(const QString &Text, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                   TyArrayOfFontStyles &Styles) override;

private:
    TEditW *_EditW;
};

class CyEditWWavyUnderlinePainter : public CyObject, public virtual IyTextPainter {
public:
    explicit CyEditWWavyUnderlinePainter(TEditW *EditW) : _EditW(EditW) {}
    void PaintText(const QString &Text, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                   TyArrayOfFontStyles &Styles) override;

private:
    TEditW *_EditW;
};
