#pragma once
// The chain of text painters of a one-line control. Each painter marks, per
// character, a background colour, a text colour and a font style; the chain
// then draws the marked text with one rectangle per background run and one
// positioned text call per colour-and-style run. A strike-out mark is never
// drawn as such: it marks an error range, underlined in the error colour.

#include "Collections/Fast/FastList_y.h"
#include "Drawing/Canvas_xT.h"
#include "Syntax/TextPainter_y.h"

class IyTextPainters : public virtual IyObject {
public:
    virtual void Append(const Ref<IyTextPainter> &TextPainter) = 0;
    virtual void Clear() = 0;
    // Text holds TextLength characters; those before TextOffset are measured
    // and marked but not drawn. Backgrounds fill ClipRect's height.
    virtual void DrawText(const Ref<IxCanvas> &Canvas, int32_t CanvasCharHeightNoExtra, const TyPoint &TextPoint,
                          const QChar *Text, int32_t TextLength, int32_t TextOffset, const TyRect &ClipRect) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyTextPainter> getTextPainters(int32_t Index) = 0;
};

class CyTextPainters : public CyObject, public virtual IyTextPainters {
public:
    CyTextPainters();
    void Append(const Ref<IyTextPainter> &TextPainter) override { _TextPainters->InsertAtEnd(TextPainter); }
    void Clear() override { _TextPainters->Clear(0); }
    void DrawText(const Ref<IxCanvas> &Canvas, int32_t CanvasCharHeightNoExtra, const TyPoint &TextPoint,
                  const QChar *Text, int32_t TextLength, int32_t TextOffset, const TyRect &ClipRect) override;
    int32_t getCount() override { return _TextPainters->getCount(); }
    Ref<IyTextPainter> getTextPainters(int32_t Index) override { return _TextPainters->getItems(Index); }

    // The marks before the first painter runs: black on black for every
    // character, 0x00FF00 for the place after the last.
    static void InitialMarks(int32_t TextLength, TyArrayOfColor &BGColors, TyArrayOfColor &FGColors,
                             TyArrayOfFontStyles &Styles);

private:
    Ref<IyFastObjectList<IyTextPainter>> _TextPainters;
};
