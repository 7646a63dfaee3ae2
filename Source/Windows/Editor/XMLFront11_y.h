#pragma once
// The heads and tails of nodes at a position of the editor text, as position
// objects: a thin layer over the XML text front, each question with a
// tokenizer of its own.

#include "Text/TextItems_xI.h"

class IyXMLFrontPosition11 : public virtual IyObject {
public:
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos() = 0;
};

class CyXMLFrontPosition11 : public CyObject, public virtual IyXMLFrontPosition11 {
public:
    CyXMLFrontPosition11(int32_t Line, int32_t Linepos) : _Line(Line), _Linepos(Linepos) {}
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    // "line:linepos".
    QString getToStr() override;
    // Another position by line, then linepos; any other object as objects do.
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    int32_t _Line;
    int32_t _Linepos;
};

// Each answer is a new position, or none.
class IyXMLFront11 : public virtual IyObject {
public:
    virtual Ref<IyXMLFrontPosition11> GetHeadOfNode(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) = 0;
    // A text run, reference or CDATA section gives way to its element.
    virtual Ref<IyXMLFrontPosition11> GetHeadOfNodeNoText(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) = 0;
    virtual Ref<IyXMLFrontPosition11> GetHeadOfParentElement(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) = 0;
    virtual Ref<IyXMLFrontPosition11> GetTailOfNode(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) = 0;
    virtual Ref<IyXMLFrontPosition11> GetTailOfParentElement(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) = 0;
    virtual bool IsHeadOfNode(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) = 0;
    virtual bool IsTailOfNode(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) = 0;
};

class CyXMLFront11 : public CyObject, public virtual IyXMLFront11 {
public:
    explicit CyXMLFront11(const Ref<IxTextItems> &TextItems) : _TextItems(TextItems) {}

    Ref<IyXMLFrontPosition11> GetHeadOfNode(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) override;
    Ref<IyXMLFrontPosition11> GetHeadOfNodeNoText(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) override;
    Ref<IyXMLFrontPosition11> GetHeadOfParentElement(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) override;
    Ref<IyXMLFrontPosition11> GetTailOfNode(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) override;
    Ref<IyXMLFrontPosition11> GetTailOfParentElement(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) override;
    bool IsHeadOfNode(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) override;
    bool IsTailOfNode(const Ref<IyXMLFrontPosition11> &XMLFrontPosition11) override;

private:
    Ref<IxTextItems> _TextItems;
};
