#pragma once
// One DOM node, or its XPath, as one line of coloured segments: the rows of
// the outline, the model inspector and the XPath results, and the text of
// copied nodes. The base decides the text; a kind decides where each
// segment goes: straight onto a painter (or only measured), or into an
// output stream with no limit.
//
// A line ends at the first segment that starts at or beyond the client
// width, and after 500 characters, which it shows cut with "...   ". From
// there the line is full: segments are dropped and the walks of attributes
// and text end, until the entry operation returns.

#include "Coloring/ColorManager_y.h"
#include "Coloring/XMLColoring_y.h"
#include "DOM/MSXML/DOM.h"
#include "Drawing/Font_y.h"
#include "IO/Streams_y.h"
#include "Windows/BoundViews/TUCPainter_y.h"
#include "XML/XMLDOM_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"

#include <QFontMetrics>

#include <functional>

class QPainter;
class IxCanvas;

using TyGetItemMarkupFunction = TyItemMarkup (*)(const Ref<IyColorManagerGroup> &ColorGroup,
                                                 const TyItemMarkup &ItemMarkup);

constexpr int32_t XMLDOMNodePainterLineLimit = 500;

class IyXMLDOMNodePainter : public virtual IyObject {
public:
    virtual void BeginPainting() = 0;
    virtual void FinishPainting() = 0;
    virtual void PaintXMLDOMNode(int32_t &X, int32_t Y, bool Expanded, bool PaintFocused, bool PaintHot,
                                 bool PaintSelected, const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) = 0;
    virtual void PaintXPath(int32_t &X, int32_t Y, bool PaintFocused, bool PaintHot, bool PaintSelected,
                            const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) = 0;
    virtual void PaintXMLDOMAttributes(int32_t &X, int32_t Y, bool &StartWithWhitespace, TyGetItemMarkupFunction F,
                                       bool ShowNamespaces, const Ref<IyDOMNode> &XMLDOMNode,
                                       const Ref<IyXMLDOM> &XMLDOM) = 0;
    virtual void PaintXMLDOMCompressedText(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                           const TyItemMarkup &ItemMarkup, const Ref<IyDOMNode> &XMLDOMNode,
                                           const Ref<IyXMLDOM> &XMLDOM) = 0;
    virtual void PaintXMLDOMText(int32_t &X, int32_t Y, bool &StartWithWhitespace, TyGetItemMarkupFunction F,
                                 const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) = 0;
    virtual void PaintXMLDOMTextWithoutWhitespace(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                                  const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) = 0;
    virtual void PaintXMLDOMTextWithWhitespace(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                               const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) = 0;
    // One item of a content model; nothing for no item.
    virtual void PaintXMLSyntaxItem(int32_t &X, int32_t Y, bool Collapsed, bool Expanded, bool PaintFocused,
                                    bool PaintHot, bool PaintSelected, const Ref<IyXMLSyntaxItem> &XMLSyntaxItem,
                                    bool ShowAnnotation, bool TextView) = 0;
    // Adds the room the boxes of such a row need.
    virtual void CalcXMLSyntaxItemHeight(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem, bool TextView,
                                         int32_t &ItemHeight) = 0;
    virtual void PaintText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P, int32_t TextLength,
                           TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) = 0;
    virtual void PaintText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QString &Text,
                           TFontStyles FontStyles = {}, bool TUC = false, TyTUCCorners TUCCorners = {}) = 0;
    virtual void PaintCompressedText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QString &Text) = 0;
    virtual void PaintCategoryWhitespaceIfNeeded(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                                 bool &MustPaintWhitespace) = 0;
    virtual void PaintItemWhitespaceIfNeeded(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup,
                                             bool &MustPaintWhitespace) = 0;
    virtual void PaintMargin(int32_t &X, int32_t &Y) = 0;
    virtual void PaintLine(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, int32_t Width) = 0;
    virtual void PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P,
                                  int32_t TextLength, TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) = 0;
    virtual void PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QString &Text,
                                  TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) = 0;
    virtual int32_t getClientWidth() = 0;
    virtual Ref<IyColorManagerGroup> getColorGroup() = 0;
    virtual int32_t getWidth() = 0;
};

struct TyXMLDOMNodePainterOptions {
    QString PrefixDefaultNamespace;
    bool ShowAttributes = true;
    bool ShowComment = true;
    bool ShowElementName = true;
    bool ShowPI = true;
    bool ShowText = true;
    bool ShowTypes = false;
};

// Reads a Java element's line in place of the node's getElementRow, with the
// same arguments: a view that keeps the lines it painted answers from them.
using TyJavaElementRowReader =
    std::function<TyJavaXMLDOMRow(const Ref<IyJavaXMLDOMNode> &Node, bool ShowName, bool ShowAttributes, bool ShowText,
                                  bool ShowPI, bool ShowComment, int32_t Limit)>;

