/*
 * Declares the interfaces and event types through which a caller follows a SAX2 parse. One of
 * three parse operations runs it; callbacks enter at the Do methods and, the document locator
 * aside, go on to the function held in the matching On property. Control flows back through
 * references: Quit to stop, and Input to supply a stream when an entity is resolved. Position and
 * error details are read from the same reader that each event receives.
 */
#pragma once
// The program's SAX2 reader: it drives the DOM layer's SAX2 reader with the
// program's own handlers and raises every callback as an event of its own,
// with the reader first. Events that end with Quit stop the parse when they
// set it. The reader records the locator and the first error of a parse.
//
// Callers (grammar builders, schema experts) make one reader, assign the
// events they need, call one parse operation and, on failure, read
// ErrorMessage, Line and Char.

#include "Collections/Set_y.h"
#include "DOM/MSXML/SAXReader.h"
#include "IO/Streams_y.h"

#include <QStringView>

#include <functional>

// The two values are independent: the set type below can hold neither, either or both.
enum class TxDeclarationHandlerOption : uint8_t { AttributeDecl, ElementDecl };
using TxDeclarationHandlerOptions = TySet<TxDeclarationHandlerOption>;
// With a single value the set works as a switch: empty, or holding DTD.
enum class TxLexicalHandlerOption : uint8_t { DTD };
using TxLexicalHandlerOptions = TySet<TxLexicalHandlerOption>;
// What ParseURL reads: an external DTD, the DTD of a document, a document.
enum class TxMSSAXDocType { dtExternalDTD, dtInternalDTD, dtXML };

// The attributes of the start-element event being delivered; read them only
// while that event runs. Indexes are 0-based; a missing one gives "".
class IxMSSAXAttributes : public virtual IxObject {
public:
    // The getter hands out a Ref, but the setter takes a bare pointer, which carries no reference
    // of its own. Whoever sets it must keep the attributes alive at least through the call.
    virtual Ref<IySAXAttributes> getSAXAttributes() = 0;
    virtual void setSAXAttributes(IySAXAttributes *SAXAttributes) = 0;
    // Bounds the index of the lookups below: with a count of 3 the valid indexes are 0 to 2.
    virtual int32_t getCount() = 0;
    virtual QString getLocalName(int32_t Index) = 0;
    virtual QString getQName(int32_t Index) = 0;
    virtual QString getURI(int32_t Index) = 0;
    virtual QString getValueByIndex(int32_t Index) = 0;
    // Finds an attribute whatever prefix the document chose, since the namespace URI and local
    // name identify it. An attribute without a prefix is in no namespace, even under a default
    // namespace declaration, so its URI is empty.
    virtual QString getValueByName(const QString &URI, const QString &LocalName) = 0;
    // Depends on the prefix as written: "x:id" and "y:id" are different names here even when both
    // prefixes are bound to one URI. As "" also stands for a missing attribute, only a scan with
    // getQName tells an empty value from an absent one.
    virtual QString getValueByQName(const QString &QName) = 0;
    // Every attribute as `name="value" ` (one blank after each), the value
    // escaped so that the text reads back as the same attributes.
    virtual QString getXML() = 0;
};

// Declared ahead because the event types name the reader and the reader's interface names the
// event types. The QStringView arguments of the events do not own their text; a handler that keeps
// any of it must make a QString copy, not store the view.
class IxMSSAX;

using TxStartDocumentEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Version, QStringView Encoding,
                                                QStringView Standalone, bool &Quit)>;
using TxEndDocumentEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, bool &Quit)>;
using TxStartPrefixMappingEvent =
    std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Prefix, QStringView URI, bool &Quit)>;
using TxEndPrefixMappingEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Prefix, bool &Quit)>;
using TxStartElementEvent =
    std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView NamespaceURI, QStringView LocalName, QStringView QName,
                       const Ref<IxMSSAXAttributes> &MSSAXAttributes, bool &Quit)>;
using TxEndElementEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView NamespaceURI, QStringView LocalName,
                                             QStringView QName, bool &Quit)>;
using TxCharactersEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Chars, bool &Quit)>;
using TxIgnorableWhitespaceEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Chars, bool &Quit)>;
using TxProcessingInstructionEvent =
    std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Target, QStringView Data, bool &Quit)>;
using TxSkippedEntityEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Name, bool &Quit)>;
using TxElementDeclEvent =
    std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Name, QStringView Model, bool &Quit)>;
using TxAttributeDeclEvent =
    std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView ElementName, QStringView AttributeName, QStringView Type_,
                       QStringView ValueDefault, QStringView Value, bool &Quit)>;
