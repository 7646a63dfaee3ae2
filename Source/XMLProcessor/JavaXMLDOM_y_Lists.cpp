#include "XMLProcessor/JavaXMLDOM_y.h"

#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaXMLDOMClass_y.h"

namespace {

jvalue IntArg(int32_t Value) {
    jvalue arg;
    arg.i = Value;
    return arg;
}

jint CallInt(IyJavaObject *Object, jmethodID MethodID, const jvalue *Args = nullptr) {
    return JavaEnv()->CallIntMethodA(Ref<IyJavaObject>(Object), MethodID, Args);
}

Ref<IyJavaObject> CallObject(IyJavaObject *Object, jmethodID MethodID, const jvalue *Args) {
    return JavaEnv()->CallObjectMethodA(Ref<IyJavaObject>(Object), MethodID, Args);
}

QString CallText(IyJavaObject *Object, jmethodID MethodID, const jvalue *Args = nullptr) {
    return JavaEnv()->CallMethodToStringWithLF(Ref<IyJavaObject>(Object), MethodID, Args);
}

// A node of a list or map by index or name, a new wrapper (local) or nil.
Ref<IyDOMNode> NodeAt(IyJavaObject *Object, jmethodID MethodID, int32_t Index) {
    const jvalue arg = IntArg(Index);
    return WrapJavaXMLDOMNode(CallObject(Object, MethodID, &arg), false);
}

Ref<IyDOMNode> NodeNamed(IyJavaObject *Object, jmethodID MethodID, const QString &Name) {
    const Ref<IyJavaString> name = JavaEnv()->StringToJavaString(Name);
    jvalue arg;
    arg.l = name->getID();
    return WrapJavaXMLDOMNode(CallObject(Object, MethodID, &arg), false);
}

// Where the three numbers of two positions first differ; each difference is
// taken in 32 bits, as the numbers are.
Int64 Difference(int32_t A, int32_t B) { return Int64(int32_t(uint32_t(A) - uint32_t(B))); }

} // namespace

// --- org.w3c.dom.NamedNodeMap -----------------------------------------------------------------

int32_t CyJavaXMLDOMNamedNodeMap::getLength() {
    return JavaXMLDOMMember([&] {
        return JavaXMLDOMReadOnce(_length, _lengthCached,
                                  [&] { return CallInt(this, CyJavaXMLDOMNamedNodeMapClass::getLength()); });
    });
}

Ref<IyDOMNode> CyJavaXMLDOMNamedNodeMap::getItem(int32_t Index) {
    return JavaXMLDOMMember([&] { return NodeAt(this, CyJavaXMLDOMNamedNodeMapClass::item(), Index); });
}

Ref<IyDOMNode> CyJavaXMLDOMNamedNodeMap::getNamedItem(const QString &Name) {
    return JavaXMLDOMMember([&] { return NodeNamed(this, CyJavaXMLDOMNamedNodeMapClass::getNamedItem(), Name); });
}

Ref<IyDOMNode> CyJavaXMLDOMNamedNodeMap::setNamedItem(const Ref<IyDOMNode> &) { throw CyShouldNeverHappenException(); }

Ref<IyDOMNode> CyJavaXMLDOMNamedNodeMap::removeNamedItem(const QString &Name) {
    return JavaXMLDOMMember([&] { return NodeNamed(this, CyJavaXMLDOMNamedNodeMapClass::removeNamedItem(), Name); });
}

Ref<IyDOMNode> CyJavaXMLDOMNamedNodeMap::getQualifiedItem(const QString &, const QString &) {
    throw CyShouldNeverHappenException();
}

Ref<IyJavaXMLDOM> CyJavaXMLDOMNamedNodeMap::getJavaXMLDOM() { return JavaXMLDOMOf(Ref<IyJavaObject>(this)); }

// --- org.w3c.dom.NodeList ---------------------------------------------------------------------

int32_t CyJavaXMLDOMNodeList::getLength() {
    return JavaXMLDOMMember([&] {
        return JavaXMLDOMReadOnce(_length, _lengthCached,
                                  [&] { return CallInt(this, CyJavaXMLDOMNodeListClass::getLength()); });
    });
}

Ref<IyDOMNode> CyJavaXMLDOMNodeList::getItem(int32_t Index) {
    return JavaXMLDOMMember([&] { return NodeAt(this, CyJavaXMLDOMNodeListClass::item(), Index); });
}

