#pragma once
// The source or the target of a ctrl-click hyperlink: a document and, when
// known, a range in it. Immutable.

#include "IO/URL_y.h"

class IyEditorHyperlinkLocation : public virtual IyObject {
public:
    virtual Ref<IyURL> getURL() = 0;
    // Start of the range, line and column from 1; -1 when only the document
    // is meant.
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos() = 0;
    // End of the range; -1 when the location is a single point.
    virtual int32_t getLine2() = 0;
    virtual int32_t getLinepos2() = 0;
};

class CyEditorHyperlinkLocation : public CyObject, public virtual IyEditorHyperlinkLocation {
public:
    CyEditorHyperlinkLocation(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos, int32_t Line2, int32_t Linepos2);

    Ref<IyURL> getURL() override { return _URL; }
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    int32_t getLine2() override { return _Line2; }
    int32_t getLinepos2() override { return _Linepos2; }

private:
    const Ref<IyURL> _URL;
    const int32_t _Line;
    const int32_t _Linepos;
    const int32_t _Line2;
    const int32_t _Linepos2;
};
