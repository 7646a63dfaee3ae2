// The rows of a content model as the model inspector paints them, and the
// list-box rows of the XPath results with their cut.
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"

#include "Coloring/ColorManager_y.h"
#include "Coloring/EditorColoring_y.h"
#include "Drawing/Canvas_xT.h"
#include "Drawing/DC_xT.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using TyGrammarKind = XMLSyntaxItem_y::TyNodeType;

// Common base of the fakes below, holding just the node kind that the painter asks for. The
// interface is inherited virtually, so a fake that also implements a derived interface, such as
// IyElement, still converts to Ref<IyXMLSyntaxItem> without ambiguity.
class TyFakeSyntaxItem : public CyObject, public virtual IyXMLSyntaxItem {
public:
    explicit TyFakeSyntaxItem(TyGrammarKind Kind) : _Kind(Kind) {}
    // The object's address serves as its ID, so IDs differ between items alive at the same time,
    // but one may come back after its item is destroyed.
    UInt64 getID() override { return UInt64(reinterpret_cast<uintptr_t>(this)); }
    TyGrammarKind getNodeType() override { return _Kind; }
    Ref<IyXMLSyntaxItem> getParent() override { return nullptr; }
    Ref<IxXMLSyntax> getXMLSyntax() override { return nullptr; }

private:
    TyGrammarKind _Kind;
};

// Implements the enumerated interface whichever way Enumerated is set; the flag changes just the
// node kind reported to the painter.
class TyFakeType : public TyFakeSyntaxItem, public virtual IySimpleTypeEnumerated {
public:
    TyFakeType(const QString &LocalName, QStringList Values, bool Enumerated)
        : TyFakeSyntaxItem(Enumerated ? TyGrammarKind::nodeSimpleTypeEnumerated : TyGrammarKind::nodeSimpleTypeUnknown),
          _LocalName(LocalName), _Values(std::move(Values)) {}
    QString getLocalName() override { return _LocalName; }
    QString getNamespace() override { return {}; }
    QString getQName() override { return _LocalName; }
    QString getUName() override { return _LocalName; }
    bool getIsNameless() override { return _LocalName.isEmpty(); }
    int32_t getCount() override { return int32_t(_Values.size()); }
    // Index is zero-based and must be below getCount(), since the list is read without a range
    // check here.
    QString getEnumerations(int32_t Index) override { return _Values[Index]; }

private:
    QString _LocalName;
    QStringList _Values;
};

// A plain (not enumerated) type: the hints fall back to the default value.
class TyFakePlainType : public TyFakeSyntaxItem, public virtual IySimpleTypeUnknown {
public:
    explicit TyFakePlainType(const QString &LocalName)
        : TyFakeSyntaxItem(TyGrammarKind::nodeSimpleTypeUnknown), _LocalName(LocalName) {}
    QString getLocalName() override { return _LocalName; }
    QString getNamespace() override { return {}; }
    QString getQName() override { return _LocalName; }
    QString getUName() override { return _LocalName; }
    bool getIsNameless() override { return false; }

private:
    QString _LocalName;
};

// The values a fake element or attribute answers with. A null Type means the declaration has no
// type, and Use is read back by the attribute fake alone.
struct TyDeclaration {
    QString QName, LocalName, UName, Default, Annotation;
    Ref<IyType> Type;
    TyAttributeUse Use = TyAttributeUse::useOptional;
};

template <class I> class TyFakeDeclaration : public TyFakeSyntaxItem, public virtual I {
public:
    TyFakeDeclaration(TyGrammarKind Kind, TyDeclaration D) : TyFakeSyntaxItem(Kind), _D(std::move(D)) {}
    QString getClarkName() override { return _D.UName; }
    QString getLocalName() override { return _D.LocalName; }
    QString getNamespace() override { return {}; }
    QString getQName() override { return _D.QName; }
    QString getUName() override { return _D.UName; }
    bool getIsTypeRef() override { return false; }
    Ref<IyType> getType_() override { return _D.Type; }
    QString getAnnotation() override { return _D.Annotation; }
    QString getDefaultValue() override { return _D.Default; }
    QString getDocumentation() override { return {}; }

protected:
    TyDeclaration _D;
};

