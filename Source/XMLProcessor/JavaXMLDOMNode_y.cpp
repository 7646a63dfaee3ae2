/*
 * Answers questions about one node of a Java DOM tree by calling into the VM through JNI. Two
 * paths lead there: the DOM members call the node's own Java methods and run inside
 * JavaXMLDOMMember, which turns failures into one kind of exception, while the remaining answers
 * come from static methods of a Java helper class that take the node as an argument, and their
 * failures pass unchanged. Answers that cannot change go through JavaXMLDOMReadOnce with a value
 * and a flag, so repeated questions to the same wrapper stay on this side. Objects that come back
 * are wrapped again before a caller sees them. Members outside the view throw.
 */
#include "XMLProcessor/JavaXMLDOMNode_y.h"

#include "XML/XMLDOMParseErrorWrapper_y.h"
#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaXMLDOMClass_y.h"

namespace {

// A Java null string is an empty text.
QString NonNull(const QString &Text) { return Text.isNull() ? QStringLiteral("") : Text; }

} // namespace

// The null argument array is right only for Java methods without parameters. The result goes
// straight into one of the Wrap functions, which turn a Java null into a null reference, so no
// test is needed here.
Ref<IyJavaObject> CyJavaXMLDOMNode::CallObject(jmethodID MethodID) {
    return JavaEnv()->CallObjectMethodA(Ref<IyJavaObject>(this), MethodID, nullptr);
}

// Merges Java null into empty text, so a member that must tell the two apart, as getNodeValue
// does, has to call the environment itself.
QString CyJavaXMLDOMNode::CallText(jmethodID MethodID) {
    return NonNull(JavaEnv()->CallMethodToStringWithLF(Ref<IyJavaObject>(this), MethodID, nullptr));
}

// The argument borrows this wrapper's reference and owns nothing. It is valid only as long as the
// wrapper lives, so use it within the call that is being made and do not store it.
jvalue CyJavaXMLDOMNode::NodeArg() {
    jvalue arg;
    arg.l = getID();
    return arg;
}

// --- the DOM members ---------------------------------------------------------------------

TyDOMNodeType CyJavaXMLDOMNode::getNodeType() {
    // The order of the two helpers matters: the reading runs inside JavaXMLDOMMember, so a failure
    // of the Java call is translated too. The other cached DOM members are built the same way.
    return JavaXMLDOMMember([&] {
        return JavaXMLDOMReadOnce(_nodeType, _nodeTypeCached, [&] {
            // The W3C numbering is the DOM layer's; a type it does not know
            // is passed on as it is.
            return TyDOMNodeType(int32_t(
                JavaEnv()->CallShortMethodA(Ref<IyJavaObject>(this), CyJavaXMLDOMNodeClass::getNodeType(), nullptr)));
        });
    });
}

QString CyJavaXMLDOMNode::getNodeName() {
    return JavaXMLDOMMember([&] {
        return JavaXMLDOMReadOnce(_nodeName, _nodeNameCached,
                                  [&] { return CallText(CyJavaXMLDOMNodeClass::getNodeName()); });
    });
}

// The DOM's local name is null for nodes other than elements and attributes, and for those made
// without namespace support. CallText makes that an empty text, so an empty result does not mean
// that the node has no name; getNodeName still gives one.
QString CyJavaXMLDOMNode::getBaseName() {
    return JavaXMLDOMMember([&] {
        return JavaXMLDOMReadOnce(_baseName, _baseNameCached,
                                  [&] { return CallText(CyJavaXMLDOMNodeClass::getLocalName()); });
    });
}

QString CyJavaXMLDOMNode::getPrefix() {
    return JavaXMLDOMMember([&] {
        return JavaXMLDOMReadOnce(_prefix, _prefixCached, [&] { return CallText(CyJavaXMLDOMNodeClass::getPrefix()); });
    });
}

QString CyJavaXMLDOMNode::getNamespaceURI() {
    return JavaXMLDOMMember([&] {
        return JavaXMLDOMReadOnce(_namespaceURI, _namespaceURICached,
                                  [&] { return CallText(CyJavaXMLDOMNodeClass::getNamespaceURI()); });
    });
}

