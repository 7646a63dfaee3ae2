/*
 * Declares the SAX reader behind the IxMSSAX interface, with one settable function for each event.
 * A caller creates it with its options, sets the events it wants, calls one of the three parse
 * methods and then reads the error code, entity and message. The same object can parse again:
 * events and options stay, while the error state starts afresh. The Do... methods stand between
 * the parser's handlers and the events, and are virtual so that a subclass can step in.
 */
#pragma once
// The program's SAX2 reader (see MSSAX_xI.h).

#include "Collections/Quintle_y.h"
#include "XML/MSSAX_xI.h"

// All parses share one reader and one set of error fields. Starting a parse from inside an event
// would wipe the error state of the parse still running, so parses on one object must follow each
// other.
class TxMSSAX : public TxObject, public virtual IxMSSAX {
public:
    // The options are fixed for the reader's life: which external entities
    // are read, which declarations and lexical events are raised.
    TxMSSAX(bool ExternalGeneralEntities, bool ExternalParameterEntities, bool ParameterEntities,
            TxDeclarationHandlerOptions DeclarationHandlerOptions, TxLexicalHandlerOptions LexicalHandlerOptions);

    // True when the parse ran to the end without an error.
    bool ParseInputStream(const QString &URL, const Ref<IyInputStream> &InputStream) override;
    // dtExternalDTD reads URL as an external DTD, dtInternalDTD the DTD of
    // the document at URL; both succeed only when OnEndDTD sets Quit (the
    // error code is then E_ABORT). dtXML reads the document, as above.
    bool ParseURL(const QString &URL, TxMSSAXDocType DocType) override;
    // Parses the text in XML; URL is not read but serves as the base for relative references.
    // Returns true under the same condition as ParseInputStream.
    bool ParseXML(const QString &URL, const QString &XML) override;

    // The reader's handlers call these methods. Quit comes in as false, and setting it to true
    // stops the parse, except here, where the handler drops it.
    void DoPutDocumentLocator(const Ref<IySAXLocator> &Locator, bool &Quit) override;
    // A part of the XML declaration that the reader cannot supply arrives as a null text.
    void DoStartDocument(QStringView Version, QStringView Encoding, QStringView Standalone, bool &Quit) override;
    void DoEndDocument(bool &Quit) override;
    void DoStartPrefixMapping(QStringView Prefix, QStringView URI, bool &Quit) override;
    void DoEndPrefixMapping(QStringView Prefix, bool &Quit) override;
    void DoStartElement(QStringView NamespaceURI, QStringView LocalName, QStringView QName,
                        const Ref<IxMSSAXAttributes> &MSSAXAttributes, bool &Quit) override;
    void DoEndElement(QStringView NamespaceURI, QStringView LocalName, QStringView QName, bool &Quit) override;
    // A subclass that overrides this must still have OnCharacters or OnIgnorableWhitespace set:
    // BeginParse looks at those two events, not at overrides, when it switches character data on
    // or off.
    void DoCharacters(QStringView Chars, bool &Quit) override;
    void DoIgnorableWhitespace(QStringView Chars, bool &Quit) override;
    void DoProcessingInstruction(QStringView Target, QStringView Data, bool &Quit) override;
    void DoSkippedEntity(QStringView Name, bool &Quit) override;
    // Called only when the options contain ElementDecl; DoAttributeDecl depends on AttributeDecl
    // in the same way.
    void DoElementDecl(QStringView Name, QStringView Model, bool &Quit) override;
    void DoAttributeDecl(QStringView ElementName, QStringView AttributeName, QStringView Type_,
                         QStringView ValueDefault, QStringView Value, bool &Quit) override;
    void DoInternalEntityDecl(QStringView Name, QStringView Value, bool &Quit) override;
    // Called only when both declaration options are set.
    void DoExternalEntityDecl(QStringView Name, QStringView PublicID, QStringView SystemID, bool &Quit) override;
    void DoNotationDecl(QStringView Name, QStringView PublicID, QStringView SystemID, bool &Quit) override;
    void DoUnparsedEntityDecl(QStringView Name, QStringView PublicID, QStringView SystemID, QStringView NotationName,
                              bool &Quit) override;
    // This, DoEndDTD and DoComment are called only when the lexical options contain DTD.
    void DoStartDTD(QStringView Name, QStringView PublicID, QStringView SystemID, bool &Quit) override;
    void DoEndDTD(bool &Quit) override;
    void DoStartEntity(QStringView Name, bool &Quit) override;
    void DoEndEntity(QStringView Name, bool &Quit) override;
    void DoStartCDATA(bool &Quit) override;
    void DoEndCDATA(bool &Quit) override;
    void DoComment(QStringView Chars, bool &Quit) override;
    // Records the entity's URL; an invalid one sets INET_E_INVALID_URL with
    // the URL's error and raises it on.
    void DoResolveEntity(QStringView PublicID, QStringView SystemID, Ref<IyInputStream> &Input, bool &Quit) override;
    // There is no Quit because the parse stops after an error whatever the event does. The same
    // holds for fatal errors and warnings.
    void DoError(const Ref<IySAXLocator> &Locator, int32_t ErrorCode, const QString &ErrorMessage) override;
    // Raises nothing for E_ABORT (a stop asked for by an event).
    void DoFatalError(const Ref<IySAXLocator> &Locator, int32_t ErrorCode, const QString &ErrorMessage) override;
    void DoIgnorableWarning(const Ref<IySAXLocator> &Locator, int32_t ErrorCode, const QString &ErrorMessage) override;