class TyFakeElement : public TyFakeDeclaration<IyElement> {
public:
    explicit TyFakeElement(TyDeclaration D) : TyFakeDeclaration(TyGrammarKind::nodeElement, std::move(D)) {}
};

class TyFakeAttribute : public TyFakeDeclaration<IyAttribute> {
public:
    explicit TyFakeAttribute(TyDeclaration D) : TyFakeDeclaration(TyGrammarKind::nodeAttribute, std::move(D)) {}
    QString getFixedValue() override { return {}; }
    TyAttributeUse getUse() override { return _D.Use; }
};

// A reference that can't be resolved: FindElement returns false and leaves its output argument
// untouched, so the name on the painted row has to come from the reference itself.
class TyFakeElementRef : public TyFakeSyntaxItem, public virtual IyElementRef {
public:
    explicit TyFakeElementRef(const QString &QName) : TyFakeSyntaxItem(TyGrammarKind::nodeElementRef), _QName(QName) {}
    bool FindElement(Ref<IyElement> &) override { return false; }
    // Takes the part after the last colon, so "x:ref" gives "ref", and a name without a colon,
    // such as "r", is returned whole.
    QString getLocalName() override { return _QName.section(u':', -1); }
    QString getNamespace() override { return {}; }
    QString getQName() override { return _QName; }
    QString getUName() override { return _QName; }

private:
    QString _QName;
};

class TyFakeAny : public TyFakeSyntaxItem, public virtual IyAny {
public:
    TyFakeAny(const QString &Include, const QString &Exclude)
        : TyFakeSyntaxItem(TyGrammarKind::nodeAny), _Include(Include), _Exclude(Exclude) {}
    QString getExcludeURI() override { return _Exclude; }
    QString getIncludeURI() override { return _Include; }

private:
    QString _Include, _Exclude;
};

// Stands for an optional item or a repetition. It implements both interfaces, and the Optional
// flag picks the node kind by which a caller tells them apart. A Max of -1 means no upper limit: 1
// and -1 are expected to paint as "1..∞", 2 and 5 as "2..5".
class TyFakeOccurrence : public TyFakeSyntaxItem, public virtual IyOptional, public virtual IyRepetition {
public:
    TyFakeOccurrence(const Ref<IyXMLSyntaxItem> &Item, int32_t Min, int32_t Max, bool Optional)
        : TyFakeSyntaxItem(Optional ? TyGrammarKind::nodeOptional : TyGrammarKind::nodeRepetition), _Item(Item),
          _Min(Min), _Max(Max) {}
    void Force() override {}
    void Unforce() override {}
    bool IsForced(TyXMLSyntaxItemForceType &) override { return false; }
    Ref<IyXMLSyntaxItem> getItem() override { return _Item; }
    int32_t getMin() override { return _Min; }
    int32_t getMax() override { return _Max; }

private:
    Ref<IyXMLSyntaxItem> _Item;
    int32_t _Min, _Max;
};

Ref<IyType> Enumerated(const QString &Name, const QStringList &Values) { return New<TyFakeType>(Name, Values, true); }
// A declaration named Name in no namespace.
TyDeclaration D(const QString &Name, const QString &Default = {}, const QString &Annotation = {},
                const Ref<IyType> &Type = nullptr) {
    // The three names start out equal, so a test that cares which of them is painted has to change
    // them afterwards, as RequiredWithoutQName does.
    TyDeclaration d;
    d.QName = d.LocalName = d.UName = Name;
    d.Default = Default;
    d.Annotation = Annotation;
    d.Type = Type;
    return d;
}
Ref<IyXMLSyntaxItem> Element(TyDeclaration D) { return New<TyFakeElement>(std::move(D)); }
Ref<IyXMLSyntaxItem> Attribute(TyDeclaration D) { return New<TyFakeAttribute>(std::move(D)); }

