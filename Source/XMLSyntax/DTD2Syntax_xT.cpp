/*
 * Reads the declarations of a DTD twice through a SAX reader and writes them as grammar nodes.
 * TranslateURL makes the writer, then Parse runs the element pass, which fills _ElementAttributes,
 * and the attribute pass, which looks its containers up there, so the order of the two cannot be
 * swapped. Content models other than ANY, EMPTY and (#PCDATA) go to a small recursive parser over
 * the model text. The result is flushed only after both passes have succeeded.
 */
#include "XMLSyntax/DTD2Syntax_xT.h"

#include "Collections/Exception_y.h"
#include "Collections/Fast/FastDictionary_y.h"
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/Fetch.h"
#include "IO/URL_y.h"
#include "XML/MSFakeURL_y.h"
#include "XML/MSSAX_xT.h"
#include "XML/MSXMLFactory_y.h"
#include "XML/Redirector_y.h"
#include "XML/Resolver_y.h"
#include "XMLProcessor/MSXMLErrs_y.h"
#include "XMLProcessor/ProcessorInfo_y.h"
#include "XMLSyntax/XMLDatatypes_y.h"
#include "XMLSyntax/XMLSyntaxWriter_xT.h"

namespace {

static const ResourceString SUnspecifiedDTD2SyntaxError("DTD2Syntax_xT", "Unspecified DTD2Syntax error.\r\n%s.");

// Builds the grammar items of one content model as the reader gives it
// (without whitespace), from its first character. The items are not yet
// attached to the grammar.
class TyContentModelParser {
public:
    // _P points into _Model's own buffer. Members are initialised in the order of their
    // declaration, so _Model has to stay declared ahead of _P.
    TyContentModelParser(IxXMLSyntaxWriter &Writer, const QString &Model)
        : _Writer(Writer), _Model(Model), _P(_Model.constData()) {}

    // None when the model holds no element ("(#PCDATA)*").
    Ref<IyDOMNode> Parse() { return Group(); }
    bool getIsMixed() const { return _IsMixed; }

private:
    // Zero counts as an end because the text is scanned without a length: the null character that
    // closes a QString's data stops both Name and Group.
    static bool IsNameEnd(QChar C) {
        switch (C.unicode()) {
        case 0:
        case u')':
        case u'*':
        case u'+':
        case u',':
        case u'?':
        case u'|':
            return true;
        default:
            return false;
        }
    }

    // Leaves _P on the character that ended the name. The #PCDATA keyword yields null and the
    // mixed flag instead of a node, since text is not an item of the model.
    Ref<IyDOMNode> Name() {
        const QChar *start = _P;
        while (!IsNameEnd(*_P))
            ++_P;
        const QString token(start, _P - start);
        if (token == u"#PCDATA") {
            _IsMixed = true;
            return nullptr;
        }
        return _Writer.CreateElementRef(nullptr, token);
    }

    // Wraps Item by the sign that follows it and steps over the sign; without a sign, Item comes
    // back unchanged. For "a+" the result is a repetition from 1, with -1 for no upper limit, that
    // holds a; for "a?" it is an optional group that holds a.
    Ref<IyDOMNode> Occurrence(const Ref<IyDOMNode> &Item) {
        Ref<IyDOMNode> wrapper;
        switch (_P->unicode()) {
        case u'*':
            wrapper = _Writer.CreateRepetition(nullptr, 0, -1);
            break;
        case u'+':
            wrapper = _Writer.CreateRepetition(nullptr, 1, -1);
            break;
        case u'?':
            wrapper = _Writer.CreateGroup(nullptr, QStringLiteral("optional"));
            break;
        default:
            return Item;
        }
        _Writer.AddChild(wrapper, Item);
        ++_P;
        return wrapper;
    }