// Goes past CallText because null and empty differ here: an element has no value, while an
// attribute written a="" has an empty one. Since null is a proper answer, only the flag can say
// that the value has been read.
QString CyJavaXMLDOMNode::getNodeValue() {
    return JavaXMLDOMMember([&] {
        return JavaXMLDOMReadOnce(_nodeValue, _nodeValueCached, [&] {
            // Java null stays a null text.
            return JavaEnv()->CallMethodToStringWithLF(Ref<IyJavaObject>(this), CyJavaXMLDOMNodeClass::getNodeValue(),
                                                       nullptr);
        });
    });
}

// In the DOM, the text content of an element joins the text of all its descendants, so the first
// call may walk a large subtree and the wrapper then holds the whole text. A document node has
// null content, which comes out as empty.
QString CyJavaXMLDOMNode::getText() {
    return JavaXMLDOMMember([&] {
        return JavaXMLDOMReadOnce(_text, _textCached,
                                  [&] { return CallText(CyJavaXMLDOMNodeClass::getTextContent()); });
    });
}

// Not kept, unlike the names: each call asks Java and makes a wrapper, whose own cache starts
// empty. Code that asks a parent several things should hold on to the reference. The root of the
// tree gives null, and so does an attribute, which has no parent in the DOM.
Ref<IyDOMNode> CyJavaXMLDOMNode::getParentNode() {
    return JavaXMLDOMMember(
        [&] { return WrapJavaXMLDOMNode(CallObject(CyJavaXMLDOMNodeClass::getParentNode()), false); });
}

// The cast to the document interface works because the wrapper class implements all the node
// interfaces. For a document node itself the DOM gives null.
Ref<IyDOMDocument> CyJavaXMLDOMNode::getOwnerDocument() {
    return JavaXMLDOMMember([&] {
        return WrapJavaXMLDOMNode(CallObject(CyJavaXMLDOMNodeClass::getOwnerDocument()), false).as<IyDOMDocument>();
    });
}

Ref<IyDOMNodeList> CyJavaXMLDOMNode::getChildNodes() {
    return JavaXMLDOMMember([&] {
        // The pointer itself says whether the list is known, with no flag beside it. That suits
        // this member, as the DOM gives a list even for a node without children.
        if (!_childNodes)
            _childNodes = WrapJavaXMLDOMNodeList(CallObject(CyJavaXMLDOMNodeClass::getChildNodes()));
        return _childNodes;
    });
}

Ref<IyDOMNode> CyJavaXMLDOMNode::getFirstChild() {
    return JavaXMLDOMMember(
        [&] { return WrapJavaXMLDOMNode(CallObject(CyJavaXMLDOMNodeClass::getFirstChild()), false); });
}

Ref<IyDOMNode> CyJavaXMLDOMNode::getLastChild() {
    return JavaXMLDOMMember(
        [&] { return WrapJavaXMLDOMNode(CallObject(CyJavaXMLDOMNodeClass::getLastChild()), false); });
}

Ref<IyDOMNode> CyJavaXMLDOMNode::getPreviousSibling() {
    return JavaXMLDOMMember(
        [&] { return WrapJavaXMLDOMNode(CallObject(CyJavaXMLDOMNodeClass::getPreviousSibling()), false); });
}

Ref<IyDOMNode> CyJavaXMLDOMNode::getNextSibling() {
    return JavaXMLDOMMember(
        [&] { return WrapJavaXMLDOMNode(CallObject(CyJavaXMLDOMNodeClass::getNextSibling()), false); });
}

Ref<IyDOMNamedNodeMap> CyJavaXMLDOMNode::getAttributes() {
    return JavaXMLDOMMember([&] {
        // As the pointer is the only mark, a null answer is not remembered: a text node, which has
        // no attribute map, asks Java again on every call.
        if (!_attributes)
            _attributes = WrapJavaXMLDOMNamedNodeMap(CallObject(CyJavaXMLDOMNodeClass::getAttributes()));
        return _attributes;
    });
}

Ref<IyDOMElement> CyJavaXMLDOMNode::getDocumentElement() {
    // The method ID belongs to the Java document interface and JNI does not check that the object
    // fits it. The caller must therefore know from getNodeType that this node is a document.
    return JavaXMLDOMMember([&] {
        return WrapJavaXMLDOMNode(CallObject(CyJavaXMLDOMDocumentClass::getDocumentElement()), false)
            .as<IyDOMElement>();
    });
}