class CyXMLDOMNodePainter : public CyObject, public virtual IyXMLDOMNodePainter {
public:
    void setJavaElementRowReader(TyJavaElementRowReader Reader) { _ReadJavaElementRow = std::move(Reader); }
    void PaintXMLDOMNode(int32_t &X, int32_t Y, bool Expanded, bool PaintFocused, bool PaintHot, bool PaintSelected,
                         const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) override;
    void PaintXPath(int32_t &X, int32_t Y, bool PaintFocused, bool PaintHot, bool PaintSelected,
                    const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) override;
    void PaintXMLDOMAttributes(int32_t &X, int32_t Y, bool &StartWithWhitespace, TyGetItemMarkupFunction F,
                               bool ShowNamespaces, const Ref<IyDOMNode> &XMLDOMNode,
                               const Ref<IyXMLDOM> &XMLDOM) override;
    void PaintXMLDOMText(int32_t &X, int32_t Y, bool &StartWithWhitespace, TyGetItemMarkupFunction F,
                         const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) override;
    void PaintXMLDOMTextWithoutWhitespace(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                          const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) override;
    void PaintXMLDOMTextWithWhitespace(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                       const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) override;
    // Compressed text in the kinds 1 and 2: the trimmed value, or an entity
    // reference's replacement text.
    void PaintXMLDOMCompressedText(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, const TyItemMarkup &ItemMarkup,
                                   const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) override;
    void PaintXMLSyntaxItem(int32_t &X, int32_t Y, bool Collapsed, bool Expanded, bool PaintFocused, bool PaintHot,
                            bool PaintSelected, const Ref<IyXMLSyntaxItem> &XMLSyntaxItem, bool ShowAnnotation,
                            bool TextView) override;
    void CalcXMLSyntaxItemHeight(const Ref<IyXMLSyntaxItem> &XMLSyntaxItem, bool TextView,
                                 int32_t &ItemHeight) override;
    void PaintText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P, int32_t TextLength,
                   TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) override;
    void PaintText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QString &Text,
                   TFontStyles FontStyles = {}, bool TUC = false, TyTUCCorners TUCCorners = {}) override;
    void PaintCompressedText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QString &Text) override;
    void PaintCategoryWhitespaceIfNeeded(int32_t &X, int32_t Y, TyGetItemMarkupFunction F,
                                         bool &MustPaintWhitespace) override;
    void PaintItemWhitespaceIfNeeded(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup,
                                     bool &MustPaintWhitespace) override;
    void PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QString &Text,
                          TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) override;
    using IyXMLDOMNodePainter::PaintLiteralText;

protected:
    CyXMLDOMNodePainter(const TyXMLDOMNodePainterOptions &Options, const Ref<IyXMLColoring> &XMLColoring);

    // The state function of a row.
    static TyGetItemMarkupFunction ChooseItemMarkupFunction(bool PaintFocused, bool PaintHot, bool PaintSelected);
    TyItemMarkup BlankItem();
    // Whether the line of the current entry operation takes no more.
    bool getLineFull() const { return _LineFull; }
    // Whether lines end at the width and the character limit (all kinds but
    // the stream's).
    virtual bool getCutsLines() const { return true; }

    QString _PrefixDefaultNamespace;
    bool _ShowAttributes, _ShowComment, _ShowElementName, _ShowPI, _ShowText, _ShowTypes;
    int32_t _TotalTextLength = 0;
    Ref<IyXMLColoring> _XMLColoring;

private:
    void PaintXPathOfNode(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, bool ShowAttributes, bool ShowText,
                          const Ref<IyDOMNode> &Node, const Ref<IyXMLDOM> &XMLDOM);
    void PaintNamespaceDeclaration(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, const Ref<IyDOMNode> &Node);
    // The element's line from the segments its Java tree gives in one call.
    void PaintJavaElementRow(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, bool ShowName, bool ShowText,
                             const Ref<IyJavaXMLDOMNode> &Node);
    // Paints Row's segments from First on until the line is full; gives
    // where it stopped.
    size_t PaintJavaRowSegments(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, const TyJavaXMLDOMRow &Row,
                                size_t First);
    // The line of one grammar item (XMLDOMNodePainter_y_Grammar.cpp).
    void PaintXMLSyntaxItemLine(int32_t &X, int32_t Y, bool Collapsed, bool Expanded, bool PaintFocused, bool PaintHot,
                                bool PaintSelected, TyGetItemMarkupFunction F,
                                const Ref<IyXMLSyntaxItem> &XMLSyntaxItem, bool ShowAnnotation, bool TextView);
    void PaintTypeBox(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, const TyItemMarkup &NameItem,
                      const Ref<IyType> &Type, bool TextView);
    void PaintValueHints(int32_t &X, int32_t Y, const Ref<IyType> &Type, const QString &DefaultValue,
                         const TyItemMarkup &Markup);
    void PaintExpandMark(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, bool Collapsed, bool Expanded,
                         bool TextView);
    void PaintAnnotation(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, const Ref<IyXMLSyntaxItem> &Item,
                         bool ShowAnnotation);
    // Brackets an entry operation: false (and nothing painted) when it is
    // called inside a line that is already full. A nested one is a line of
    // its own: the outer line carries on after it.
    bool BeginLine();
    void EndLine();

    TyItemMarkup _Blank;
    TyJavaElementRowReader _ReadJavaElementRow;
    bool _LineFull = false;
    int32_t _LineDepth = 0;
};