    // The kind of a group is fixed by its first separator.
    Ref<IyDOMNode> Group() {
        // Example: "(a,(b|c)*)" gives a sequence of a and a repetition that holds a choice of b
        // and c. The call for a bracket stops on the closing bracket; its caller steps over that
        // and then reads the sign behind it, so the sign applies to the bracket as a whole.
        Ref<IyDOMNode> group, item;
        while (!_P->isNull()) {
            if (*_P == u'(') {
                ++_P;
                item = Group();
                if (*_P == u')')
                    ++_P;
            } else {
                item = Name();
            }
            // Null means that the item was text, and its separator is dropped with it.
            // "(#PCDATA|em|b)*" thus becomes a repetition of a choice of em and b, with the mixed
            // flag set.
            if (!item) {
                if (*_P == u')')
                    break;
                if (!_P->isNull())
                    ++_P;
                continue;
            }
            item = Occurrence(item);
            if (*_P == u')')
                break;
            // The group is made late, when a separator shows that there is more than one item, so
            // "(a)" yields a itself and not a group of one.
            if (*_P == u',' || *_P == u'|') {
                if (!group)
                    group = _Writer.CreateGroup(nullptr,
                                                *_P == u',' ? QStringLiteral("sequence") : QStringLiteral("choice"));
                _Writer.AddChild(group, item);
                item = nullptr;
                ++_P;
            }
        }
        if (!group)
            return item;
        if (!item)
            return nullptr;
        _Writer.AddChild(group, item);
        return group;
    }

    IxXMLSyntaxWriter &_Writer;
    const QString _Model;
    const QChar *_P;
    bool _IsMixed = false;
};

// The values of an enumerated or notation type text; none for other types.
Ref<IyFastStringDictionary> EnumerationOf(const QString &Type_) {
    // The brackets are cut off by position. "(a|b)" has 5 characters and mid(1, 3) leaves "a|b";
    // "NOTATION (a|b)" has 14 and mid(10, 3) leaves the same. Blanks inside the brackets would
    // become part of the values.
    Ref<IyFastStringDictionary> values = New<CyFastStringDictionary>();
    QString inner;
    if (Type_.startsWith(u'('))
        inner = Type_.mid(1, Type_.size() - 2);
    else if (Type_.startsWith(u"NOTATION "))
        inner = Type_.mid(10, Type_.size() - 11);
    else
        return values;
    for (const QString &value : inner.split(u'|'))
        values->Insert(value);
    return values;
}

Ref<IyProcessorInfo> MSXMLProcessorInfo() {
    const Ref<IyMSXMLFactory> factory = MSXMLFactories()->getCurrent();
    return New<CyProcessorInfo>(factory->getNameWithMajorVersion(), factory->getNameWithVersion());
}

} // namespace

bool TxDTD2Syntax::TranslateURL(const QString &Version, const QString &SystemID, bool IsExternal,
                                const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                                Ref<IyXMLErr> &XMLErr) {
    Ref<IyXMLError> error;
    const bool done = TranslateURL(Version, SystemID, IsExternal, XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, error);
    XMLErr = done ? nullptr : Ref<IyXMLErr>(New<CyMSXMLErrByXMLError>(MSXMLProcessorInfo(), error));
    return done;
}

bool TxDTD2Syntax::TranslateURL(const QString &Version, const QString &SystemID, bool IsExternal,
                                const Ref<IyBlob> &XMLSyntaxBlob, const Ref<IyLocalURL> &XMLSyntaxSynFileLocalURL,
                                Ref<IyXMLError> &XMLError) {
    // The containers of an earlier run belong to that run's writer; a leftover entry would draw
    // attributes of this DTD into the old grammar.
    _ElementAttributes.clear();
    _XMLSyntaxWriter = CreateXMLSyntaxWriter(XMLSyntaxBlob, XMLSyntaxSynFileLocalURL, Version, QString(), QString(),
                                             SystemID, TyXMLSyntaxWriterSchemaType::swDTD);
    try {
        // Attributes hang on the grammar elements, so every element is made
        // in a first reading before any attribute is read.
        if (!Parse(SystemID, IsExternal, true, XMLError) || !Parse(SystemID, IsExternal, false, XMLError))
            return false;
        // OnClose is raised before the flush and inside the try block: an exception from its
        // handler is reported as an error, and the flush is skipped.
        DoClose(SystemID);
        _XMLSyntaxWriter->Flush();
        XMLError = nullptr;
        return true;
    } catch (const std::exception &E) {
        XMLError = CyXMLError::Create_DDD(SystemID, SUnspecifiedDTD2SyntaxError.get(), {GetExceptionMessage(E)});
        return false;
    }
}

