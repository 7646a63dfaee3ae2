// The XML typing reactions: smart begin and end tags and the new line
// between two tags. The indentation lives in XMLAutoCompletion_xT_Indentation.
#include "Windows/Completion/XMLAutoCompletion_xT.h"

#include "Text/TextItems_xI.h"
#include "Windows/Completion/XMLCodeCompletion_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"
#include "XMLSyntax/XMLFileGenerator_y.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"

namespace {

using C = TxEditorCommand;
using P = TxXMLPart;
constexpr auto cOpenTag = TxXMLNodeHitType::hitStructureOpenTag;
constexpr auto cCloseTag = TxXMLNodeHitType::hitStructureCloseTag;

const QString cXSLTNamespace = QStringLiteral("http://www.w3.org/1999/XSL/Transform");

// A ">" there closes a start tag: right after its name, after whitespace or
// after a quoted attribute value.
bool ClosesStartTag(TxXMLPart Part) {
    return Part == P::xmlOpenTagName || Part == P::xmlOpenWhitespace || Part == P::xmlOpenAttributeValueQuoteClose;
}

// Edits made on the user's behalf go straight to the editing interpreter:
// they behave like typing and trigger no further reaction.
void ExecText(TxEditor *Editor, const QString &Text) {
    Editor->getEditorCMDInterpreterED()->Exec(NewEditorCMD<C::cmdText>({Text, false}));
}
void ExecMoveSelectionTo(TxEditor *Editor, int32_t C1, int32_t L1, int32_t C2, int32_t L2) {
    Editor->getEditorCMDInterpreterED()->Exec(NewEditorCMD<C::cmdMoveSelectionTo>({C1, L1, C2, L2}));
}

// Reads the blanks alone: the line may hold megabytes.
QString LeadingWhitespaceOfLine(TxEditor *Editor, int32_t Line) {
    const TyTextUTF16 &text = Editor->getTextItems()->getItems(Line)->TextUTF16;
    int32_t n = 0;
    while (n < text.Count && (text.getUnit(n) == u' ' || text.getUnit(n) == u'\t'))
        ++n;
    return text.getHeadOfText(n + 1);
}

// The name a tag has in the text; empty when unknown.
QString TagNameText(TxEditor *Editor, IxXMLNode &Node, TxXMLNodeHitType Hit) {
    const int32_t c1 = Node.getIDCHead(Hit), l1 = Node.getIDLHead(Hit), c2 = Node.getIDCTail(Hit);
    if (c1 < 1 || l1 < 1 || Node.getIDLTail(Hit) != l1 || c2 < c1)
        return QString();
    return Editor->getTextItems()->getItems(l1)->TextUTF16.getMiddOfText(c1, c2 - c1);
}

// Where the first character after (C, L) that is not layout stands, within
// the next lines: a few are enough to tell, blank lines seldom run longer.
// The line's text and the index in it; false when there is none.
bool FirstAfterLayout(const Ref<IxTextListRD> &List, int32_t C, int32_t L, const TyTextUTF16 *&Line, int32_t &Index) {
    constexpr int32_t cLines = 64;
    for (int32_t l = L, from = C - 1; l <= List->getCount() && l < L + cLines; ++l, from = 0) {
        const TyTextUTF16 &line = List->getItems(l)->TextUTF16;
        for (int32_t i = from; i < line.Count; ++i)
            if (const char16_t u = line.getUnit(i); u != u' ' && u != u'\t') {
                Line = &line;
                Index = i;
                return true;
            }
    }
    return false;
}

bool EndTagAt(const TyTextUTF16 &Line, int32_t Index) {
    return Line.getUnit(Index) == u'<' && Index + 1 < Line.Count && Line.getUnit(Index + 1) == u'/';
}

// Whether the first character after (C, L) that is not layout begins
// content rather than an end tag or the document's end.
bool ContentFollows(const Ref<IxTextListRD> &List, int32_t C, int32_t L) {
    const TyTextUTF16 *line = nullptr;
    int32_t i = 0;
    return FirstAfterLayout(List, C, L, line, i) && !EndTagAt(*line, i);
}

// The name of the end tag that the text after (C, L) begins with, past
// layout; empty when it begins with none.
QString EndTagNameAfter(const Ref<IxTextListRD> &List, int32_t C, int32_t L) {
    const TyTextUTF16 *line = nullptr;
    int32_t i = 0;
    if (!FirstAfterLayout(List, C, L, line, i) || !EndTagAt(*line, i))
        return QString();
    int32_t end = i + 2;
    while (end < line->Count && line->getUnit(end) != u'>' && line->getUnit(end) != u' ')
        ++end;
    return line->getMiddOfText(i + 3, end - i - 2);
}

} // namespace