// Records each segment and connector line of a measured row as text:
// "[name]" in a box, "*bold*", "_underlined_", "~12" for a line.
class TySyntaxRecordingPainter : public CyXMLDOMNodePainter2 {
public:
    TySyntaxRecordingPainter(QPainter *Canvas, bool ShowTypes)
        : CyXMLDOMNodePainter2(Canvas, 100000, ColorManager()->getGroups(TyColorGroup::colGroupB), Options(ShowTypes),
                               false, nullptr) {}
    // Static because it is called while the base class is being constructed, before this object's
    // own members exist.
    static TyXMLDOMNodePainterOptions Options(bool ShowTypes) {
        TyXMLDOMNodePainterOptions o;
        o.ShowTypes = ShowTypes;
        return o;
    }
    // Begins and Finishes let a test check that the calls are paired, including on paths that
    // return early or paint nothing.
    void BeginPainting() override {
        ++Begins;
        CyXMLDOMNodePainter2::BeginPainting();
    }
    // Counts the call without passing it on, so the base class's own finishing doesn't run in this
    // recorder.
    void FinishPainting() override { ++Finishes; }
    // A line adds to Segments but not to Items or Corners, so the indexes drift apart after it.
    // For "[kind]|~12|[k]" the type name is Segments[2] but Items[1] and Corners[1].
    void PaintLine(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, int32_t Width) override {
        Segments << u"~"_qs + QString::number(Width);
        CyXMLDOMNodePainter2::PaintLine(X, Y, ItemMarkup, Width);
    }
    void PaintLiteralText(int32_t &X, int32_t Y, const TyItemMarkup &ItemMarkup, const QChar *P, int32_t TextLength,
                          TFontStyles FontStyles, bool TUC, TyTUCCorners TUCCorners) override {
        // Copies the characters, so the record stays valid after the caller's buffer is gone.
        QString s(P, TextLength);
        // The marks nest in a fixed order, bold innermost, then underline, then the box. A bold
        // name in a box therefore reads "[*id*]", and expected lines must follow that order.
        if (FontStyles.contains(TFontStyle::fsBold))
            s = u'*' + s + u'*';
        if (FontStyles.contains(TFontStyle::fsUnderline))
            s = u'_' + s + u'_';
        if (TUC)
            s = u'[' + s + u']';
        Segments << s;
        Items << ItemMarkup;
        Corners << TUCCorners;
        CyXMLDOMNodePainter2::PaintLiteralText(X, Y, ItemMarkup, P, TextLength, FontStyles, TUC, TUCCorners);
    }
    QStringList Segments;
    QList<TyItemMarkup> Items;
    QList<TyTUCCorners> Corners;
    int Begins = 0;
    int Finishes = 0;
};

} // namespace

namespace {
// A mandatory attribute whose QName is empty while its local name is still "id". Since the local
// name and the UName differ, the expected "{urn:a}id" shows that the UName is the fallback, not
// the local name.
Ref<IyXMLSyntaxItem> RequiredWithoutQName() {
    TyDeclaration d = D(u"id"_qs, {}, {}, New<TyFakePlainType>(u"ID"_qs));
    d.QName.clear();
    d.UName = u"{urn:a}id"_qs;
    d.Use = TyAttributeUse::useMandatory;
    return Attribute(d);
}
} // namespace