bool TxDTD2Syntax::Parse(const QString &SystemID, bool IsExternal, bool ElementPass, Ref<IyXMLError> &XMLError) {
    const TxDeclarationHandlerOptions declarations{ElementPass ? TxDeclarationHandlerOption::ElementDecl
                                                               : TxDeclarationHandlerOption::AttributeDecl};
    // A new reader for each pass starts without handlers, so those of the element pass cannot fire
    // in the attribute pass and make the elements again.
    _MSSAX = New<TxMSSAX>(false, true, false, declarations, TxLexicalHandlerOptions{TxLexicalHandlerOption::DTD});
    // The reader belongs to this converter: its events hold no counted
    // reference back.
    if (ElementPass) {
        _MSSAX->setOnElementDecl([this](const Ref<IxMSSAX> &M, QStringView N, QStringView Model, bool &Q) {
            ElementDeclEvent(M, N, Model, Q);
        });
        _MSSAX->setOnInternalEntityDecl([this](const Ref<IxMSSAX> &M, QStringView N, QStringView V, bool &Q) {
            InternalEntityDeclEvent(M, N, V, Q);
        });
    } else {
        _MSSAX->setOnAttributeDecl([this](const Ref<IxMSSAX> &M, QStringView E, QStringView N, QStringView T,
                                          QStringView D, QStringView V,
                                          bool &Q) { AttributeDeclEvent(M, E, N, T, D, V, Q); });
    }
    _MSSAX->setOnComment([this](const Ref<IxMSSAX> &M, QStringView C, bool &Q) { CommentEvent(M, C, Q); });
    _MSSAX->setOnResolveEntity([this](const Ref<IxMSSAX> &M, QStringView P, QStringView S, Ref<IyInputStream> &I,
                                      bool &Q) { ResolveEntityEvent(M, P, S, I, Q); });
    _MSSAX->setOnStartDTD([this](const Ref<IxMSSAX> &M, QStringView N, QStringView P, QStringView S, bool &Q) {
        StartDTDEvent(M, N, P, S, Q);
    });
    _MSSAX->setOnEndDTD([this](const Ref<IxMSSAX> &M, bool &Q) { EndDTDEvent(M, Q); });
    if (_MSSAX->ParseURL(SystemID, IsExternal ? TxMSSAXDocType::dtExternalDTD : TxMSSAXDocType::dtInternalDTD))
        return true;
    XMLError = CyXMLError::Create_CCC(SystemID, _MSSAX->getLine(), _MSSAX->getChar(), _MSSAX->getErrorMessage(),
                                      _MSSAX->getErrorCode());
    return false;
}

void TxDTD2Syntax::DoOpen(const QString &SystemID) {
    _XMLSyntaxWriter->CreateSchema(SystemID);
    if (_OnOpen)
        _OnOpen(Ref<IxDTD2Syntax>(this), SystemID);
}

void TxDTD2Syntax::DoProcess(const QString &, const QString &) {}

void TxDTD2Syntax::DoClose(const QString &SystemID) {
    if (_OnClose)
        _OnClose(Ref<IxDTD2Syntax>(this), SystemID);
}

void TxDTD2Syntax::ElementDeclEvent(const Ref<IxMSSAX> &MSSAX, QStringView Name, QStringView Model, bool &) {
    const QString name = Name.toString();
    DoProcess(MSSAX->getSystemID(), name);
    bool isEmpty = false, isMixed = false;
    Ref<IyDOMNode> model;
    if (Model == u"ANY") {
        model = _XMLSyntaxWriter->CreateAny(nullptr, {}, {QStringLiteral("##any")});
    } else if (Model == u"EMPTY") {
        isEmpty = true;
    } else if (Model == u"(#PCDATA)") {
        isMixed = true;
    } else {
        TyContentModelParser parser(*_XMLSyntaxWriter, Model.toString());
        model = parser.Parse();
        isMixed = parser.getIsMixed();
    }
    const Ref<IyDOMNode> element = _XMLSyntaxWriter->CreateElement(_XMLSyntaxWriter->getElements(), name, QString(),
                                                                   QString());
    const Ref<IyDOMNode> complexType = _XMLSyntaxWriter->CreateComplexType(element, isEmpty, isMixed, QString(), false);
    // The first declaration of a name is the one that counts.
    _ElementAttributes.try_emplace(name, complexType->getFirstChild());
    // The first child of the complex type is the attributes container; the content goes under the
    // first child of the node next to it. Both steps depend on the layout that CreateComplexType
    // gives the type.
    if (model)
        _XMLSyntaxWriter->AddChild(complexType->getFirstChild()->getNextSibling()->getFirstChild(), model);
}