TxXMLAutoCompletion::TxXMLAutoCompletion(TxEditor *Editor, const Ref<IxMarkupDocument> &MarkupDocument)
    : _Editor(Editor), _MarkupDocument(MarkupDocument), _XMLParser(New<TxXMLParser>()) {}

Ref<IxEditorCMD> TxXMLAutoCompletion::getMapKeyExecAfter(const QString &Text) {
    if (Text.isEmpty())
        return nullptr;
    switch (Text[0].unicode()) {
    case u'\r':
        return NewEditorCMD<C::cmdAutoCompleteSmartNewline>();
    case u'/':
        return NewEditorCMD<C::cmdAutoCompleteSmartEndTag>();
    case u'>':
        return NewEditorCMD<C::cmdAutoCompleteSmartBeginTag>();
    default:
        return nullptr;
    }
}

void TxXMLAutoCompletion::SmartBeginTag() {
    TxEditor *const e = _Editor;
    const TxXMLCompletionOptions options = e->getXMLCompletionOptions();
    if (!options.contains(TxXMLCompletionOption::coXMLCompletionEnabled))
        return;
    const int32_t c = e->getCharOffset(), l = e->getLine();
    if (c < 2)
        return;
    Ref<IxXMLNode> root, current, attribute;
    // The fronts of the request the key's questions and its list share.
    const Ref<CyXMLCompletionRequest> request = CompletionRequestAtCaret(e);
    request->getFront(c - 1, l)->GetAxisAncestorsWithCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, root,
                                                             current);
    if (!current || !ClosesStartTag(current->Analyse(c - 1, l, attribute)))
        return;
    const QString name = current->getName();

    // The element may have its end tag already (its ">" was deleted and is
    // typed again): a second one would leave the document unbalanced. It has
    // one when the tags balance now and the end tag that closes it names it.
    bool hasEndTag = false;
    if (e->getTextList()->getTotalDelta() <= 0) {
        Ref<IxXMLNode> closed;
        request->getFront(c, l)->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiDetailed, closed);
        hasEndTag = closed && closed->getCaseCHead(cOpenTag) == current->getCaseCHead(cOpenTag) &&
                    closed->getCaseLHead(cOpenTag) == current->getCaseLHead(cOpenTag) &&
                    TagNameText(e, *closed, cCloseTag) == name;
    }
    // Typed before content and an end tag that were there (a word wrapped
    // after its end tag was typed): the end tag after that content is its
    // own, unless an element of the same name encloses it, whose end tag
    // that may be.
    if (!hasEndTag && e->getWrittenMarkup().EndTagFollows(name)) {
        bool enclosed = false;
        QStringList closed{name};
        for (Ref<IxXMLNode> n = current->getParent(); n && !enclosed; n = n->getParent()) {
            enclosed = n->getName() == name;
            closed << n->getName();
        }
        // Unless the user's end tags after it close that one too.
        if (enclosed && e->getWrittenMarkup().EndTagsFollow(closed))
            enclosed = false;
        hasEndTag = !enclosed;
        if (hasEndTag) {
            TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateUndoRedo});
            e->getWrittenMarkup().WithdrawEndTagsBeforeOwn(name);
            block.Done();
        }
    }

    QString insertion;
    // Content typed already after the caret (a start tag typed above lines
    // that are there) is the element's: the grammar's is not written.
    // So is an end tag the user typed before its start tag, one that closes
    // none of the elements around.
    bool contentFollows = ContentFollows(e->getTextList(), c, l);
    if (const QString next = contentFollows ? QString() : EndTagNameAfter(e->getTextList(), c, l); !next.isEmpty()) {
        contentFollows = true;
        for (Ref<IxXMLNode> n = current->getParent(); n && contentFollows; n = n->getParent())
            contentFollows = n->getName() != next;
    }
    if (!hasEndTag && options.contains(TxXMLCompletionOption::coAddMandatoryElements) && !contentFollows) {
        const Ref<IyFiletype> filetype = e->getFiletypeRecord();
        Ref<IxXMLSyntax> syntax;
        TyXMLSyntaxElementDeclaration declaration;
        TyXMLSyntaxType type;
        QString error;
        GetXMLSyntaxElementWithoutFront(filetype, current, false, syntax, declaration, type, error);
        if (syntax && syntax->getIsValid() && type) {
            const Ref<CyFiletype> record = filetype.as<CyFiletype>();
            const Ref<IyXMLFootprint> footprint = record ? record->getXMLFootprint() : nullptr;
            // In a stylesheet only the XSLT elements get content; literal
            // result elements do not.
            bool generate = true;
            if (footprint && footprint->getRootElementNamespaceURI() == cXSLTNamespace) {
                generate = declaration && declaration.NamespaceURI() == cXSLTNamespace;
            }
            if (generate) {
                int32_t first = -1, level = -1;
                const QString base = GetXMLLineIndentation(e->getTextList(), _XMLParser, l, true, first, level) &&
                                             first > 0
                                         ? LeadingWhitespaceOfLine(e, l).left(first - 1)
                                         : QString();
                const QString unit = e->getIndentationForInsertion();
                QString content;
                GenerateSampleContentWithoutStartPoint(syntax, footprint ? footprint->getXMLPrefixMappings() : nullptr,
                                                       DefaultXMLFileGeneratorOptions(), declaration, type, false,
                                                       base + unit, unit, content);
                if (!content.isEmpty())
                    insertion = QStringLiteral("\r\n") + content + base;
            }
        }
    }
    if (!hasEndTag && options.contains(TxXMLCompletionOption::coAddClosingTag))
        insertion += QStringLiteral("</") + name + u'>';

    if (!insertion.isEmpty()) {
        TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateUndoRedo});
        ExecText(e, insertion);
        ExecMoveSelectionTo(e, c, l, c, l);
        e->getWrittenMarkup().setWrittenAhead(insertion);
        e->getWrittenMarkup().AddWrittenTags(insertion, c, l);
        block.Done();
    }
    // The start tag typed before content whose end tag the user typed
    // already (it went missing there, or was typed in another order) ends
    // the element the editor wrote an end tag for before it: that one goes.
    {
        TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateUndoRedo});
        e->getWrittenMarkup().WithdrawStrandedEndTags({c, l});
        block.Done();
    }
    e->getEditorCMDInterpreterCC()->Exec(NewEditorCMD<C::cmdShowCodeCompletion>({TxCC::ccText}));
}