    // Reads a property of the reader, such as xmldecl-version; a refused name gives a null text.
    QString getAttribute(const QString &Name) override;
    void setAttribute(const QString &Name, const QString &Value) override;
    QString getBaseURL() override;
    // The identifiers and positions come from the parser's locator and are meant to be read during
    // an event.
    QString getPublicID() override;
    QString getSystemID() override;
    int32_t getChar() override;
    int32_t getLine() override;
    int32_t getLinepos() override;
    // 0 means that nothing has been recorded since the last parse began.
    int32_t getErrorCode() override { return _ErrorCode; }
    // Setting a code inside an event affects the running parse: the parse methods compare this
    // value at the end, and a later fatal error does not replace a code other than 0.
    void setErrorCode(int32_t Value) override { _ErrorCode = Value; }
    // The URL of the entity resolved last, or of the document itself when ParseURL reads one and
    // no entity has followed. It is not proof that the error lies in that entity.
    QString getErrorEntity() override { return _ErrorEntity; }
    void setErrorEntity(const QString &Value) override { _ErrorEntity = Value; }
    // The parser's message without CR LF pairs. For an object that was not found, a line naming
    // the entity may follow, and that one does bring its own line breaks.
    QString getErrorMessage() override { return _ErrorMessage; }
    void setErrorMessage(const QString &Value) override { _ErrorMessage = Value; }