// Paints one row per case and compares the recorded segments, joined with "|". Adding a kind or an
// option means adding a table row; the loop below stays as it is.
TEST(XMLSyntaxItemPainter, LinesByKind) {
    const Ref<IyXMLSyntaxItem> item = Element(D(u"item"_qs));
    // Three values are few enough to be listed one by one. The default "b" matches one of them and
    // is underlined in place, whereas "z" matches none and leaves the list unmarked.
    const Ref<IyType> abc = Enumerated(u"itemType"_qs, {u"a"_qs, u"b"_qs, u"c"_qs});
    const struct {
        const char *Name;
        Ref<IyXMLSyntaxItem> Item;
        // ShowTypes goes to the painter's constructor, the other three to PaintXMLSyntaxItem. The
        // order here must match the initialisers below, because swapped bools would still compile.
        bool ShowTypes, TextView, Collapsed, ShowAnnotation;
        // Compared with the UTF-8 bytes of the joined segments, so the infinity sign relies on
        // narrow literals being UTF-8 too. An empty string means that nothing was painted.
        const char *Line;
    } cases[] = {
        {"unbounded repetition", New<TyFakeOccurrence>(item, 1, -1, false), false, true, false, false,
         "item| |1..\u221E"},
        {"bounded repetition in boxes", New<TyFakeOccurrence>(item, 2, 5, false), false, false, false, false,
         "[item]| |2..5"},
        {"optional", New<TyFakeOccurrence>(Element(D(u"note"_qs)), 0, 1, true), false, true, false, false,
         "note| |0..1"},
        {"enumerated type, default underlined", Element(D(u"item"_qs, u"b"_qs, {}, abc)), true, false, false, false,
         "[item]|~12|[itemType]| |(|a|, |_b_|, |c|)"},
        {"no value equals the default", Element(D(u"item"_qs, u"z"_qs, {}, abc)), true, true, false, false,
         "item|~12|itemType| |(|a|, |b|, |c|)"},
        {"six values are summed up",
         Element(D(u"e"_qs, {}, {}, Enumerated(u"t"_qs, {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs}))), true,
         true, false, false, "e|~12|t| |(|...|)"},
        {"an enumeration without values shows no hints", Element(D(u"e"_qs, u"d"_qs, {}, Enumerated(u"t"_qs, {}))),
         true, true, false, false, "e|~12|t"},
        {"a type without a local name draws neither line nor box",
         Element(D(u"e"_qs, u"d"_qs, {}, New<TyFakePlainType>(QString()))), true, true, false, false, "e| |(|_d_|)"},
        {"the expand mark and annotation", Element(D(u"e"_qs, {}, u"Note."_qs)), true, false, true, true,
         "[e]|(+)| |Note."},
        {"a text view draws no expand mark", Element(D(u"e"_qs)), true, true, true, false, "e"},
        {"an attribute without a QName shows its UName, a required one bold", RequiredWithoutQName(), true, false,
         false, false, "[*{urn:a}id*]|~12|[ID]"},
        {"an element reference", New<TyFakeElementRef>(u"x:ref"_qs), false, false, true, false, "[x:ref]|(+)"},
        {"a wildcard", New<TyFakeAny>(u"urn:a"_qs, u"urn:b"_qs), false, false, false, false,
         "Any(urn:a other than urn:b)"},
        {"a wildcard of any namespace", New<TyFakeAny>(QString(), QString()), false, false, false, false, "Any()"},
        {"a group", New<TyFakeSyntaxItem>(TyGrammarKind::nodeSequence), false, false, false, false, "Sequence"},
        {"an item no view hands paints nothing", New<TyFakeSyntaxItem>(TyGrammarKind::nodeSchema), false, false, false,
         false, ""},
    };
    // The image merely gives QPainter a device to work on. The checks read the recorded lists, not
    // pixels, so its small size doesn't matter.
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new painter for each case starts with empty lists and zero counters, so nothing
        // carries over from the previous row.
        TySyntaxRecordingPainter painter(&p, c.ShowTypes);
        int32_t x = 0;
        painter.PaintXMLSyntaxItem(x, 0, c.Collapsed, false, false, false, false, c.Item, c.ShowAnnotation, c.TextView);
        EXPECT_EQ(painter.Segments.join(u'|').toStdString(), c.Line);
        EXPECT_EQ(painter.Begins, painter.Finishes) << "every entry ends what it began";
    }
    // Neither counter can be negative, so a sum of zero proves that both calls were skipped for a
    // null item.
    TySyntaxRecordingPainter none(&p, true);
    int32_t x = 0;
    none.PaintXMLSyntaxItem(x, 0, false, false, false, false, false, nullptr, true, false);
    EXPECT_EQ(none.Begins + none.Finishes, 0) << "no item, no painting begun";
}

