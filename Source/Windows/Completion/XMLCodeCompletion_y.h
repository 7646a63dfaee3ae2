#pragma once
// XML code completion: the object each XML and DTD editor holds, which
// forwards every call to one current kind (element names, attribute names,
// entities, element text), and the trigger that decides after each typed
// character whether the list opens or follows the typing. Every kind gathers
// its rows afresh from the text at the caret and the grammar cache; nothing
// here builds a grammar.

#include "Text/MarkupDocument_xI.h"
#include "Text/MarkupSnapshot_xI.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "Windows/Editor/XMLCompletion_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLUAEditor_y.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

class IySyntax;

#include <deque>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

// Abandons a gathering pass; caught in the same pass.
class TxXMLCodeCompletionException : public std::runtime_error {
public:
    explicit TxXMLCodeCompletionException(const QString &Message)
        : std::runtime_error(Message.toStdString()), _Message(Message) {}
    QString getMessage() const { return _Message; }

private:
    QString _Message;
};

// One pass stops adding rows at this many.
inline constexpr int32_t MaxCompletionRows = 500;

// What choosing a row writes, fixed when the kind makes the row: the range
// the insertion replaces and the template written there, in which the first
// "|" marks where the caret goes. The template is made on choosing, from the
// key that chose the row (#0 for Enter, Tab or a click): an element's asks
// the grammar, which no row but the chosen one needs.
struct TyCompletionInsertion {
    enum class TyKind : uint8_t {
        ikMarkup,  // written as it stands (a name, CDATA, a comment, a keyword)
        ikEndTag,  // the parent's end tag, which "/" chooses over any element
        ikElement, // an element's tags, with what its declaration requires
    };
    TyKind Kind = TyKind::ikMarkup;
    // Head.X == -1: nothing is replaced, the template goes in at the caret.
    TPoint Head{-1, -1}, Tail{-1, -1};
    std::function<QString(QChar Ch)> Template;
};

// The insertion as its row carries it (IyPopupItem::getInsertion).
class TxCompletionRowInsertion : public TxObject {
public:
    explicit TxCompletionRowInsertion(TyCompletionInsertion Insertion) : Insertion(std::move(Insertion)) {}
    const TyCompletionInsertion Insertion;
};

// Where a kind completes at the caret: the element there, the node the rows
// complete (the attribute, the entity reference or the text; null for an
// element's name), the name or value typed so far and the range a row
// replaces ({-1, -1}: none).
struct TyXMLCompletionPlace {
    Ref<IxXMLNode> Root, Element, Node;
    QString Typed;
    // An attribute's whole value.
    QString Value;
    TPoint Head{-1, -1}, Tail{-1, -1};
    // The caret stands where the kind completes.
    bool Found = false;
};

// The caret's completion context, worked out once for a keystroke and handed
// to the kind it selects: the fronts (the caret's and any other a question of
// the key needs), the node at the caret and the part of it the caret stands
// in, and each kind's place. Every answer is found on first asking and kept,
// so the questions of one keystroke (which command a typed character asks
// for, the typing reactions, which kind completes, the passes) walk the text
// once. A pass may cut a place's node to what was typed (the grammar lookups
// and the run-time completors read it so): a pass reads a place's fields,
// never what the node says of it.
class CyXMLCompletionRequest : public TxObject {
public:
    // The request at the caret (Linepos, Line) of Document, read with Parser
    // (the one that colours the document; null: one of its own). It needs no
    // editor: the document and the caret are all it reads.
    CyXMLCompletionRequest(const Ref<IxMarkupDocument> &Document, const Ref<IxXMLParser> &Parser, int32_t Linepos,
                           int32_t Line);
    ~CyXMLCompletionRequest() override;
    // How many requests the process has made, and how many fronts they made.
    static int64_t getMadeCount();
    static int64_t getFrontCount();
    const Ref<IxMarkupDocument> &getDocument() const { return _Document; }
    const Ref<IxXMLParser> &getParser() const { return _Parser; }