void TxXMLAutoCompletion::SmartEndTag() {
    TxEditor *const e = _Editor;
    const TxXMLCompletionOptions options = e->getXMLCompletionOptions();
    if (!options.contains(TxXMLCompletionOption::coXMLCompletionEnabled) ||
        !options.contains(TxXMLCompletionOption::coAutoCloseTag))
        return;
    const int32_t c = e->getCharOffset(), l = e->getLine();
    Ref<IxXMLNode> current, attribute;
    const Ref<CyXMLCompletionRequest> request = CompletionRequestAtCaret(e);
    request->getFront(c, l)->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiDetailed, current);
    TxXMLPart part = current ? current->Analyse(c, l, attribute) : P::xmlInvalid;
    // At the very end of the document the context ends before the caret: an
    // end tag's "</" is found one column to the left.
    if (!current && c > 2 && e->getMarkupDocument()->getIsEndOfDocument(c, l)) {
        request->getFront(c - 1, l)->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiDetailed, current);
        if (current && current->Analyse(c - 1, l, attribute) == P::xmlCloseCaseOpen &&
            current->getCaseCHead(cCloseTag) == c - 2 && current->getCaseLHead(cCloseTag) == l)
            part = P::xmlCloseTagName;
    }
    if (!current)
        return;
    // The tokenizer reads the "/" into the name before it; where the tag
    // has its ">" the slash belongs to no empty-element tag.
    if ((part == P::xmlOpenTagName || part == P::xmlOpenAttributeName) && current->getIsCaseCloseMissing(cOpenTag)) {
        // The "/" was typed in a start tag without its ">" yet.
        TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateUndoRedo});
        ExecText(e, QStringLiteral(">"));
        // A user typing "/>" in full types its ">" next.
        e->getWrittenMarkup().setWrittenEcho(QStringLiteral(">"));
        block.Done();
    } else if (part == P::xmlCloseTagName) {
        // "</" typed: the end tag takes the open element's name.
        const QString name = current->getName();
        TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateUndoRedo});
        // "</" typed again before an end tag's name or ">". Before a space
        // or another tag the end tag has neither, and is written whole.
        const TyTextUTF16 &line = e->getTextItems()->getItems(l)->TextUTF16;
        const char16_t next = c <= line.Count ? line.getUnit(c - 1) : u' ';
        const bool closed = current->getCaseLTail(cCloseTag) == l &&
                            (current->getCaseIntCTail(cCloseTag) != current->getCaseCTail(cCloseTag) ||
                             current->getCaseIntLTail(cCloseTag) != current->getCaseLTail(cCloseTag)) &&
                            next != u' ' && next != u'\t' && next != u'<';
        if (closed) {
            ExecMoveSelectionTo(e, current->getIDCHead(cCloseTag), current->getIDLHead(cCloseTag),
                                current->getIDCTail(cCloseTag), current->getIDLTail(cCloseTag));
            ExecText(e, name);
        } else {
            ExecText(e, name);
            ExecText(e, QStringLiteral(">"));
            e->getWrittenMarkup().setWrittenEcho(name + u'>');
            e->getWrittenMarkup().WithdrawWrittenEndTag(name);
        }
        block.Done();
    }
}