void TxDTD2Syntax::AttributeDeclEvent(const Ref<IxMSSAX> &MSSAX, QStringView ElementName, QStringView AttributeName,
                                      QStringView Type_, QStringView ValueDefault, QStringView Value, bool &) {
    const QString name = AttributeName.toString();
    DoProcess(MSSAX->getSystemID(), name);
    // XML allows an attribute list for an element that is not declared; it is dropped here without
    // an error.
    const auto attributes = _ElementAttributes.find(ElementName.toString());
    if (attributes == _ElementAttributes.end())
        return;
    if (name == u"xmlns" || name.startsWith(u"xmlns:") || name.startsWith(u"xsi:"))
        return;
    const QString defaultValue = yString::Normalize(Value.toString());
    QString datatype;
    DTDDatatypeToUniversalName(Type_.toString(), datatype);
    QString use = QStringLiteral("optional");
    Ref<IyFastStringDictionary> enumeration;
    if (ValueDefault == u"#REQUIRED") {
        use = QStringLiteral("mandatory");
    } else if (ValueDefault == u"#FIXED") {
        // A fixed attribute is written as an enumeration of its one value, and the declared
        // datatype is dropped: CDATA #FIXED "1.0" gives a set that holds 1.0.
        use = QStringLiteral("fixed");
        datatype.clear();
        enumeration = New<CyFastStringDictionary>();
        enumeration->Insert(defaultValue);
    }
    // Null here means that the value is not fixed, so the declared type supplies the set:
    // "(yes|no)" gives yes and no, CDATA an empty set.
    if (!enumeration)
        enumeration = EnumerationOf(Type_.toString());
    const Ref<IyDOMNode> attribute = _XMLSyntaxWriter->CreateAttribute(attributes->second, name, use, datatype,
                                                                       defaultValue);
    _XMLSyntaxWriter->CreateSimpleTypeEnumerated(attribute, QString(), enumeration);
}

void TxDTD2Syntax::InternalEntityDeclEvent(const Ref<IxMSSAX> &, QStringView Name, QStringView Value, bool &) {
    // SAX marks a parameter entity by a leading percent sign. Such entities serve the DTD's own
    // text and cannot be referred to in a document's content, so they are left out.
    if (!Name.startsWith(u'%'))
        _XMLSyntaxWriter->CreateEntity(Name.toString(), Value.toString());
}

void TxDTD2Syntax::ResolveEntityEvent(const Ref<IxMSSAX> &, QStringView PublicID, QStringView SystemID,
                                      Ref<IyInputStream> &Input, bool &) {
    const QString url = InternalProtocolURLToURL(SystemID.toString());
    // The URL asked for is recorded before the catalogs are consulted, so the grammar names the
    // original as its source even when a copy is read.
    DoOpen(url);
    const QString resolved = Resolver()->ResolveDTDToURL(PublicID.toString(), url);
    if (resolved != url) {
        const Ref<IyURL> copy = New<CyURL>(resolved);
        Input = Redirector()->OpenAsRewindableInputStream(copy);
        // The copy's own modules lie beside it, not beside the URL asked for.
        NoteMSXMLServedCopy(copy->getToStr());
    }
}

void TxDTD2Syntax::StartDTDEvent(const Ref<IxMSSAX> &, QStringView, QStringView, QStringView, bool &) {}

void TxDTD2Syntax::EndDTDEvent(const Ref<IxMSSAX> &, bool &Quit) { Quit = true; }

void TxDTD2Syntax::CommentEvent(const Ref<IxMSSAX> &, QStringView Chars, bool &) {
    // "doc:" alone carries no text and is ignored, hence more than 4 characters. The prefix must
    // come first, so a blank before it makes the comment an ordinary one; "doc:Unit price" gives
    // "Unit price".
    if (Chars.size() > 4 && Chars.startsWith(u"doc:"))
        _XMLSyntaxWriter->WriteElementAnnotation(Chars.mid(4).toString());
}