// Collects the segments of one list-box row and draws them at the end, cut
// with "...   " where the row is too narrow; draws no boxes.
class CyXMLDOMNodePainter1 : public CyXMLDOMNodePainter {
public:
    struct TPaintMarkup {
        int32_t X = 0;
        int32_t Y = 0;
        TFontStyles FontStyles;
        TyItemMarkup ItemMarkup;
        QString Text;
    };

    CyXMLDOMNodePainter1(const Ref<IxCanvas> &Canvas, int32_t ClientWidth, const Ref<IyColorManagerGroup> &ColorGroup,
                         const TyXMLDOMNodePainterOptions &Options, const Ref<IyXMLColoring> &XMLColoring);
    void BeginPainting() override {}
    // Draws everything collected so far; the list stays, so a nested entry
    // operation's segments are drawn again, at the same places, by the
    // outer one.
    void FinishPainting() override;
    void PaintMargin(int32_t &, int32_t &) override {}
    void PaintLine(int32_t &, int32_t, const TyItemMarkup &, int32_t) override {}
    void PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P, int32_t TextLength,
                          TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) override;
    using CyXMLDOMNodePainter::PaintLiteralText;
    int32_t getClientWidth() override { return _ClientWidth; }
    Ref<IyColorManagerGroup> getColorGroup() override { return _ColorGroup; }
    int32_t getWidth() override { return _Width; }
    const std::vector<TPaintMarkup> &getPaintMarkups() const { return _PaintMarkups; }

private:
    int32_t TextWidth(const QString &Text, TFontStyles FontStyles);
    void DrawSegment(const TPaintMarkup &Markup, const QString &Text);

    Ref<IxCanvas> _Canvas;
    int32_t _ClientWidth;
    Ref<IyColorManagerGroup> _ColorGroup;
    int32_t _Width = 0;
    std::vector<TPaintMarkup> _PaintMarkups;
};

// Draws each segment at once onto a painter, or only measures the line when
// made not visible; the names of the content model sit in boxes.
class CyXMLDOMNodePainter2 : public CyXMLDOMNodePainter {
public:
    CyXMLDOMNodePainter2(QPainter *Canvas, int32_t ClientWidth, const Ref<IyColorManagerGroup> &ColorGroup,
                         const TyXMLDOMNodePainterOptions &Options, bool Visible,
                         const Ref<IyXMLColoring> &XMLColoring);
    void BeginPainting() override { _TotalTextLength = 0; }
    void FinishPainting() override {}
    void PaintMargin(int32_t &X, int32_t &Y) override;
    void PaintLine(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, int32_t Width) override;
    void PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P, int32_t TextLength,
                          TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) override;
    using CyXMLDOMNodePainter::PaintLiteralText;
    int32_t getClientWidth() override { return _ClientWidth; }
    Ref<IyColorManagerGroup> getColorGroup() override { return _ColorGroup; }
    int32_t getWidth() override { return _Width; }

private:
    QPainter *_Canvas;
    int32_t _ClientWidth;
    Ref<IyColorManagerGroup> _ColorGroup;
    bool _Visible;
    int32_t _Width = 0;
    const QFont _Font;
    const QFontMetrics _Metrics;
    // The laid-out segments of _Font, found at the first segment.
    class TySegmentLayouts *_Layouts = nullptr;
    bool _LayoutsFound = false;
};

// The whole text of a line as UTF-16 into a stream: no width, no cut.
class CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__ : public CyXMLDOMNodePainter {
public:
    CyXMLDOMNodePainter3__FULLY_TO_OUTPUTSTREAM__(const Ref<IyOutputStream> &OutputStream,
                                                  const TyXMLDOMNodePainterOptions &Options,
                                                  const Ref<IyXMLColoring> &XMLColoring);
    void BeginPainting() override {}
    void FinishPainting() override {}
    void PaintXMLDOMCompressedText(int32_t &X, int32_t Y, TyGetItemMarkupFunction F, const TyItemMarkup &ItemMarkup,
                                   const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLDOM> &XMLDOM) override;
    void PaintText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P, int32_t TextLength,
                   TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) override;
    using CyXMLDOMNodePainter::PaintText;
    void PaintMargin(int32_t &, int32_t &) override {}
    void PaintLine(int32_t &, int32_t, const TyItemMarkup &, int32_t) override {}
    void PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P, int32_t TextLength,
                          TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) override;
    using CyXMLDOMNodePainter::PaintLiteralText;
    int32_t getClientWidth() override { return -1; }
    Ref<IyColorManagerGroup> getColorGroup() override { return _ColorGroup; }
    int32_t getWidth() override { return -1; }

protected:
    bool getCutsLines() const override { return false; }

private:
    Ref<IyColorManagerGroup> _ColorGroup;
    Ref<IyOutputStream> _OutputStream;
};

// The plain text of a node's line, or of its XPath (copying, tests).
QString XMLDOMNodeLineText(const Ref<IyDOMNode> &Node, const Ref<IyXMLDOM> &XMLDOM,
                           const TyXMLDOMNodePainterOptions &Options, bool XPath = false);