// Also a method of the document interface, with the same condition as getDocumentElement. The
// answer is not kept, and a document without a URL gives an empty text.
QString CyJavaXMLDOMNode::getURL() {
    return JavaXMLDOMMember([&] { return CallText(CyJavaXMLDOMDocumentClass::getDocumentURL()); });
}

Ref<IyDOMParseError> CyJavaXMLDOMNode::getParseError() { return New<CyXMLDOMParseErrorWrapper>(nullptr); }

QString CyJavaXMLDOMNode::getNodeTypeString() {
    // The order is the W3C numbering of node types, shifted by one because the array starts at 0.
    // Moving or inserting an entry would give wrong names to the types behind it.
    static const char *const names[] = {"element",
                                        "attribute",
                                        "text",
                                        "cdatasection",
                                        "entityreference",
                                        "entity",
                                        "processinginstruction",
                                        "comment",
                                        "document",
                                        "documenttype",
                                        "documentfragment",
                                        "notation"};
    const int32_t type = int32_t(getNodeType());
    // Type 3 reads names[2], "text", and type 9 reads names[8], "document". The range test must
    // come before the access: 0 or 13 would index outside the array, and getNodeType passes on
    // unknown numbers as they are.
    return type >= 1 && type <= 12 ? QString::fromLatin1(names[type - 1]) : QStringLiteral("?");
}

// The method ID belongs to the Java attribute interface, so the node must be an attribute.
int16_t CyJavaXMLDOMNode::getSpecified() {
    const bool specified = JavaXMLDOMMember([&] {
        return JavaXMLDOMReadOnce(_specified, _specifiedCached, [&] {
            return JavaEnv()->CallBooleanMethodA(Ref<IyJavaObject>(this), CyJavaXMLDOMAttributeClass::getSpecified(),
                                                 nullptr);
        });
    });
    // The field keeps a plain bool; the conversion to -1, the true of an Automation Boolean, is
    // done afresh on each call.
    return specified ? -1 : 0;
}

QVariant CyJavaXMLDOMNode::getDataType() { return QVariant(); }

// --- the answers of TarnwickXMLDOM --------------------------------------------------------

int32_t CyJavaXMLDOMNode::getElementSiblingIndex() {
    // The DOM has no such method, so the node travels as the only argument of a static call. There
    // is no JavaXMLDOMMember around it, so a failure reaches the caller as it was thrown. The flag
    // is needed since 0 is the field's starting value and could not mark an unread index.
    return JavaXMLDOMReadOnce(_elementSiblingIndex, _elementSiblingIndexCached, [&] {
        const jvalue arg = NodeArg();
        return JavaEnv()->CallStaticIntMethodA(CyJavaXMLDOMClass::XMLDOMClass(),
                                               CyJavaXMLDOMClass::getElementSiblingIndex(), &arg);
    });
}

int32_t CyJavaXMLDOMNode::getIndex() {
    return JavaXMLDOMReadOnce(_index, _indexCached, [&] {
        const jvalue arg = NodeArg();
        return JavaEnv()->CallStaticIntMethodA(CyJavaXMLDOMClass::XMLDOMClass(), CyJavaXMLDOMClass::getIndex(), &arg);
    });
}

// Shares no cache with getNodeValue, and differs from it on null: a node without a value gives an
// empty text here.
QString CyJavaXMLDOMNode::getNodeValueSHORT() {
    return JavaXMLDOMReadOnce(_nodeValueSHORT, _nodeValueSHORTCached, [&] {
        const jvalue arg = NodeArg();
        return NonNull(JavaEnv()->CallStaticMethodToStringWithLF(CyJavaXMLDOMClass::XMLDOMClass(),
                                                                 CyJavaXMLDOMClass::getNodeValueSHORT(), &arg));
    });
}

// Asked afresh on each call, like the other moves through the tree, and null when Java gives null.
Ref<IyDOMNode> CyJavaXMLDOMNode::getOwnerNode() {
    const jvalue arg = NodeArg();
    return WrapJavaXMLDOMNode(
        JavaEnv()->CallStaticObjectMethodA(CyJavaXMLDOMClass::XMLDOMClass(), CyJavaXMLDOMClass::getOwnerNode(), &arg),
        false);
}

