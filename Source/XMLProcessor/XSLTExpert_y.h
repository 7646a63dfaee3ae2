#pragma once
// The XSLT experts over more than one stylesheet file:
// - in files: one kind of declaration over a whole import and include tree;
// - in file in context: the local variables and parameters in scope at a
//   line and column of one stylesheet;
// - the expert for a position in the stylesheet being edited: walks the tree
//   of its queen (the scenario stylesheet that pulls it in), merges the
//   scenario's parameter values into the globals and the locals in scope
//   over them, and gives names as Clark names or as the QNames the edited
//   stylesheet's own prefixes spell.
// All fill the caller's dictionary, which keeps the first record of a name.

#include "XMLProcessor/XSLTElement_y.h"

class IyXSLTExpertInFiles : public virtual IyObject {
public:
    virtual void CollectAccumulatorClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectAttributeSetClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectCharacterMapClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectFunctionClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E,
                                           bool MustBeStatic) = 0;
    virtual void CollectOutputClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectParameterClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectTemplateClarkModes(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectTemplateClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectVariableClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E,
                                           bool MustBeStatic) = 0;
};

class CyXSLTExpertInFiles : public CyObject, public virtual IyXSLTExpertInFiles {
public:
    CyXSLTExpertInFiles() = default;
    void CollectAccumulatorClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectAttributeSetClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectCharacterMapClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectFunctionClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E,
                                   bool MustBeStatic) override;
    void CollectOutputClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectParameterClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectTemplateClarkModes(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectTemplateClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectVariableClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E,
                                   bool MustBeStatic) override;
};

class IyXSLTExpertInFileInContext : public virtual IyObject {
public:
    virtual void CollectVariableClarkNames(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,
                                           const Ref<IyXSLTElementDictionary> &XSLTElements, bool MustBeStatic) = 0;
    virtual void CollectVariableMustBeStaticClarkNames(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,
                                                       const Ref<IyXSLTElementDictionary> &XSLTElements) = 0;
};

class CyXSLTExpertInFileInContext : public CyObject, public virtual IyXSLTExpertInFileInContext {
public:
    CyXSLTExpertInFileInContext() = default;
    void CollectVariableClarkNames(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,
                                   const Ref<IyXSLTElementDictionary> &XSLTElements, bool MustBeStatic) override;
    // Does nothing: no local is static.
    void CollectVariableMustBeStaticClarkNames(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,
                                               const Ref<IyXSLTElementDictionary> &XSLTElements) override;
    // Spells the XSLT namespace out in place of the "xsl:" prefix.
    static QString AdjustXPath31(const QString &XPath31);
};

// The operations of the expert at a position, once for the interface and
// the class: OP takes the position and the dictionary, OP_STATIC also
// MustBeStatic.
#define TW_XSLT_EXPERT_OPERATIONS(OP, OP_STATIC)                                                                       \
    OP(CollectAccumulatorClarkNames)                                                                                   \
    OP(CollectAttributeSetClarkNames)                                                                                  \
    OP(CollectCharacterMapClarkNames)                                                                                  \
    OP_STATIC(CollectFunctionClarkNames)                                                                               \
    OP(CollectOutputClarkNames)                                                                                        \
    OP(CollectTemplateClarkModes)                                                                                      \
    OP(CollectTemplateClarkNames)                                                                                      \
    OP_STATIC(CollectVariableClarkNames)                                                                               \
    OP(CollectAccumulatorQNames)                                                                                       \
    OP(CollectAttributeSetQNames)                                                                                      \
    OP(CollectCharacterMapQNames)                                                                                      \
    OP_STATIC(CollectFunctionQNames)                                                                                   \
    OP(CollectOutputQNames)                                                                                            \
    OP(CollectTemplateQModes)                                                                                          \
    OP(CollectTemplateQNames)                                                                                          \
    OP_STATIC(CollectVariableQNames)

#define TW_EXPERT_OP(Name)                                                                                             \
    virtual void Name(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos, const Ref<IyXSLTElementDictionary> &E) = 0;
#define TW_EXPERT_OP_STATIC(Name)                                                                                      \
    virtual void Name(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos, const Ref<IyXSLTElementDictionary> &E,     \
                      bool MustBeStatic) = 0;

class IyXSLTExpert : public virtual IyObject {
public:
    TW_XSLT_EXPERT_OPERATIONS(TW_EXPERT_OP, TW_EXPERT_OP_STATIC)
};

#undef TW_EXPERT_OP
#undef TW_EXPERT_OP_STATIC
#define TW_EXPERT_OP(Name)                                                                                             \
    void Name(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos, const Ref<IyXSLTElementDictionary> &E) override;
#define TW_EXPERT_OP_STATIC(Name)                                                                                      \
    void Name(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos, const Ref<IyXSLTElementDictionary> &E,             \
              bool MustBeStatic) override;

class CyXSLTExpert : public CyObject, public virtual IyXSLTExpert {
public:
    CyXSLTExpert() = default;
    TW_XSLT_EXPERT_OPERATIONS(TW_EXPERT_OP, TW_EXPERT_OP_STATIC)

    // Spells each Clark name as a QName of the stylesheet at URL (its root
    // element's prefixes; the first prefix in prefix order; Q{ns}local when
    // none is bound); nothing when URL is no XSLT stylesheet.
    void ConvertClarkNamesToQNames(const Ref<IyURL> &URL,
                                   const Ref<IyXSLTElementDictionary> &XSLTElementsWithClarkNames,
                                   const Ref<IyXSLTElementDictionary> &XSLTElementsWithQNames);
};

#undef TW_EXPERT_OP
#undef TW_EXPERT_OP_STATIC
#undef TW_XSLT_EXPERT_OPERATIONS