    int32_t getLinepos() const { return _Linepos; }
    int32_t getLine() const { return _Line; }
    // The caret's line as the request found it.
    const QString &getLineText() const { return _LineText; }
    // Whether the text is still as the request found it with the caret now
    // at (Linepos, Line): the caret, its line, the line count and the newest
    // text change on the undo tape (an edit elsewhere makes one).
    bool getIsCurrent(int32_t Linepos, int32_t Line) const;
    // The key's own edits (a typing reaction's, a chosen row's) moved the
    // text on: the request stands for the text as it is now, the caret at
    // (Linepos, Line), and finds its answers there again on asking. What it
    // handed out before stays as it was.
    void Follow(int32_t Linepos, int32_t Line);
    // A front at (Linepos, Line) of the request's text; the caret's by default.
    Ref<CyXMLUAEditorFront> getFront(int32_t Linepos = -1, int32_t Line = -1);
    // The markup node at the caret (null where there is none, as in a DTD),
    // the part of it the caret stands in and the attribute there.
    const Ref<IxXMLNode> &getCurrent();
    TxXMLPart getPart();
    const Ref<IxXMLNode> &getPartAttribute();
    // The node at the caret, text and references counted, its tail read as
    // Tail says.
    Ref<IxXMLNode> getCurrentWithText(TTailInfo Tail);
    // Whether Kind completes here: the test its pass begins with.
    bool Admits(TxCC Kind, bool ShowAllAlternatives);
    // The kinds that complete here, in the order they are tried.
    std::vector<TxCC> Kinds(bool ShowAllAlternatives);
    // The place of Kind (an element's name, an attribute's name or value, an
    // entity reference, element text).
    const TyXMLCompletionPlace &Place(TxCC Kind, bool ShowAllAlternatives);

private:
    // Each answer belongs to the text it was found in: its generation counts
    // the texts Follow moved to.
    // One question to the front: the node at a place of the caret's line, or
    // it with its ancestors.
    struct TyAxis {
        int32_t Generation;
        int32_t Linepos;
        bool Ancestors, AcceptText;
        TTailInfo Tail;
        Ref<IxXMLNode> Root, Current;
    };
    struct TyFront {
        int32_t Generation;
        int32_t Linepos, Line;
        Ref<CyXMLUAEditorFront> Front;
    };
    struct TyPlaceEntry {
        int32_t Generation;
        TxCC Kind;
        bool ShowAllAlternatives;
        TyXMLCompletionPlace Place;
    };
    TyAxis &Axis(int32_t Linepos, bool Ancestors, bool AcceptText, TTailInfo Tail);
    TyXMLCompletionPlace FindPlace(TxCC Kind, bool ShowAllAlternatives);
    // Where the entity kind looks: left of the caret, where "&" was typed.
    int32_t EntityLinepos(bool ShowAllAlternatives) const;

    Ref<IxMarkupDocument> _Document;
    Ref<IxXMLParser> _Parser;
    int32_t _Linepos, _Line, _LineCount;
    // Held: a freed one's address is never taken for it.
    Ref<IxMarkupSnapshot> _TextChange;
    QString _LineText;
    // Deques: an answer handed out stays where it is.
    std::deque<TyFront> _Fronts;
    std::deque<TyAxis> _Axes;
    struct TyPart {
        int32_t Generation;
        TxXMLPart Part;
        Ref<IxXMLNode> Attribute;
    };
    std::deque<TyPart> _Parts;
    std::deque<TyPlaceEntry> _Places;
    int32_t _Generation = 0;
    TyPart &Part();
};