Ref<IyJavaXMLDOM> CyJavaXMLDOMNodeList::getJavaXMLDOM() { return JavaXMLDOMOf(Ref<IyJavaObject>(this)); }

// --- positions --------------------------------------------------------------------------------

int32_t CyJavaXMLDOMXMLMoodyPint::getLine() {
    return JavaXMLDOMReadOnce(_line, _lineCached,
                              [&] { return CallInt(this, CyJavaXMLDOMXMLMoodyPintClass::getLine()); });
}

int32_t CyJavaXMLDOMXMLMoodyPint::getLinepos() {
    return JavaXMLDOMReadOnce(_linepos, _lineposCached,
                              [&] { return CallInt(this, CyJavaXMLDOMXMLMoodyPintClass::getLinepos()); });
}

int32_t CyJavaXMLDOMXMLMoodyPint::getRound() {
    return JavaXMLDOMReadOnce(_round, _roundCached,
                              [&] { return CallInt(this, CyJavaXMLDOMXMLMoodyPintClass::getRound()); });
}

Int64 CyJavaXMLDOMXMLMoodyPint::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyXMLMoodyPint> other = O.as<IyXMLMoodyPint>();
    if (!other)
        return CyJavaAutoObject::CompareToObject(O);
    if (const Int64 d = Difference(getLine(), other->getLine()))
        return d;
    if (const Int64 d = Difference(getLinepos(), other->getLinepos()))
        return d;
    return Difference(getRound(), other->getRound());
}

QString CyJavaXMLDOMXMLMoodyPint::getToStr() {
    return QStringLiteral("%1:%2:%3").arg(getLine()).arg(getLinepos()).arg(getRound());
}

// --- name lists -------------------------------------------------------------------------------

int32_t CyJavaXMLDOMXOMList::getLength() {
    return JavaXMLDOMReadOnce(_length, _lengthCached,
                              [&] { return CallInt(this, CyJavaXMLDOMXOMListClass::getLength()); });
}

QString CyJavaXMLDOMXOMList::getName(int32_t Index) {
    const jvalue arg = IntArg(Index);
    return CallText(this, CyJavaXMLDOMXOMListClass::name(), &arg);
}

Ref<IyJavaXMLDOM> CyJavaXMLDOMXOMList::getJavaXMLDOM() { return JavaXMLDOMOf(Ref<IyJavaObject>(this)); }
Ref<IyXMLDOM> CyJavaXMLDOMXOMList::getXMLDOM() { return getJavaXMLDOM(); }

// --- XPath results ----------------------------------------------------------------------------

int32_t CyJavaXMLDOMXPathList::Find(const Ref<IyDOMNode> &XMLDOMNode) {
    if (!XMLDOMNode)
        return -1;
    jvalue arg;
    arg.l = JavaObjectOfXMLDOM(XMLDOMNode)->getID();
    return CallInt(this, CyJavaXMLDOMXPathListClass::find2(), &arg);
}

int32_t CyJavaXMLDOMXPathList::Find(const Ref<IyXMLMoodyPint> &XMLMoodyPint) {
    if (!XMLMoodyPint)
        return -1;
    const jvalue args[] = {IntArg(XMLMoodyPint->getLine()), IntArg(XMLMoodyPint->getLinepos()),
                           IntArg(XMLMoodyPint->getRound())};
    return CallInt(this, CyJavaXMLDOMXPathListClass::find1(), args);
}

int32_t CyJavaXMLDOMXPathList::getLength() {
    return JavaXMLDOMReadOnce(_length, _lengthCached,
                              [&] { return CallInt(this, CyJavaXMLDOMXPathListClass::getLength()); });
}

Ref<IyDOMNode> CyJavaXMLDOMXPathList::getItem(int32_t Index) {
    return NodeAt(this, CyJavaXMLDOMXPathListClass::item(), Index);
}

QString CyJavaXMLDOMXPathList::getItemText(int32_t Index) {
    const jvalue arg = IntArg(Index);
    return CallText(this, CyJavaXMLDOMXPathListClass::itemText(), &arg);
}

int32_t CyJavaXMLDOMXPathList::getItemType(int32_t Index) {
    const jvalue arg = IntArg(Index);
    return CallInt(this, CyJavaXMLDOMXPathListClass::itemType(), &arg);
}