    TxStartDocumentEvent getOnStartDocument() override { return _OnStartDocument; }
    // Each event holds one function: setting another replaces it, and setting an empty one
    // switches the event off.
    void setOnStartDocument(const TxStartDocumentEvent &Value) override { _OnStartDocument = Value; }
    TxEndDocumentEvent getOnEndDocument() override { return _OnEndDocument; }
    void setOnEndDocument(const TxEndDocumentEvent &Value) override { _OnEndDocument = Value; }
    TxStartPrefixMappingEvent getOnStartPrefixMapping() override { return _OnStartPrefixMapping; }
    void setOnStartPrefixMapping(const TxStartPrefixMappingEvent &Value) override { _OnStartPrefixMapping = Value; }
    TxEndPrefixMappingEvent getOnEndPrefixMapping() override { return _OnEndPrefixMapping; }
    void setOnEndPrefixMapping(const TxEndPrefixMappingEvent &Value) override { _OnEndPrefixMapping = Value; }
    TxStartElementEvent getOnStartElement() override { return _OnStartElement; }
    void setOnStartElement(const TxStartElementEvent &Value) override { _OnStartElement = Value; }
    TxEndElementEvent getOnEndElement() override { return _OnEndElement; }
    void setOnEndElement(const TxEndElementEvent &Value) override { _OnEndElement = Value; }
    TxCharactersEvent getOnCharacters() override { return _OnCharacters; }
    // Takes full effect from the next parse on, because the reader is told at the start whether
    // character data is wanted.
    void setOnCharacters(const TxCharactersEvent &Value) override { _OnCharacters = Value; }
    TxIgnorableWhitespaceEvent getOnIgnorableWhitespace() override { return _OnIgnorableWhitespace; }
    void setOnIgnorableWhitespace(const TxIgnorableWhitespaceEvent &Value) override { _OnIgnorableWhitespace = Value; }
    TxProcessingInstructionEvent getOnProcessingInstruction() override { return _OnProcessingInstruction; }
    void setOnProcessingInstruction(const TxProcessingInstructionEvent &Value) override {
        _OnProcessingInstruction = Value;
    }
    TxSkippedEntityEvent getOnSkippedEntity() override { return _OnSkippedEntity; }
    void setOnSkippedEntity(const TxSkippedEntityEvent &Value) override { _OnSkippedEntity = Value; }
    TxElementDeclEvent getOnElementDecl() override { return _OnElementDecl; }
    void setOnElementDecl(const TxElementDeclEvent &Value) override { _OnElementDecl = Value; }
    TxAttributeDeclEvent getOnAttributeDecl() override { return _OnAttributeDecl; }
    void setOnAttributeDecl(const TxAttributeDeclEvent &Value) override { _OnAttributeDecl = Value; }
    TxInternalEntityDeclEvent getOnInternalEntityDecl() override { return _OnInternalEntityDecl; }
    void setOnInternalEntityDecl(const TxInternalEntityDeclEvent &Value) override { _OnInternalEntityDecl = Value; }
    TxExternalEntityDeclEvent getOnExternalEntityDecl() override { return _OnExternalEntityDecl; }
    void setOnExternalEntityDecl(const TxExternalEntityDeclEvent &Value) override { _OnExternalEntityDecl = Value; }
    TxNotationDeclEvent getOnNotationDecl() override { return _OnNotationDecl; }
    void setOnNotationDecl(const TxNotationDeclEvent &Value) override { _OnNotationDecl = Value; }
    TxUnparsedEntityDeclEvent getOnUnparsedEntityDecl() override { return _OnUnparsedEntityDecl; }
    void setOnUnparsedEntityDecl(const TxUnparsedEntityDeclEvent &Value) override { _OnUnparsedEntityDecl = Value; }
    TxResolveEntityEvent getOnResolveEntity() override { return _OnResolveEntity; }
    // The event may put a stream into Input; it starts as null.
    void setOnResolveEntity(const TxResolveEntityEvent &Value) override { _OnResolveEntity = Value; }
    TxErrorEvent getOnError() override { return _OnError; }
    void setOnError(const TxErrorEvent &Value) override { _OnError = Value; }
    TxFatalErrorEvent getOnFatalError() override { return _OnFatalError; }
    void setOnFatalError(const TxFatalErrorEvent &Value) override { _OnFatalError = Value; }
    TxIgnorableWarningEvent getOnIgnorableWarning() override { return _OnIgnorableWarning; }
    void setOnIgnorableWarning(const TxIgnorableWarningEvent &Value) override { _OnIgnorableWarning = Value; }
    TxStartDTDEvent getOnStartDTD() override { return _OnStartDTD; }
    void setOnStartDTD(const TxStartDTDEvent &Value) override { _OnStartDTD = Value; }
    TxEndDTDEvent getOnEndDTD() override { return _OnEndDTD; }
    // For dtExternalDTD and dtInternalDTD the function has to set Quit, or ParseURL returns false
    // even when the DTD was read without an error.
    void setOnEndDTD(const TxEndDTDEvent &Value) override { _OnEndDTD = Value; }
    TxStartEntityEvent getOnStartEntity() override { return _OnStartEntity; }
    void setOnStartEntity(const TxStartEntityEvent &Value) override { _OnStartEntity = Value; }
    TxEndEntityEvent getOnEndEntity() override { return _OnEndEntity; }
    void setOnEndEntity(const TxEndEntityEvent &Value) override { _OnEndEntity = Value; }
    TxStartCDATAEvent getOnStartCDATA() override { return _OnStartCDATA; }
    void setOnStartCDATA(const TxStartCDATAEvent &Value) override { _OnStartCDATA = Value; }
    TxEndCDATAEvent getOnEndCDATA() override { return _OnEndCDATA; }
    void setOnEndCDATA(const TxEndCDATAEvent &Value) override { _OnEndCDATA = Value; }
    TxCommentEvent getOnComment() override { return _OnComment; }
    void setOnComment(const TxCommentEvent &Value) override { _OnComment = Value; }

private:
    // Lets the error handler write the three error fields directly. It is defined at global scope
    // in the source file, as this declaration requires.
    friend class TxSAXErrorHandler;
    void ClearError();
    // Clears the error state and sets the character data feature; each parse method calls it
    // before anything else.
    void BeginParse();