// What the kinds share: the popup's selection and visibility, Show's frame.
class TxXMLCodeCompletionKind : public TxObject, public virtual IxXMLCodeCompletion {
public:
    explicit TxXMLCodeCompletionKind(TxEditor *Editor) : _Editor(Editor) {}
    bool Show(TxCC CC, TxXMLCompletionOptions Options, bool ShowAllAlternatives, QString &Error) override;
    void Hide() override;
    void SkipPrefix() override {}
    void SelectHome() override;
    void SelectEnd() override;
    void SelectPrev() override;
    void SelectNext() override;
    void SelectPageUp() override;
    void SelectPageDown() override;
    bool getIsVisible() override;
    bool getIsXPathCompletion() override { return false; }
    Ref<IxEditorCMD> getMapKeyExecAfter(QChar) override { return nullptr; }
    TxXMLCompletionOptions getOptions() override { return _Options; }
    // A closing key takes a row the user picked; otherwise it is typed.
    // Return and Tab also take one after part of a name was typed.
    bool getChoosesWith(QChar Ch) override { return _RowChosen || ((Ch == u'\r' || Ch == u'\t') && _NameTyped); }
    // The request the next pass works from (else it makes its own).
    void Hand(const Ref<CyXMLCompletionRequest> &Request) { _Handed = Request; }

protected:
    virtual TxCC OwnKind() = 0;
    // The text position the list hangs from; false for the caret.
    virtual bool Anchor(TPoint &Position) = 0;
    // Opens a pass: the rows cleared inside one update bracket, and the
    // pass's request taken.
    void Begin(QString &Error);
    // The request of the pass, kept until the next (made at the caret when
    // none was handed over).
    CyXMLCompletionRequest &Request();
    // The pass's place, taken from its request, which keeps it as it was
    // found for the pass also when the key's edits move the request on.
    const TyXMLCompletionPlace &TakePlace();
    // The place of the pass, null before one was taken.
    const TyXMLCompletionPlace *PassPlace() const { return _Place; }
    // The element and the node of the pass's place where the caret stands
    // in what the kind completes; null elsewhere.
    Ref<IxXMLNode> PlaceElement() const { return _Place && _Place->Found ? _Place->Element : nullptr; }
    Ref<IxXMLNode> PlaceNode() const { return _Place && _Place->Found ? _Place->Node : nullptr; }
    // Closes a pass: lays out and selects the first row, or hides.
    bool End(bool Sort);
    // Gives the row what choosing it writes; the row is returned.
    static Ref<IyPopupItem> WithInsertion(const Ref<IyPopupItem> &Item, TyCompletionInsertion Insertion);
    // The insertion a row carries; null for a row made without one.
    static const TyCompletionInsertion *InsertionOf(const Ref<IyPopupItem> &Item);
    void ClearRows();
    // The insertion of the selected row; null when no row is selected or the
    // row carries none.
    const TyCompletionInsertion *SelectedInsertion();
    // The first row's insertion of that kind; null when there is none.
    const TyCompletionInsertion *FirstInsertion(TyCompletionInsertion::TyKind Kind);
    // Selects the insertion's range, when it replaces one.
    void SelectReplaced(const TyCompletionInsertion &Insertion);
    // Closes a pass that found no context: the popup stays as it was.
    bool EndQuietly();
    // Edits as typing does, through the editing interpreter.
    void Edit(const Ref<IxEditorCMD> &Command);
    void MoveSelectionTo(int32_t C1, int32_t L1, int32_t C2, int32_t L2);
    void Text(const QString &Text, bool Typed = false);
    // Replaces the token from (Linepos, Line) to (Linepos2, Line2) with an
    // XPath row and selects the row's first "#", where its argument goes.
    void ReplaceTokenWithXPathRow(const QString &Row, int32_t Linepos, int32_t Line, int32_t Linepos2, int32_t Line2);
    QString LineText(int32_t Line);

    TxEditor *_Editor;
    TxXMLCompletionOptions _Options;
    bool _ShowAllAlternatives = false;
    // The user moved the selection since the rows were gathered.
    bool _RowChosen = false;
    // The rows follow part of a name (a value, a token) typed at the caret.
    bool _NameTyped = false;
    // Whether the caret stands right of (Linepos, Line) on that line.
    bool CaretRightOf(int32_t Linepos, int32_t Line);

private:
    Ref<CyXMLCompletionRequest> _Handed, _Request;
    const TyXMLCompletionPlace *_Place = nullptr;
};