QString CyJavaXMLDOMXPathList::getRoute(int32_t Index) {
    const jvalue arg = IntArg(Index);
    return CallText(this, CyJavaXMLDOMXPathListClass::route(), &arg);
}

Ref<IyXMLMoodyPint> CyJavaXMLDOMXPathList::getXMLMoodyPint(int32_t Index) {
    const jvalue arg = IntArg(Index);
    return WrapJavaXMLDOMXMLMoodyPint(CallObject(this, CyJavaXMLDOMXPathListClass::xmlMoodyPint(), &arg));
}

Ref<IyJavaXMLDOM> CyJavaXMLDOMXPathList::getJavaXMLDOM() { return JavaXMLDOMOf(Ref<IyJavaObject>(this)); }
Ref<IyXMLDOM> CyJavaXMLDOMXPathList::getXMLDOM() { return getJavaXMLDOM(); }

// --- XSLT traces ------------------------------------------------------------------------------

Ref<IXMLDOMXSLTTraceListLocationWithURL> CyJavaXMLDOMXSLTTraceList::Find(int32_t OutputLine, int32_t OutputLinepos) {
    const jvalue args[] = {IntArg(OutputLine), IntArg(OutputLinepos)};
    return WrapJavaXMLDOMXSLTTraceListLocationWithURL(CallObject(this, CyJavaXMLDOMXSLTTraceListClass::find(), args),
                                                      false);
}

void CyJavaXMLDOMXSLTTraceList::InsertAtEnd(int32_t InstructionLine, int32_t InstructionLinepos,
                                            const QString &InstructionURL, int32_t CurrentItemLine,
                                            int32_t CurrentItemLinepos, const QString &CurrentItemURL,
                                            int32_t OutputLine, int32_t OutputLinepos) {
    const Ref<IyJavaEnv> env = JavaEnv();
    const Ref<IyJavaString> instructionURL = env->StringToJavaString(InstructionURL);
    const Ref<IyJavaString> currentItemURL = env->StringToJavaString(CurrentItemURL);
    jvalue args[8] = {IntArg(InstructionLine), IntArg(InstructionLinepos), {},
                      IntArg(CurrentItemLine), IntArg(CurrentItemLinepos), {},
                      IntArg(OutputLine),      IntArg(OutputLinepos)};
    args[2].l = instructionURL->getID();
    args[5].l = currentItemURL->getID();
    env->CallVoidMethodA(Ref<IyJavaObject>(this), CyJavaXMLDOMXSLTTraceListClass::insertAtEnd(), args);
}

int32_t CyJavaXMLDOMXSLTTraceList::Size() { return CallInt(this, CyJavaXMLDOMXSLTTraceListClass::size()); }

Ref<IyJavaXMLDOM> CyJavaXMLDOMXSLTTraceList::getJavaXMLDOM() { return JavaXMLDOMOf(Ref<IyJavaObject>(this)); }
Ref<IyXMLDOM> CyJavaXMLDOMXSLTTraceList::getXMLDOM() { return getJavaXMLDOM(); }

int32_t CyJavaXMLDOMXSLTTraceListLocationWithURL::getLine() {
    return JavaXMLDOMReadOnce(_line, _lineCached,
                              [&] { return CallInt(this, CyJavaXMLDOMXSLTTraceListLocationWithURLClass::getLine()); });
}

int32_t CyJavaXMLDOMXSLTTraceListLocationWithURL::getLinepos() {
    return JavaXMLDOMReadOnce(_linepos, _lineposCached, [&] {
        return CallInt(this, CyJavaXMLDOMXSLTTraceListLocationWithURLClass::getLinepos());
    });
}

QString CyJavaXMLDOMXSLTTraceListLocationWithURL::getURL() {
    return JavaXMLDOMReadOnce(_url, _urlCached,
                              [&] { return CallText(this, CyJavaXMLDOMXSLTTraceListLocationWithURLClass::getURL()); });
}

Ref<IyJavaXMLDOM> CyJavaXMLDOMXSLTTraceListLocationWithURL::getJavaXMLDOM() {
    return JavaXMLDOMOf(Ref<IyJavaObject>(this));
}
Ref<IyXMLDOM> CyJavaXMLDOMXSLTTraceListLocationWithURL::getXMLDOM() { return getJavaXMLDOM(); }
