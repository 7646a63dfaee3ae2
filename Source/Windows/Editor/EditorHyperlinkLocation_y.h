#pragma once
// The source or the target of a ctrl-click hyperlink: a document and, when
// known, a range in it. Immutable. And the detector that finds such links,
// which the editor services provide: the editor reaches it through a factory
// installed at start-up.

#include "IO/URL_y.h"

#include <functional>

class TxEditor;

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

class IyEditorHyperlinkDetector : public virtual IyObject {
public:
    // True when a link lies at the position, with the link's text in the
    // editor (Source) and where it leads (Target).
    virtual bool Detect(TxEditor *Editor, int32_t Line, int32_t Linepos,
                        Ref<IyEditorHyperlinkLocation> &HyperlinkLocationSource,
                        Ref<IyEditorHyperlinkLocation> &HyperlinkLocationTarget) = 0;
    // The same without the target (mouse cursor, underline, availability).
    virtual bool DetectCheckOnly(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                 Ref<IyEditorHyperlinkLocation> &HyperlinkLocationSource) = 0;
};

// Each question gets a new detector. Without an installed factory the
// detector finds no link.
using TyEditorHyperlinkDetectorFactory = std::function<Ref<IyEditorHyperlinkDetector>()>;
void SetEditorHyperlinkDetectorFactory(TyEditorHyperlinkDetectorFactory Factory);
Ref<IyEditorHyperlinkDetector> CreateEditorHyperlinkDetector();