    // Written by the error handler, by DoResolveEntity and by the setter. The parse methods take
    // their result from it.
    int32_t _ErrorCode = 0;
    QString _ErrorEntity;
    QString _ErrorMessage;
    // Handed over by the reader and kept after the parse, until the next one is handed over.
    Ref<IySAXLocator> _Locator;
    // Null when no declaration option was set; _SAXLexicalHandler is null without the DTD option.
    Ref<IySAXDeclHandler> _SAXDeclHandler;
    Ref<IySAXLexicalHandler> _SAXLexicalHandler;
    // Created in the constructor and not replaced afterwards. Being declared after the two
    // handlers, this reference is released before theirs.
    Ref<IySAXReader> _SAXXMLReader;
    // The event functions start out empty, and each Do... method tests its own before calling it.
    TxStartDocumentEvent _OnStartDocument;
    TxEndDocumentEvent _OnEndDocument;
    TxStartPrefixMappingEvent _OnStartPrefixMapping;
    TxEndPrefixMappingEvent _OnEndPrefixMapping;
    TxStartElementEvent _OnStartElement;
    TxEndElementEvent _OnEndElement;
    TxCharactersEvent _OnCharacters;
    TxIgnorableWhitespaceEvent _OnIgnorableWhitespace;
    TxProcessingInstructionEvent _OnProcessingInstruction;
    TxSkippedEntityEvent _OnSkippedEntity;
    TxElementDeclEvent _OnElementDecl;
    TxAttributeDeclEvent _OnAttributeDecl;
    TxInternalEntityDeclEvent _OnInternalEntityDecl;
    TxExternalEntityDeclEvent _OnExternalEntityDecl;
    TxNotationDeclEvent _OnNotationDecl;
    TxUnparsedEntityDeclEvent _OnUnparsedEntityDecl;
    TxResolveEntityEvent _OnResolveEntity;
    TxErrorEvent _OnError;
    TxFatalErrorEvent _OnFatalError;
    TxIgnorableWarningEvent _OnIgnorableWarning;
    TxStartDTDEvent _OnStartDTD;
    TxEndDTDEvent _OnEndDTD;
    TxStartEntityEvent _OnStartEntity;
    TxEndEntityEvent _OnEndEntity;
    TxStartCDATAEvent _OnStartCDATA;
    TxEndCDATAEvent _OnEndCDATA;
    TxCommentEvent _OnComment;
};

// The codes the reader records besides the parser's own.
inline constexpr int32_t cINET_E_INVALID_URL = int32_t(0x800C0002);
// As a signed 32-bit number this is negative (-2146697210), so codes must be compared for equality
// or with 0, not tested for being greater than 0.
inline constexpr int32_t cINET_E_OBJECT_NOT_FOUND = int32_t(0x800C0006);