using TxInternalEntityDeclEvent =
    std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Name, QStringView Value, bool &Quit)>;
using TxExternalEntityDeclEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Name, QStringView PublicID,
                                                     QStringView SystemID, bool &Quit)>;
using TxNotationDeclEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Name, QStringView PublicID,
                                               QStringView SystemID, bool &Quit)>;
using TxUnparsedEntityDeclEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Name, QStringView PublicID,
                                                     QStringView SystemID, QStringView NotationName, bool &Quit)>;
using TxResolveEntityEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView PublicID, QStringView SystemID,
                                                Ref<IyInputStream> &Input, bool &Quit)>;
using TxErrorEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, int32_t ErrorCode, const QString &ErrorMessage)>;
using TxFatalErrorEvent =
    std::function<void(const Ref<IxMSSAX> &MSSAX, int32_t ErrorCode, const QString &ErrorMessage)>;
using TxIgnorableWarningEvent =
    std::function<void(const Ref<IxMSSAX> &MSSAX, int32_t ErrorCode, const QString &ErrorMessage)>;
using TxStartDTDEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Name, QStringView PublicID,
                                           QStringView SystemID, bool &Quit)>;
using TxEndDTDEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, bool &Quit)>;
using TxStartEntityEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Name, bool &Quit)>;
using TxEndEntityEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Name, bool &Quit)>;
using TxStartCDATAEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, bool &Quit)>;
using TxEndCDATAEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, bool &Quit)>;
using TxCommentEvent = std::function<void(const Ref<IxMSSAX> &MSSAX, QStringView Chars, bool &Quit)>;

// The Do methods are called by the handlers during a parse, not by users of the reader. An
// unassigned event writes nothing to Quit, so the caller of a Do method must give the variable a
// value first.
class IxMSSAX : public virtual IxObject {
public:
    // Each parse starts with a clean error state and answers whether it
    // succeeded (see TxMSSAX).
    virtual bool ParseInputStream(const QString &URL, const Ref<IyInputStream> &InputStream) = 0;
    // DocType exists only here; the other two operations have no way to ask for a DTD alone.
    virtual bool ParseURL(const QString &URL, TxMSSAXDocType DocType) = 0;
    // The content is the XML argument, already decoded to UTF-16 as a QString holds it, so no
    // bytes are left from which to detect an encoding.
    virtual bool ParseXML(const QString &URL, const QString &XML) = 0;