class TxXMLCodeCompletionElementName : public TxXMLCodeCompletionKind {
public:
    using TxXMLCodeCompletionKind::TxXMLCodeCompletionKind;
    bool Update(bool Show, bool ShowAllAlternatives, QString &Error) override;
    void SkipPrefix() override;
    Ref<IxXMLCodeCompletion> Cascade() override;
    void Exec(QChar Ch) override;
    bool getChoosesWith(QChar Ch) override;

protected:
    TxCC OwnKind() override { return TxCC::ccElementName; }
    bool Anchor(TPoint &Position) override;

private:
    void Gather(const QString &Typed);
    bool AddDTDDeclarationItems();
    void AddWildcardElements(const TyXMLSyntaxWildcard &Wildcard, bool XSLT, const QString &Typed);
    void AddGlobalElements(const Ref<IxXMLSyntax> &Grammar, bool XSLT, const QString &Typed);
    void AddElementItem(const TyXMLSyntaxElementDeclaration &Declaration, const QString &Typed);
    void AddSchematronPatternElement(const QString &Typed);
    // The insertion of an element row N chosen with Ch, "|" at the caret.
    QString ElementTemplate(const QString &N, QChar Ch);
    // A row of this pass, replacing the name typed so far (all of it when
    // every alternative is shown); without a template of its own the row
    // writes the tags of the element its caption names.
    Ref<IyPopupItem> AddRow(const Ref<IyPopupItem> &Item, TyCompletionInsertion::TyKind Kind,
                            std::function<QString(QChar)> Template = nullptr);
    TyCompletionInsertion NameInsertion(const QString &N, TyCompletionInsertion::TyKind Kind,
                                        std::function<QString(QChar)> Template);
    // The start tag being typed (null in a DTD), also where the caret is
    // not in its name.
    Ref<IxXMLNode> Element() const { return PassPlace() ? PassPlace()->Element : nullptr; }

    Ref<IxXMLSyntax> _XMLSyntax;
    TyXMLSyntaxElementDeclaration _XMLSyntaxElement;
    TyXMLSyntaxType _XMLSyntaxElementType;
    TxCC _Cascade = TxCC::ccAttributeName;
    struct TyRowLooks {
        Ref<IyXMLPrefixMappings> Mappings;
        TColor Plain = 0, Prefixed = 0;
    } _RowLooks;
    // A DTD declaration: the name range on the caret's line.
    int32_t _DTDLine = -1, _DTDHead = -1, _DTDTail = -1;
    // What a row of the pass replaces: the name typed so far.
    TPoint _NameHead{-1, -1}, _NameTail{-1, -1};
};

class TxXMLCodeCompletionAttributeName : public TxXMLCodeCompletionKind {
public:
    using TxXMLCodeCompletionKind::TxXMLCodeCompletionKind;
    bool Update(bool Show, bool ShowAllAlternatives, QString &Error) override;
    Ref<IxXMLCodeCompletion> Cascade() override;
    void Exec(QChar Ch) override;

protected:
    TxCC OwnKind() override { return TxCC::ccAttributeName; }
    bool Anchor(TPoint &Position) override;

private:
    // What choosing the name N writes, from the attribute at the caret.
    TyCompletionInsertion NameInsertion(const QString &N);
};

class TxXMLCodeCompletionEntity : public TxXMLCodeCompletionKind {
public:
    using TxXMLCodeCompletionKind::TxXMLCodeCompletionKind;
    bool Update(bool Show, bool ShowAllAlternatives, QString &Error) override;
    Ref<IxXMLCodeCompletion> Cascade() override;
    void Exec(QChar Ch) override;

protected:
    TxCC OwnKind() override { return TxCC::ccEntity; }
    bool Anchor(TPoint &Position) override;
};