// Throws instead of returning null, which a caller could take for a node that merely has no
// location.
Ref<IyXMLMoodyLocation> CyJavaXMLDOMNode::getXMLMoodyLocation() { throw CyShouldNeverHappenException(); }

Ref<IyXMLMoodyLocationNoText> CyJavaXMLDOMNode::getXMLMoodyLocationNoText() { throw CyShouldNeverHappenException(); }

Ref<IyXMLMoodyPint> CyJavaXMLDOMNode::getXMLMoodyPint() {
    // Here a flag, and not the pointer as in getChildNodes, marks the answer as known. Without it
    // a node that has none would go to Java on every call.
    return JavaXMLDOMReadOnce(_xmlMoodyPint, _xmlMoodyPintCached, [&] {
        const jvalue arg = NodeArg();
        return WrapJavaXMLDOMXMLMoodyPint(JavaEnv()->CallStaticObjectMethodA(
            CyJavaXMLDOMClass::XMLDOMClass(), CyJavaXMLDOMClass::getXMLMoodyPint(), &arg));
    });
}

bool CyJavaXMLDOMNode::getIsWhitespaceOnly() {
    return JavaXMLDOMReadOnce(_isWhitespaceOnly, _isWhitespaceOnlyCached, [&] {
        const jvalue arg = NodeArg();
        return JavaEnv()->CallStaticBooleanMethodA(CyJavaXMLDOMClass::XMLDOMClass(),
                                                   CyJavaXMLDOMClass::isWhitespaceOnly(), &arg);
    });
}

namespace {

// The outline's three show switches, as the Java side takes them.
void SetShowArgs(jvalue *At, bool ShowText, bool ShowPI, bool ShowComment) {
    // Fills three slots in a row from At, in the order the Java methods expect. The caller's array
    // must have that room behind its own arguments: slots 1 to 3 in getOutlineChildren, 2 to 4 in
    // getOutlineChildrenAsBefore.
    At[0].z = ShowText ? JNI_TRUE : JNI_FALSE;
    At[1].z = ShowPI ? JNI_TRUE : JNI_FALSE;
    At[2].z = ShowComment ? JNI_TRUE : JNI_FALSE;
}

} // namespace

// One static call brings back the whole answer as an object array of two: element 0 is the list of
// children, element 1 a byte array of marks. This spares a call into the VM for each child. Both
// sides must agree on that layout, because the casts below do not check it.
TyJavaXMLDOMOutlineChildren CyJavaXMLDOMNode::getOutlineChildren(bool ShowText, bool ShowPI, bool ShowComment) {
    const Ref<IyJavaEnv> env = JavaEnv();
    jvalue args[4];
    args[0].l = getID();
    SetShowArgs(args + 1, ShowText, ShowPI, ShowComment);
    const Ref<IyJavaObject> pair = env->CallStaticObjectMethodA(CyJavaXMLDOMClass::XMLDOMClass(),
                                                                CyJavaXMLDOMClass::getOutlineChildren(), args);
    // The cast array borrows the reference held by pair, as marksArray does with marks, so these
    // wrappers have to stay alive until the last use of the arrays.
    const auto pairArray = static_cast<jobjectArray>(pair->getID());
    const Ref<IyJavaObject> nodes = env->GetObjectArrayElement(pairArray, 0);
    const Ref<IyJavaObject> marks = env->GetObjectArrayElement(pairArray, 1);
    const auto marksArray = static_cast<jbyteArray>(marks->getID());
    std::vector<jbyte> bytes(size_t(env->GetArrayLength(marksArray)));
    // With no marks there is nothing to copy, and data() of an empty vector may be a null pointer.
    if (!bytes.empty())
        env->GetByteArrayRegion(marksArray, 0, jsize(bytes.size()), bytes.data());
    // The list gets a reference of its own, made global because a JNI local one is valid only on
    // its thread and until the native frame ends. The flag passed beside it must match the kind of
    // reference.
    TyJavaXMLDOMOutlineChildren children;
    // A list that makes a child's node when asked: only painted rows ask.
    children.Nodes = New<CyJavaXMLDOMNodeList>(env->NewGlobalRef(nodes->getID()), true);
    children.HaveRows.assign(bytes.begin(), bytes.end());
    return children;
}

