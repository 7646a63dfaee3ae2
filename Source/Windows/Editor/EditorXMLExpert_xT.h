#pragma once
// The matching-tag highlighter: while the caret stands in the name of an XML
// start or end tag, the names of that element's start and end tag get a
// dotted underline in the colour of element names. The editor's paint event
// draws the underlines (Paint), after the text; showing, hiding and moving
// ask the window to repaint where they were and where they are.

#include "Drawing/Canvas_xT.h"
#include "Text/MarkupPoint_xI.h"
#include "XML/Filetype_y.h"
#include "XML/XMLParser_xI.h"

#include <vector>

class TxEditor;

class IxEditorXMLExpert : public virtual IyObject {
public:
    // The position is always the editor's caret; the arguments are not used.
    virtual void Show(int32_t Line, int32_t Linepos) = 0;
    virtual void Hide() = 0;
    virtual void MoveTo(int32_t Line, int32_t Linepos) = 0;
    // False when a visible marker covers exactly this range.
    virtual bool GetWavyAllow(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) = 0;
    // Draws the underlines shown, on the editor's canvas inside its paint.
    virtual void Paint(const Ref<IxCanvas> &Canvas) = 0;
};

class TxEditorXMLExpert : public CyObject, public virtual IxEditorXMLExpert {
public:
    // The editor owns its highlighter.
    explicit TxEditorXMLExpert(TxEditor *Editor) : _Editor(Editor) {}

    void Show(int32_t Line, int32_t Linepos) override;
    void Hide() override;
    void MoveTo(int32_t Line, int32_t Linepos) override;
    bool GetWavyAllow(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) override;
    void Paint(const Ref<IxCanvas> &Canvas) override;

    // Visible lines longer than this switch the highlighter off.
    static constexpr int32_t MaxLineLength = 1000;

    TColor getColorBackground() const { return _ColorBackground; }
    TColor getColorForeground() const { return _ColorForeground; }
    TyPoint getHeadPoint1() const { return _HeadPoint1; }
    TyPoint getHeadPoint2() const { return _HeadPoint2; }
    TyPoint getTailPoint1() const { return _TailPoint1; }
    TyPoint getTailPoint2() const { return _TailPoint2; }
    bool getWavyAllow1() const { return _WavyAllow1; }
    bool getWavyAllow2() const { return _WavyAllow2; }
    // The searches made, answers taken again not counted (speed checks).
    Int64 getSearchCount() const { return _SearchCount; }

private:
    // What the search for the element under the caret found, and what it
    // read: the caret, the lines searched with their text versions and
    // saved tokenizer states, the file type and the tokenizer. A caret shown
    // again on unchanged lines (each block end and caret move of one key)
    // takes the answer instead of searching again.
    struct TyFound {
        bool Valid = false;
        int32_t Line = 0, Linepos = 0, First = 0, Last = 0;
        Ref<IyFiletype> Filetype;
        // Compared only: the unique IDs tell the lines of a document apart.
        const void *Items = nullptr;
        Ref<IxXMLParser> Parser;
        std::vector<Int64> Lines; // per line: unique ID, stack G, stack S
        bool Tag = false;         // the caret stands in a start or end tag name
        bool Prefixed = false;
        TPoint Head[2] = {}, Tail[2] = {}; // the open tag's and the close tag's name
    };

    void Reset();
    // Finds the element under the caret anew, or takes the last answer.
    const TyFound &Find(int32_t Line, int32_t Linepos, int32_t First, int32_t Last);
    // Asks the window to repaint the band of one underline.
    void Invalidate(const TyPoint &P1, const TyPoint &P2);

    TColor _ColorBackground = 0;
    TColor _ColorForeground = 0;
    TxEditor *const _Editor;
    TyPoint _HeadPoint1{-1, -1};
    TyPoint _HeadPoint2{-1, -1};
    TyPoint _TailPoint1{-1, -1};
    TyPoint _TailPoint2{-1, -1};
    bool _WavyAllow1 = false;
    bool _WavyAllow2 = false;
    TyFound _Found;
    Int64 _SearchCount = 0;
    // The lines' versions read for the comparison, kept with its room: a
    // fresh buffer of this size each key cost more than the search it saves.
    std::vector<Int64> _Lines;
};