    // One per handler callback; each raises its event when it is assigned.
    virtual void DoPutDocumentLocator(const Ref<IySAXLocator> &Locator, bool &Quit) = 0;
    virtual void DoStartDocument(QStringView Version, QStringView Encoding, QStringView Standalone, bool &Quit) = 0;
    virtual void DoEndDocument(bool &Quit) = 0;
    // In SAX2 the mappings of an element come before its start event and end after its end event.
    // For <a xmlns:p="u"/> the order is start mapping p, start a, end a, end mapping p. The
    // default namespace has an empty Prefix.
    virtual void DoStartPrefixMapping(QStringView Prefix, QStringView URI, bool &Quit) = 0;
    virtual void DoEndPrefixMapping(QStringView Prefix, bool &Quit) = 0;
    virtual void DoStartElement(QStringView NamespaceURI, QStringView LocalName, QStringView QName,
                                const Ref<IxMSSAXAttributes> &MSSAXAttributes, bool &Quit) = 0;
    // Raised for an empty-element tag too, so start and end events pair up and a handler can keep
    // a stack of open elements.
    virtual void DoEndElement(QStringView NamespaceURI, QStringView LocalName, QStringView QName, bool &Quit) = 0;
    // One run of text may arrive in several calls, for example "a&amp;b" as "a", "&" and "b". A
    // handler that needs the whole value must collect the pieces until the next markup event.
    virtual void DoCharacters(QStringView Chars, bool &Quit) = 0;
    virtual void DoIgnorableWhitespace(QStringView Chars, bool &Quit) = 0;
    // The XML declaration is not a processing instruction; its values come with DoStartDocument.
    virtual void DoProcessingInstruction(QStringView Target, QStringView Data, bool &Quit) = 0;
    virtual void DoSkippedEntity(QStringView Name, bool &Quit) = 0;
    virtual void DoElementDecl(QStringView Name, QStringView Model, bool &Quit) = 0;
    // For <!ATTLIST e a CDATA #FIXED "1"> the arguments are e, a, CDATA, #FIXED and 1. An
    // attribute declared #IMPLIED or #REQUIRED has no default, so Value has nothing to carry.
    virtual void DoAttributeDecl(QStringView ElementName, QStringView AttributeName, QStringView Type_,
                                 QStringView ValueDefault, QStringView Value, bool &Quit) = 0;
    // SAX2 puts a percent sign before the name of a parameter entity, so "%x" and "x" are two
    // different entities, and a table keyed by Name must keep the sign.
    virtual void DoInternalEntityDecl(QStringView Name, QStringView Value, bool &Quit) = 0;
    virtual void DoExternalEntityDecl(QStringView Name, QStringView PublicID, QStringView SystemID, bool &Quit) = 0;
    virtual void DoNotationDecl(QStringView Name, QStringView PublicID, QStringView SystemID, bool &Quit) = 0;
    // Unparsed entities are those declared with NDATA. NotationName refers to a notation
    // declaration, which may come later in the DTD, so resolve it only once the DTD has ended.
    virtual void DoUnparsedEntityDecl(QStringView Name, QStringView PublicID, QStringView SystemID,
                                      QStringView NotationName, bool &Quit) = 0;
    // Apart from Quit, Input is the only argument in these callbacks that a handler can use to
    // pass something back: the stream to read for the entity.
    virtual void DoResolveEntity(QStringView PublicID, QStringView SystemID, Ref<IyInputStream> &Input, bool &Quit) = 0;
    // The three error callbacks have no Quit, so their handlers cannot stop the parse that way.
    // The Locator is not part of the event either; a handler asks the reader for the line and
    // position.
    virtual void DoError(const Ref<IySAXLocator> &Locator, int32_t ErrorCode, const QString &ErrorMessage) = 0;
    virtual void DoFatalError(const Ref<IySAXLocator> &Locator, int32_t ErrorCode, const QString &ErrorMessage) = 0;
    virtual void DoIgnorableWarning(const Ref<IySAXLocator> &Locator, int32_t ErrorCode,
                                    const QString &ErrorMessage) = 0;
    // Declarations of the internal and the external subset both fall between this call and
    // DoEndDTD.
    virtual void DoStartDTD(QStringView Name, QStringView PublicID, QStringView SystemID, bool &Quit) = 0;
    virtual void DoEndDTD(bool &Quit) = 0;
    // SAX2 reports the external DTD subset as an entity named "[dtd]", which tells its
    // declarations from those of the internal subset.
    virtual void DoStartEntity(QStringView Name, bool &Quit) = 0;
    virtual void DoEndEntity(QStringView Name, bool &Quit) = 0;
    // Marks only the boundary: the text of the section still comes through DoCharacters, so a
    // handler that ignores CDATA events loses no content.
    virtual void DoStartCDATA(bool &Quit) = 0;
    virtual void DoEndCDATA(bool &Quit) = 0;
    virtual void DoComment(QStringView Chars, bool &Quit) = 0;

    // A property of the underlying reader as text ("" when it has none).
    virtual QString getAttribute(const QString &Name) = 0;
    // Concerns a property of the reader, not an attribute of an element; those are read through
    // IxMSSAXAttributes.
    virtual void setAttribute(const QString &Name, const QString &Value) = 0;

    virtual QString getBaseURL() = 0;
    virtual QString getPublicID() = 0;
    virtual QString getSystemID() = 0;
    // Where the last parse is or stopped; 0 before any parse.
    virtual int32_t getChar() = 0;
    virtual int32_t getLine() = 0;
    virtual int32_t getLinepos() = 0;

    // Describes the last parse only. As the next parse clears it, copy what is needed before using
    // the reader again.
    virtual int32_t getErrorCode() = 0;
    virtual void setErrorCode(int32_t Value) = 0;
    virtual QString getErrorEntity() = 0;
    virtual void setErrorEntity(const QString &Value) = 0;
    virtual QString getErrorMessage() = 0;
    virtual void setErrorMessage(const QString &Value) = 0;