bool TxXMLAutoCompletion::CaretIsBetweenTags(int32_t Line) {
    if (Line < 2)
        return false;
    TxEditor *const e = _Editor;
    // Only a line that begins with an end tag can stand between tags: the
    // line above, which may hold megabytes, is parsed only then.
    const TyTextUTF16 &text = e->getTextItems()->getItems(Line)->TextUTF16;
    if (text.Count < 2 || text.getUnit(0) != u'<' || text.getUnit(1) != u'/')
        return false;
    const int32_t above = Line - 1;
    const int32_t length = e->getTextItems()->getItems(above)->TextUTF16.Count;
    const int32_t p = length > 0 ? length : 1;
    Ref<IxXMLNode> current, attribute;
    CompletionRequestAtCaret(e)->getFront(p, above)->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiDetailed,
                                                                    current);
    return current && ClosesStartTag(current->Analyse(p, above, attribute)) &&
           current->getCaseLTail(cOpenTag) == above && current->getCaseCTail(cOpenTag) == p + 1 &&
           current->getCaseLHead(cCloseTag) == Line && current->getCaseCHead(cCloseTag) == 1 &&
           // An end tag of another name, typed before its start tag, is no
           // end tag of this element: Return breaks the line as it stands.
           TagNameText(e, *current, cCloseTag) == current->getName();
}

void TxXMLAutoCompletion::SmartNewline() {
    TxEditor *const e = _Editor;
    const TxIndentationOptions options = e->getIndentationOptions();
    const int32_t l = e->getLine();
    if (options.contains(TxIndentationOption::ioSmartIndentOnEnter) && CaretIsBetweenTags(l)) {
        const QString outer = LeadingWhitespaceOfLine(e, l - 1);
        const QString inner = e->getIndentation() + outer;
        TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateUndoRedo});
        ExecText(e, inner);
        const int32_t c2 = e->getCharOffset(), l2 = e->getLine();
        ExecText(e, QStringLiteral("\r\n"));
        ExecText(e, outer);
        ExecMoveSelectionTo(e, c2, l2, c2, l2);
        // The end tag's new line is the editor's: it goes with a written
        // end tag.
        e->getWrittenMarkup().WrittenLineBeforeNextLine();
        block.Done();
    } else if (options.contains(TxIndentationOption::ioIndentOnEnter)) {
        SmartIndentLineAfterUserPressedEnter(e->getIndentation(), l);
    }
}
