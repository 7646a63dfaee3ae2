#pragma once
// Text ranges and node positions. A node position names a node by the place
// where it starts in the text, so a node picked in one tree can be found again
// in another tree built from the same text. None of them changes after
// construction.

#include "XML/XMLIterator_y.h"

class IyLocation : public virtual IyObject {
public:
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos() = 0;
    virtual int32_t getLine2() = 0;
    virtual int32_t getLinepos2() = 0;
};

class IyXMLMoodyLocationNoText : public virtual IyObject {
public:
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos() = 0;
};

class IyXMLMoodyLocation : public virtual IyObject {
public:
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos() = 0;
};

// Round -1: the node starts at Line:Linepos. Round >= 0: a run of character
// data anchored at the end of the markup token before it, Round counting the
// nodes that end between. Line 0: no position.
class IyXMLMoodyPint : public virtual IyObject {
public:
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos() = 0;
    virtual int32_t getRound() = 0;
};

// A range as given (start and end need not be in order); identity order.
class CyLocation : public CyObject, public virtual IyLocation {
public:
    CyLocation(int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2)
        : _Line(Line), _Linepos(Linepos), _Line2(Line2), _Linepos2(Linepos2) {}
    explicit CyLocation(const TyLocation &Location)
        : CyLocation(Location.Line, Location.Linepos, Location.Line2, Location.Linepos2) {}
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    int32_t getLine2() override { return _Line2; }
    int32_t getLinepos2() override { return _Linepos2; }

private:
    const int32_t _Line, _Linepos, _Line2, _Linepos2;
};

// The node positions order by line, then position (then Round); an object
// without the same interface falls back to the identity order. Text "%d:%d".
class CyXMLMoodyLocation : public CyObject, public virtual IyXMLMoodyLocation {
public:
    CyXMLMoodyLocation(int32_t Line, int32_t Linepos) : _Line(Line), _Linepos(Linepos) {}
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override;

private:
    const int32_t _Line, _Linepos;
};

class CyXMLMoodyLocationNoText : public CyObject, public virtual IyXMLMoodyLocationNoText {
public:
    CyXMLMoodyLocationNoText(int32_t Line, int32_t Linepos) : _Line(Line), _Linepos(Linepos) {}
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override;

private:
    const int32_t _Line, _Linepos;
};

// Text "%d:%d:%d".
class CyXMLMoodyPint : public CyObject, public virtual IyXMLMoodyPint {
public:
    CyXMLMoodyPint(int32_t Line, int32_t Linepos, int32_t Round) : _Line(Line), _Linepos(Linepos), _Round(Round) {}
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    int32_t getRound() override { return _Round; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override;

private:
    const int32_t _Line, _Linepos, _Round;
};