class TxXMLCodeCompletionText : public TxXMLCodeCompletionKind {
public:
    using TxXMLCodeCompletionKind::TxXMLCodeCompletionKind;
    bool Update(bool Show, bool ShowAllAlternatives, QString &Error) override;
    Ref<IxXMLCodeCompletion> Cascade() override { return nullptr; }
    void Exec(QChar Ch) override;

protected:
    TxCC OwnKind() override { return TxCC::ccText; }
    bool Anchor(TPoint &Position) override;
};

// The dispatcher the editor holds for an XML or DTD document.
class TxXMLCodeCompletion : public TxObject, public virtual IxXMLCodeCompletion {
public:
    explicit TxXMLCodeCompletion(TxEditor *Editor);
    bool Show(TxCC CC, TxXMLCompletionOptions Options, bool ShowAllAlternatives, QString &Error) override;
    void Hide() override;
    void SkipPrefix() override { _XMLCodeCompletion->SkipPrefix(); }
    Ref<IxXMLCodeCompletion> Cascade() override;
    bool Update(bool Show, bool ShowAllAlternatives, QString &Error) override;
    void SelectHome() override { _XMLCodeCompletion->SelectHome(); }
    void SelectEnd() override { _XMLCodeCompletion->SelectEnd(); }
    void SelectPrev() override { _XMLCodeCompletion->SelectPrev(); }
    void SelectNext() override { _XMLCodeCompletion->SelectNext(); }
    void SelectPageUp() override { _XMLCodeCompletion->SelectPageUp(); }
    void SelectPageDown() override { _XMLCodeCompletion->SelectPageDown(); }
    void Exec(QChar Ch) override;
    bool getChoosesWith(QChar Ch) override { return _XMLCodeCompletion->getChoosesWith(Ch); }
    TxXMLCompletionOptions getOptions() override { return _Options; }
    bool getIsVisible() override { return _XMLCodeCompletion->getIsVisible(); }
    bool getIsXPathCompletion() override { return _XMLCodeCompletion->getIsXPathCompletion(); }
    Ref<IxEditorCMD> getMapKeyExecAfter(QChar Ch) override;
    Ref<IxXMLCodeCompletion> getCurrent() const { return _XMLCodeCompletion; }
    // The request at the caret: the last one while the text and the caret
    // are as it found them, or while the key it was made for goes on (what
    // the key's reactions and chosen rows wrote it follows), else a new one.
    Ref<CyXMLCompletionRequest> getRequest();

private:
    void HandRequest(const Ref<CyXMLCompletionRequest> &Request);

    TxEditor *_Editor;
    TxXMLCompletionOptions _Options;
    Ref<IxXMLCodeCompletion> _XMLCodeCompletion;
    Ref<CyXMLCompletionRequest> _Request;
    // The editor's key the request was made for.
    int64_t _RequestKeystroke = -1;
};

// The request at the editor's caret that a key's questions share: the one its
// XML completion holds (TxXMLCodeCompletion::getRequest), else one of its own.
// The typing reactions take their fronts from it.
Ref<CyXMLCompletionRequest> CompletionRequestAtCaret(TxEditor *Editor);

// The caret tests the editor's completion interpreter asks after deletions.
bool CursorIsWithinAttributeValue(TxEditor *Editor);
bool CursorIsWithinElementOpenOrEntity(TxEditor *Editor);

// The program's own schema that declares the Schematron 2025 pattern
// element, as a file URL of the shipped copy.
QString SchematronPatternSchemaURL();

// The code completion of a document: XML completion for XML and DTD
// documents, keyword completion for the keyword grammars, none otherwise.
Ref<IxXMLCodeCompletion> CreateCodeCompletion(TxEditor *Editor, TyFiletypeID ID, const Ref<IySyntax> &Grammar);

// Puts the factory and the caret tests into the editor, and takes them out.
void InstallXMLCodeCompletion();
void UninstallXMLCodeCompletion();
