#pragma once
// Lookups that the RELAX NG grammar visitors make again and again: the define
// a ref names, resolved once for every ref of the tree, and beside each ref a
// slot for the set of values it stands for, computed once and reused.
//
// Nodes are held by counted references, so a node's object (and with it its
// identity) stays the same while a cache lives.

#include "Collections/Fast/FastDictionary_y.h"
#include "DOM/MSXML/DOM.h"

#include <map>

class IyGrammar2DefineCache : public virtual IyObject {
public:
    // The nearest grammar above Ref (from its parent on); raises "Cannot find
    // grammar." when there is none.
    virtual Ref<IyDOMNode> FindGrammar(const Ref<IyDOMNode> &Ref_) = 0;
    // The define Ref names in that grammar only; raises "Cannot find define
    // "%s"." when it has none.
    virtual Ref<IyDOMNode> FindDefine(const Ref<IyDOMNode> &Ref_) = 0;
};

class CyGrammar2DefineCache : public CyObject, public virtual IyGrammar2DefineCache {
public:
    // Maps the define children of every grammar of Grammar's document.
    explicit CyGrammar2DefineCache(const Ref<IyDOMNode> &Grammar);
    Ref<IyDOMNode> FindGrammar(const Ref<IyDOMNode> &Ref_) override;
    Ref<IyDOMNode> FindDefine(const Ref<IyDOMNode> &Ref_) override;

private:
    struct TyDefines {
        Ref<IyDOMNode> Grammar;
        std::map<QString, Ref<IyDOMNode>> Defines;
    };
    Ref<IyDOMNode> _Grammar;
    std::map<const IyDOMNode *, TyDefines> _Grammar2Defines;
};

class IyRef2DefineCache : public virtual IyObject {
public:
    // Each of these takes a ref registered at construction (an assertion
    // failure otherwise).
    virtual Ref<IyDOMNode> getRef2Define(const Ref<IyDOMNode> &Ref_) = 0;
    // Null until a set is stored for this ref.
    virtual Ref<IyFastStringDictionary> getRef2Enumeration(const Ref<IyDOMNode> &Ref_) = 0;
    virtual void setRef2Enumeration(const Ref<IyDOMNode> &Ref_, const Ref<IyFastStringDictionary> &Enumeration) = 0;
};

class CyRef2DefineCache : public CyObject, public virtual IyRef2DefineCache {
public:
    // Resolves every ref below Grammar (parentRefs not included); a ref that
    // cannot be resolved raises as FindDefine does.
    explicit CyRef2DefineCache(const Ref<IyDOMNode> &Grammar);
    Ref<IyDOMNode> getRef2Define(const Ref<IyDOMNode> &Ref_) override;
    Ref<IyFastStringDictionary> getRef2Enumeration(const Ref<IyDOMNode> &Ref_) override;
    void setRef2Enumeration(const Ref<IyDOMNode> &Ref_, const Ref<IyFastStringDictionary> &Enumeration) override;

private:
    struct TyEntry {
        Ref<IyDOMNode> Ref_;
        Ref<IyDOMNode> Define;
        Ref<IyFastStringDictionary> Enumeration;
    };
    TyEntry &EntryOf(const Ref<IyDOMNode> &Ref_);
    std::map<const IyDOMNode *, TyEntry> _Refs;
};
