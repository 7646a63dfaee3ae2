/*
 * Resolves the refs of a RELAX NG tree to the defines they name while the cache is built, so that
 * later lookups are a map search by node pointer. CyRef2DefineCache needs CyGrammar2DefineCache
 * only during its construction. Both keep counted references to the nodes whose addresses serve as
 * keys, which keeps those addresses valid.
 */
#include "XMLSyntax/RelaxNG2SyntaxVisitorCache_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "XMLSyntax/RelaxNG_y.h"

namespace {

const ResourceString SCannotFindGrammar("RelaxNG2SyntaxVisitorCache_y", "Cannot find grammar.");
const ResourceString SCannotFindDefine("RelaxNG2SyntaxVisitorCache_y", "Cannot find define \"%s\".");

QString NameOf(const Ref<IyDOMNode> &Node) { return GetRelaxNGAttribute(Node, QStringLiteral("name")); }

} // namespace

CyGrammar2DefineCache::CyGrammar2DefineCache(const Ref<IyDOMNode> &Grammar) : _Grammar(Grammar) {
    const Ref<IyDOMNodeList> grammars = Grammar->selectNodes(QStringLiteral("//relaxng:grammar"));
    for (int32_t i = 0, count = grammars->getLength(); i < count; ++i) {
        TyDefines entry{grammars->getItem(i), {}};
        // Only direct children are mapped, and of two defines with one name the later stays.
        for (Ref<IyDOMNode> c = entry.Grammar->getFirstChild(); c; c = c->getNextSibling())
            if (IsRelaxNGElement(c, QStringLiteral("define")))
                entry.Defines[NameOf(c)] = c;
        // Taken before the move below, which empties entry.Grammar.
        const IyDOMNode *key = entry.Grammar.get();
        _Grammar2Defines[key] = std::move(entry);
    }
}

Ref<IyDOMNode> CyGrammar2DefineCache::FindGrammar(const Ref<IyDOMNode> &Ref_) {
    for (Ref<IyDOMNode> node = Ref_->getParentNode(); node; node = node->getParentNode())
        if (IsRelaxNGElement(node, QStringLiteral("grammar")))
            return node;
    throw QuintleException(SCannotFindGrammar.get());
}

Ref<IyDOMNode> CyGrammar2DefineCache::FindDefine(const Ref<IyDOMNode> &Ref_) {
    const Ref<IyDOMNode> grammar = FindGrammar(Ref_);
    const QString name = NameOf(Ref_);
    // A define of the same name in an outer grammar is not tried; that is what parentRef is for.
    const auto defines = _Grammar2Defines.find(grammar.get());
    if (defines != _Grammar2Defines.end()) {
        const auto define = defines->second.Defines.find(name);
        if (define != defines->second.Defines.end())
            return define->second;
    }
    throw QuintleException(SCannotFindDefine.get(), {name});
}

CyRef2DefineCache::CyRef2DefineCache(const Ref<IyDOMNode> &Grammar) {
    const Ref<IyGrammar2DefineCache> grammars = New<CyGrammar2DefineCache>(Grammar);
    const Ref<IyDOMNodeList> refs = Grammar->selectNodes(QStringLiteral(".//relaxng:ref"));
    for (int32_t i = 0, count = refs->getLength(); i < count; ++i) {
        const Ref<IyDOMNode> ref = refs->getItem(i);
        // FindDefine raises for an unknown name, so a finished cache has a define for every ref in
        // it.
        _Refs[ref.get()] = TyEntry{ref, grammars->FindDefine(ref), nullptr};
    }
}

CyRef2DefineCache::TyEntry &CyRef2DefineCache::EntryOf(const Ref<IyDOMNode> &Ref_) {
    // operator[] would quietly add an empty entry for an unregistered ref.
    const auto entry = _Refs.find(Ref_.get());
    yAssert(entry != _Refs.end(), "RelaxNG2SyntaxVisitorCache_y", __LINE__);
    return entry->second;
}

Ref<IyDOMNode> CyRef2DefineCache::getRef2Define(const Ref<IyDOMNode> &Ref_) { return EntryOf(Ref_).Define; }

Ref<IyFastStringDictionary> CyRef2DefineCache::getRef2Enumeration(const Ref<IyDOMNode> &Ref_) {
    return EntryOf(Ref_).Enumeration;
}

void CyRef2DefineCache::setRef2Enumeration(const Ref<IyDOMNode> &Ref_, const Ref<IyFastStringDictionary> &Enumeration) {
    // The set is shared, not copied: values added to it after this call are seen by later readers.
    EntryOf(Ref_).Enumeration = Enumeration;
}