// Null comes back in two cases: Before is not a Java object, or Java itself answers null. An empty
// Java list is still wrapped, so the caller must test for null and not for a length of 0.
Ref<IyDOMNodeList> CyJavaXMLDOMNode::getOutlineChildrenAsBefore(const Ref<IyDOMNodeList> &Before, bool ShowText,
                                                                bool ShowPI, bool ShowComment) {
    const Ref<IyJavaObject> before = Before.as<IyJavaObject>();
    if (!before)
        return nullptr;
    const Ref<IyJavaEnv> env = JavaEnv();
    jvalue args[5];
    // The earlier list goes first and the node second, so the switches start at slot 2.
    args[0].l = before->getID();
    args[1].l = getID();
    SetShowArgs(args + 2, ShowText, ShowPI, ShowComment);
    const Ref<IyJavaObject> list = env->CallStaticObjectMethodA(CyJavaXMLDOMClass::XMLDOMClass(),
                                                                CyJavaXMLDOMClass::getOutlineChildrenAsBefore(), args);
    // Java null may arrive as no wrapper at all or as a wrapper around a null reference; both
    // count as no list.
    if (!list || !list->getID())
        return nullptr;
    return New<CyJavaXMLDOMNodeList>(env->NewGlobalRef(list->getID()), true);
}

// The node this is called on takes no part: just the two lists, the index and the switch go to
// Java. False is also the answer when either list is not a Java object, so a caller sees such a
// row as changed. Index is passed on without a range check here.
bool CyJavaXMLDOMNode::getOutlineChildIsAsBefore(const Ref<IyDOMNodeList> &Before, const Ref<IyDOMNodeList> &Now,
                                                 int32_t Index, bool WithText) {
    const Ref<IyJavaObject> before = Before.as<IyJavaObject>();
    const Ref<IyJavaObject> now = Now.as<IyJavaObject>();
    if (!before || !now)
        return false;
    jvalue args[4];
    args[0].l = before->getID();
    args[1].l = now->getID();
    args[2].i = Index;
    args[3].z = WithText ? JNI_TRUE : JNI_FALSE;
    return JavaEnv()->CallStaticBooleanMethodA(CyJavaXMLDOMClass::XMLDOMClass(),
                                               CyJavaXMLDOMClass::isOutlineRowAsBefore(), args);
}

// Fetches a whole row in one call as a single packed text and then cuts it up on this side. The
// segments hold positions into row.Text and no copies, so that text must stay unchanged, and stay
// with the row, for as long as they are used.
TyJavaXMLDOMRow CyJavaXMLDOMNode::getElementRow(bool ShowName, bool ShowAttributes, bool ShowText, bool ShowPI,
                                                bool ShowComment, int32_t Limit) {
    jvalue args[7];
    args[0].l = getID();
    args[1].z = ShowName ? JNI_TRUE : JNI_FALSE;
    args[2].z = ShowAttributes ? JNI_TRUE : JNI_FALSE;
    args[3].z = ShowText ? JNI_TRUE : JNI_FALSE;
    args[4].z = ShowPI ? JNI_TRUE : JNI_FALSE;
    args[5].z = ShowComment ? JNI_TRUE : JNI_FALSE;
    args[6].i = Limit;
    TyJavaXMLDOMRow row;
    row.Text = JavaEnv()->CallStaticMethodToStringWithLF(CyJavaXMLDOMClass::XMLDOMClass(),
                                                         CyJavaXMLDOMClass::getRowSegments(), args);
    // Each segment: its kind, its text, U+FFFF; "m" marks a walk that ended
    // at the limit.
    const QChar *const text = row.Text.constData();
    // Take "Kab", U+FFFF, "m", U+FFFF, with K for some kind, so n is 6. At i = 0 the scan stops at
    // end = 3 and stores start 1, length 2; i becomes 4, where "m" sets Limited and stores
    // nothing; then i is 6 and the loop ends. U+FFFF can divide the segments because XML does not
    // allow it as a character.
    for (int32_t i = 0, n = int32_t(row.Text.size()); i < n;) {
        const char16_t part = text[i].unicode();
        int32_t end = i + 1;
        // The scan begins behind the kind, so a segment without text gets length 0. The bound on
        // end lets a last segment without its divider run to the end of the text.
        while (end < n && text[end] != QChar(0xFFFF))
            ++end;
        if (part == u'm')
            row.Limited = true;
        else
            row.Segments.push_back({TyJavaXMLDOMRow::TyPart(part), i + 1, end - i - 1});
        i = end + 1;
    }
    return row;
}