TEST(XMLSyntaxItemPainter, BoxCornersAndSelectedRowColours) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    TySyntaxRecordingPainter painter(&p, true);
    int32_t x = 0;
    const Ref<IyXMLSyntaxItem> attribute = Attribute(D(u"kind"_qs, u"a"_qs, {}, Enumerated(u"k"_qs, {u"a"_qs})));
    // Two of the flags that LinesByKind leaves false are set here, which puts the row into the
    // state where the name is painted in selection colours.
    painter.PaintXMLSyntaxItem(x, 0, false, false, true, false, true, attribute, false, false);
    // An ASSERT rather than an EXPECT, because the checks below index Corners and Items by
    // position and would read past the end if segments were missing.
    ASSERT_EQ(painter.Segments.join(u'|').toStdString(), "[kind]|~12|[k]| |(|_a_|)");
    EXPECT_EQ(painter.Corners[0], TyTUCCorners{TyTUCCorner::cTopLeft}) << "an attribute's name box";
    EXPECT_EQ(painter.Corners[1], (TyTUCCorners{TyTUCCorner::cTopLeft, TyTUCCorner::cTopRight, TyTUCCorner::cBottomLeft,
                                                TyTUCCorner::cBottomRight}))
        << "a type's box";
    const Ref<IyXMLColoring> xml = XMLColoring();
    EXPECT_NE(painter.Items[0], xml->getStartTagAttributeName()) << "the name takes the selection colours";
    EXPECT_EQ(painter.Items[2], xml->getText()) << "the space before the hints keeps its plain colours";
    // Items 0 to 2 are the name, the type and the space. The hints "(", "a" and ")" follow as
    // items 3 to 5, the connector line having no entry.
    for (int i = 3; i < painter.Items.size(); ++i)
        EXPECT_EQ(painter.Items[i], xml->getStartTagAttributeName()) << "an attribute's hints keep theirs";

    TySyntaxRecordingPainter element(&p, false);
    x = 0;
    element.PaintXMLSyntaxItem(x, 0, false, false, false, false, false, New<TyFakeElementRef>(u"r"_qs), false, false);
    // value(0) yields an empty set if nothing was recorded, so the check fails cleanly instead of
    // reading out of range.
    EXPECT_EQ(element.Corners.value(0), TyTUCCorners{TyTUCCorner::cTopRight}) << "an element's name box";
}

// Rows with a boxed name grow from 16 to 36, while groups and text views keep the height passed
// in. The repeated element and the optional attribute show that the wrapped item decides, not the
// wrapper's own kind.
TEST(XMLSyntaxItemPainter, RowHeightGrowsForBoxes) {
    const Ref<IyXMLSyntaxItem> element = Element(D(u"e"_qs));
    const struct {
        const char *Name;
        Ref<IyXMLSyntaxItem> Item;
        bool TextView;
        int32_t Height;
    } cases[] = {
        {"an element", element, false, 36},
        {"a repeated element", New<TyFakeOccurrence>(element, 1, -1, false), false, 36},
        {"an optional attribute", New<TyFakeOccurrence>(Attribute(D(u"a"_qs)), 0, 1, true), false, 36},
        {"a group", New<TyFakeSyntaxItem>(TyGrammarKind::nodeChoice), false, 16},
        {"a text view", element, true, 16},
    };
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    TySyntaxRecordingPainter painter(&p, false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The height is both input and output, so it is reset for each case; otherwise a 36 from
        // one row would leak into the next.
        int32_t height = 16;
        painter.CalcXMLSyntaxItemHeight(c.Item, c.TextView, height);
        EXPECT_EQ(height, c.Height);
    }
}

