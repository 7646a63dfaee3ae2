/*
 * Answers what may come next in a content model by recursion over its DOM nodes. FirstPos goes
 * down from a node and collects position nodes into the club the caller passes, while FollowPos
 * goes up, each parent adding what can come after the child that asked. The wrappers hold nothing
 * but their DOM node, so a question costs a fresh walk and sees the grammar as it is then.
 */
#include "XMLSyntax/XMLModel_y.h"

#include "XMLSyntax/XMLSyntaxFormat_y.h"

Ref<IyXMLModel> CyXMLModel::getParent() { return CreateXMLModel(_XMLDOMNode->getParentNode()); }

Ref<IyXMLModel> CyXMLModel::getNext() { return CreateXMLModel(_XMLDOMNode->getNextSibling()); }

int32_t CyXMLModel::getCount() { return _XMLDOMNode->getChildNodes()->getLength(); }

Ref<IyXMLModel> CyXMLModel::getXMLModels(int32_t Index) {
    return CreateXMLModel(_XMLDOMNode->getChildNodes()->getItem(Index));
}

// The climb ends at a model or complex node, whose FollowPos adds nothing. Its own parent is
// therefore never wrapped here, which matters because CreateXMLModel throws on names it doesn't
// know.
void CyXMLModel::ParentFollowPos(const Ref<IyXMLDOMNodeClubByName> &Pos) {
    if (Ref<IyXMLModel> parent = getParent())
        parent->FollowPos(this, Pos);
}

Ref<IyXMLModel> CyXMLModel::FirstChild() { return CreateXMLModel(_XMLDOMNode->getFirstChild()); }

namespace XMLModel_y {

void CyPosition::FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) { Pos->Add(_XMLDOMNode); }

void CyModelComplex::FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) {
    if (Ref<IyXMLModel> child = FirstChild())
        child->FirstPos(Pos);
}

// For a sequence of optional a, then b, then c, this adds a and b: a can be skipped, b can't, so c
// is out of reach.
void CySequence::FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) {
    for (Ref<IyXMLModel> child = FirstChild(); child; child = child->getNext()) {
        child->FirstPos(Pos);
        if (!child->getIsNullable())
            break;
    }
}

void CySequence::FollowPos(const Ref<IyXMLModel> &XMLModel, const Ref<IyXMLDOMNodeClubByName> &Pos) {
    for (Ref<IyXMLModel> s = XMLModel->getNext(); s; s = s->getNext()) {
        s->FirstPos(Pos);
        if (!s->getIsNullable())
            return; // the content continues inside this sequence
    }
    // Reached only when all later siblings can be skipped or there are none, so what follows the
    // whole sequence can follow XMLModel too.
    ParentFollowPos(Pos);
}

// A sequence without children is nullable, whereas a choice without children is not.
bool CySequence::getIsNullable() {
    for (Ref<IyXMLModel> child = FirstChild(); child; child = child->getNext())
        if (!child->getIsNullable())
            return false;
    return true;
}

void CyChoice::FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) {
    for (Ref<IyXMLModel> child = FirstChild(); child; child = child->getNext())
        child->FirstPos(Pos);
}

void CyChoice::FollowPos(const Ref<IyXMLModel> &, const Ref<IyXMLDOMNodeClubByName> &Pos) { ParentFollowPos(Pos); }

bool CyChoice::getIsNullable() {
    for (Ref<IyXMLModel> child = FirstChild(); child; child = child->getNext())
        if (child->getIsNullable())
            return true;
    return false;
}

void CyInterleave::FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) {
    for (Ref<IyXMLModel> child = FirstChild(); child; child = child->getNext())
        child->FirstPos(Pos);
}

// Order is free, so any child may come next, and no record is kept of those already matched.
void CyInterleave::FollowPos(const Ref<IyXMLModel> &, const Ref<IyXMLDOMNodeClubByName> &Pos) {
    FirstPos(Pos);
    ParentFollowPos(Pos);
}

bool CyInterleave::getIsNullable() {
    for (Ref<IyXMLModel> child = FirstChild(); child; child = child->getNext())
        if (!child->getIsNullable())
            return false;
    return true;
}

void CyOptional::FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) {
    if (Ref<IyXMLModel> child = FirstChild())
        child->FirstPos(Pos);
}

void CyOptional::FollowPos(const Ref<IyXMLModel> &, const Ref<IyXMLDOMNodeClubByName> &Pos) { ParentFollowPos(Pos); }

void CyRepetition::FirstPos(const Ref<IyXMLDOMNodeClubByName> &Pos) {
    if (Ref<IyXMLModel> child = FirstChild())
        child->FirstPos(Pos);
}

void CyRepetition::FollowPos(const Ref<IyXMLModel> &XMLModel, const Ref<IyXMLDOMNodeClubByName> &Pos) {
    // The child may come again whatever "max" says.
    XMLModel->FirstPos(Pos);
    ParentFollowPos(Pos);
}

bool CyRepetition::getIsNullable() {
    bool ok = false;
    // toInt gives 0 for missing or malformed text as well, so without the ok test such a "min"
    // would make the repetition skippable.
    const int32_t min = GetXMLSyntaxAttribute(_XMLDOMNode, QStringLiteral("min")).toInt(&ok);
    return ok && min == 0;
}

} // namespace XMLModel_y

Ref<IyXMLModel> CreateXMLModel(const Ref<IyDOMNode> &XMLDOMNode) {
    using namespace XMLModel_y;
    if (!XMLDOMNode)
        return nullptr;
    const QString name = XMLDOMNode->getNodeName();
    if (name == u"any")
        return New<CyAny>(XMLDOMNode);
    if (name == u"choice")
        return New<CyChoice>(XMLDOMNode);
    if (name == u"complex")
        return New<CyModelComplex>(XMLDOMNode);
    if (name == u"element")
        return New<CyElement>(XMLDOMNode);
    if (name == u"elementRef")
        return New<CyElementRef>(XMLDOMNode);
    if (name == u"interleave")
        return New<CyInterleave>(XMLDOMNode);
    if (name == u"model")
        return New<CyModelComplex>(XMLDOMNode);
    if (name == u"optional")
        return New<CyOptional>(XMLDOMNode);
    if (name == u"repetition")
        return New<CyRepetition>(XMLDOMNode);
    if (name == u"sequence")
        return New<CySequence>(XMLDOMNode);
    // Sibling walks wrap every node they meet, so even a text or comment node between particles
    // would end here.
    throw CyShouldNeverHappenException();
}

namespace {
// The lock is built on first use, whichever thread comes first. Each Enter needs its own Leave on
// the same thread, nested ones included.
std::recursive_mutex &GrammarLoadLock() {
    static std::recursive_mutex lock;
    return lock;
}
} // namespace

void CyXMLSyntaxCritical__OBSOLETE__::Enter() { GrammarLoadLock().lock(); }

void CyXMLSyntaxCritical__OBSOLETE__::Leave() { GrammarLoadLock().unlock(); }