Ref<IyJavaXMLDOM> CyJavaXMLDOMNode::getJavaXMLDOM() { return JavaXMLDOMOf(Ref<IyJavaObject>(this)); }

// --- no part of the view ------------------------------------------------------------------

#define JAVA_XMLDOM_NODE_UNSUPPORTED(Result, Member, ...)                                                              \
    Result CyJavaXMLDOMNode::Member(__VA_ARGS__) { throw CyShouldNeverHappenException(); }

// Each line defines one member that only throws, so it needs no return value. A result type with a
// comma outside parentheses would be split by the macro and must be written out by hand. Some of
// these have a counterpart in the view: getFirstChild instead of hasChildNodes, getNodeValue
// instead of getData, getAttributes instead of getAttribute.
JAVA_XMLDOM_NODE_UNSUPPORTED(void, setNodeValue, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, setText, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(QString, getXML)
JAVA_XMLDOM_NODE_UNSUPPORTED(bool, hasChildNodes)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMNode>, appendChild, const Ref<IyDOMNode> &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMNode>, insertBefore, const Ref<IyDOMNode> &, const Ref<IyDOMNode> &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMNode>, removeChild, const Ref<IyDOMNode> &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMNode>, replaceChild, const Ref<IyDOMNode> &, const Ref<IyDOMNode> &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMNode>, cloneNode, bool)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMNodeList>, selectNodes, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMNode>, selectSingleNode, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(QString, getData)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, setData, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(int32_t, getLength)
JAVA_XMLDOM_NODE_UNSUPPORTED(QString, getTarget)
JAVA_XMLDOM_NODE_UNSUPPORTED(QString, getTagName)
JAVA_XMLDOM_NODE_UNSUPPORTED(QString, getAttribute, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(bool, hasAttribute, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, setAttribute, const QString &, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, removeAttribute, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMAttribute>, getAttributeNode, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(QString, getName)
JAVA_XMLDOM_NODE_UNSUPPORTED(QString, getValue)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, setValue, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMNode>, getOwnerElement)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, setDocumentElement, const Ref<IyDOMElement> &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMElement>, createElement, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMNode>, createNode, TyDOMNodeType, const QString &, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMAttribute>, createAttribute, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMText>, createTextNode, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMComment>, createComment, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMCDATASection>, createCDATASection, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMProcessingInstruction>, createProcessingInstruction, const QString &,
                             const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(bool, getAsync)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, setAsync, bool)
JAVA_XMLDOM_NODE_UNSUPPORTED(bool, getPreserveWhiteSpace)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, setPreserveWhiteSpace, bool)
JAVA_XMLDOM_NODE_UNSUPPORTED(bool, getResolveExternals)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, setResolveExternals, bool)
JAVA_XMLDOM_NODE_UNSUPPORTED(bool, getValidateOnParse)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, setValidateOnParse, bool)
JAVA_XMLDOM_NODE_UNSUPPORTED(QVariant, getProperty, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, setProperty, const QString &, const QVariant &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IySchemaCollection>, getSchemas)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, setSchemas, const Ref<IySchemaCollection> &)
JAVA_XMLDOM_NODE_UNSUPPORTED(bool, Load, const Ref<IyInputStream> &, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(bool, loadXML, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(bool, load, const QString &)
JAVA_XMLDOM_NODE_UNSUPPORTED(Ref<IyDOMParseError>, validate)
JAVA_XMLDOM_NODE_UNSUPPORTED(void, save, const Ref<IyOutputStream> &)
JAVA_XMLDOM_NODE_UNSUPPORTED(TyArrayOfString, getNamespaces)
JAVA_XMLDOM_NODE_UNSUPPORTED(bool, getIsFreeThreaded)