    // Each getter returns the function by value, so a caller can save the present handler, install
    // its own and put the old one back. Assigning an empty function turns an event off. A handler
    // need not capture a Ref to the reader, which would make the reader hold itself; the first
    // argument supplies it.
    virtual TxStartDocumentEvent getOnStartDocument() = 0;
    virtual void setOnStartDocument(const TxStartDocumentEvent &Value) = 0;
    virtual TxEndDocumentEvent getOnEndDocument() = 0;
    virtual void setOnEndDocument(const TxEndDocumentEvent &Value) = 0;
    virtual TxStartPrefixMappingEvent getOnStartPrefixMapping() = 0;
    virtual void setOnStartPrefixMapping(const TxStartPrefixMappingEvent &Value) = 0;
    virtual TxEndPrefixMappingEvent getOnEndPrefixMapping() = 0;
    virtual void setOnEndPrefixMapping(const TxEndPrefixMappingEvent &Value) = 0;
    virtual TxStartElementEvent getOnStartElement() = 0;
    virtual void setOnStartElement(const TxStartElementEvent &Value) = 0;
    virtual TxEndElementEvent getOnEndElement() = 0;
    virtual void setOnEndElement(const TxEndElementEvent &Value) = 0;
    // Event types with the same argument list are one and the same C++ type: characters, ignorable
    // whitespace, comments, skipped entities and entity boundaries all take one view and Quit. The
    // compiler therefore accepts a handler assigned to the wrong one of these.
    virtual TxCharactersEvent getOnCharacters() = 0;
    virtual void setOnCharacters(const TxCharactersEvent &Value) = 0;
    virtual TxIgnorableWhitespaceEvent getOnIgnorableWhitespace() = 0;
    virtual void setOnIgnorableWhitespace(const TxIgnorableWhitespaceEvent &Value) = 0;
    virtual TxProcessingInstructionEvent getOnProcessingInstruction() = 0;
    virtual void setOnProcessingInstruction(const TxProcessingInstructionEvent &Value) = 0;
    virtual TxSkippedEntityEvent getOnSkippedEntity() = 0;
    virtual void setOnSkippedEntity(const TxSkippedEntityEvent &Value) = 0;
    virtual TxElementDeclEvent getOnElementDecl() = 0;
    virtual void setOnElementDecl(const TxElementDeclEvent &Value) = 0;
    virtual TxAttributeDeclEvent getOnAttributeDecl() = 0;
    virtual void setOnAttributeDecl(const TxAttributeDeclEvent &Value) = 0;
    virtual TxInternalEntityDeclEvent getOnInternalEntityDecl() = 0;
    virtual void setOnInternalEntityDecl(const TxInternalEntityDeclEvent &Value) = 0;
    virtual TxExternalEntityDeclEvent getOnExternalEntityDecl() = 0;
    virtual void setOnExternalEntityDecl(const TxExternalEntityDeclEvent &Value) = 0;
    virtual TxNotationDeclEvent getOnNotationDecl() = 0;
    virtual void setOnNotationDecl(const TxNotationDeclEvent &Value) = 0;
    virtual TxUnparsedEntityDeclEvent getOnUnparsedEntityDecl() = 0;
    virtual void setOnUnparsedEntityDecl(const TxUnparsedEntityDeclEvent &Value) = 0;
    virtual TxResolveEntityEvent getOnResolveEntity() = 0;
    virtual void setOnResolveEntity(const TxResolveEntityEvent &Value) = 0;
    // The error, fatal error and warning events also share one type, so one function can serve all
    // three, but nothing in its arguments tells which of them was raised.
    virtual TxErrorEvent getOnError() = 0;
    virtual void setOnError(const TxErrorEvent &Value) = 0;
    virtual TxFatalErrorEvent getOnFatalError() = 0;
    virtual void setOnFatalError(const TxFatalErrorEvent &Value) = 0;
    virtual TxIgnorableWarningEvent getOnIgnorableWarning() = 0;
    virtual void setOnIgnorableWarning(const TxIgnorableWarningEvent &Value) = 0;
    virtual TxStartDTDEvent getOnStartDTD() = 0;
    virtual void setOnStartDTD(const TxStartDTDEvent &Value) = 0;
    virtual TxEndDTDEvent getOnEndDTD() = 0;
    virtual void setOnEndDTD(const TxEndDTDEvent &Value) = 0;
    virtual TxStartEntityEvent getOnStartEntity() = 0;
    virtual void setOnStartEntity(const TxStartEntityEvent &Value) = 0;
    virtual TxEndEntityEvent getOnEndEntity() = 0;
    virtual void setOnEndEntity(const TxEndEntityEvent &Value) = 0;
    virtual TxStartCDATAEvent getOnStartCDATA() = 0;
    virtual void setOnStartCDATA(const TxStartCDATAEvent &Value) = 0;
    virtual TxEndCDATAEvent getOnEndCDATA() = 0;
    virtual void setOnEndCDATA(const TxEndCDATAEvent &Value) = 0;
    // Comments inside the DTD arrive here as well; a handler that wants only those of the
    // document's content must track the start and end of the DTD.
    virtual TxCommentEvent getOnComment() = 0;
    virtual void setOnComment(const TxCommentEvent &Value) = 0;
};