namespace {

// Records what a list-box row draws.
class TyRecordingCanvas : public TxCanvas {
public:
    explicit TyRecordingCanvas(QPainter *Painter) : TxCanvas(New<TxDC>(Painter)) {}
    // Notes the start position and the text, as in "0:ab", then draws as usual. Y and the colour
    // are left out of the record, so the test doesn't depend on them.
    void DrawTextWithBackground(const TyPoint &Point, const QChar *Text, int32_t Count,
                                TColor BackgroundColor) override {
        Drawn << QString::number(Point.X) + u':' + QString(Text, Count);
        TxCanvas::DrawTextWithBackground(Point, Text, Count, BackgroundColor);
    }
    // Measures with the font set on this canvas, so a width applies to another canvas only if that
    // one has the same font.
    int32_t Width(const QString &Text) {
        QSize size;
        TextSize(Text.constData(), int32_t(Text.size()), false, size);
        return size.width();
    }
    QStringList Drawn;
};

} // namespace

// Expected positions are built from measured widths, not fixed numbers, so they follow the font
// actually found. At 8 pixels a character, for example, "ab" is 16 wide, "abcd" 32 and the
// ellipsis 24.
TEST(XMLDOMNodeListBoxPainter, RowIsDrawnWholeOrCutBeforeTheEdge) {
    QImage image(400, 40, QImage::Format_RGB32);
    QPainter p(&image);
    TyFont font;
    font.Name = u"DejaVu Sans Mono"_qs;
    font.Height = -14;
    // Measuring and painting both get their canvas here, which keeps the font the same for both
    // and gives each case an empty Drawn list.
    const auto canvas = [&] {
        const Ref<TyRecordingCanvas> c = New<TyRecordingCanvas>(&p);
        c->getFont()->setFont(font);
        return c;
    };
    const Ref<TyRecordingCanvas> measure = canvas();
    const int32_t ab = measure->Width(u"ab"_qs), abcd = measure->Width(u"abcd"_qs);
    const int32_t ellipsis = measure->Width(u"..."_qs);
    const TyItemMarkup item = XMLColoring()->getText();
    const struct {
        const char *Name;
        QStringList Segments;
        // With 8-pixel characters the three cases are 33, 57 and 41 wide. The first just holds
        // "abcd"; the second cuts after "abcd" and puts the ellipsis at 32; the third keeps "ab"
        // and puts the ellipsis at 16, inside the second segment's place.
        int32_t ClientWidth;
        // A cut row ends in three dots and three spaces, drawn as a separate piece after the text
        // that was kept.
        QStringList Drawn;
    } cases[] = {
        {"ends one pixel before the edge",
         {u"ab"_qs, u"cd"_qs},
         abcd + 1,
         {u"0:ab"_qs, QString::number(ab) + u":cd"_qs}},
        {"one long segment",
         {u"abcdefghij"_qs},
         abcd + ellipsis + 1,
         {u"0:abcd"_qs, QString::number(abcd) + u":...   "_qs}},
        {"no room for one more character",
         {u"ab"_qs, u"cdefgh"_qs},
         ab + ellipsis + 1,
         {u"0:ab"_qs, QString::number(ab) + u":...   "_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<TyRecordingCanvas> target = canvas();
        const Ref<CyXMLDOMNodePainter1> painter = New<CyXMLDOMNodePainter1>(
            target, c.ClientWidth, ColorManager()->getGroups(TyColorGroup::colGroupB), TyXMLDOMNodePainterOptions{},
            nullptr);
        // Shared by the segments of a row: PaintLiteralText takes it by reference and moves it on,
        // which is why "cd" starts where "ab" ended.
        int32_t x = 0;
        painter->BeginPainting();
        for (const QString &s : c.Segments)
            painter->PaintLiteralText(x, 0, item, s, {}, false, {});
        painter->FinishPainting();
        EXPECT_EQ(target->Drawn.join(u'|').toStdString(), c.Drawn.join(u'|').toStdString());
        // Checked for cut rows as well, so the reported width must agree with the final x even
        // when part of the text was dropped.
        EXPECT_EQ(painter->getWidth(), x);
    }
}
