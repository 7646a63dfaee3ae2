#pragma once
// The expert in one stylesheet: finds the top-level declarations of one kind
// (templates, functions, variables, …) in one XSLT stylesheet with a fixed
// XPath 3.1 query and adds a record per resolvable name to a dictionary that
// keeps the first record of a name. For eleven kinds the result of a
// stylesheet with static content is kept in its footprint, so it is queried
// once however many trees import it; a reader always gets copies of the kept
// records, never the shared ones.

#include "XML/XMLInputData_y.h"
#include "XMLProcessor/XOMInputTree_y.h"
#include "XMLProcessor/XSLTElement_y.h"

#include <mutex>

// One kind of declaration: the naming attribute and the query.
struct TyXSLTExpertInFile {
    QString ID;
    QString XPath31;
};

class IyXSLTExpertInFile : public virtual IyObject {
public:
    virtual void CollectAccumulatorClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectAttributeSetClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectCharacterMapClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectFunctionClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectFunctionMustBeStaticClarkNames(const Ref<IyURL> &URL,
                                                       const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectImportHRefs(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectImportSchemaSchemaLocations(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectIncludeHRefs(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectOutputClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectParameterClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectTemplateClarkModes(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectTemplateClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectVariableClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) = 0;
    virtual void CollectVariableMustBeStaticClarkNames(const Ref<IyURL> &URL,
                                                       const Ref<IyXSLTElementDictionary> &E) = 0;

    virtual Ref<IyXSLTElementDictionary> CollectAccumulatorClarkNames(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectAttributeSetClarkNames(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectCharacterMapClarkNames(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectFunctionClarkNames(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectFunctionMustBeStaticClarkNames(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectImportHRefs(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectImportSchemaSchemaLocations(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectIncludeHRefs(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectOutputClarkNames(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectParameterClarkNames(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectTemplateClarkModes(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectTemplateClarkNames(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectVariableClarkNames(const Ref<IyXOMInputTree> &T) = 0;
    virtual Ref<IyXSLTElementDictionary> CollectVariableMustBeStaticClarkNames(const Ref<IyXOMInputTree> &T) = 0;
};

// The kinds, in the order of the operations above.
enum class TyXSLTExpertInFileKind : uint8_t {
    Accumulator,
    AttributeSet,
    CharacterMap,
    Function,
    FunctionMustBeStatic,
    ImportHRef,
    ImportSchemaSchemaLocation,
    IncludeHRef,
    Output,
    Parameter,
    TemplateMode,
    TemplateName,
    Variable,
    VariableMustBeStatic
};

// The description of a kind (built once, on first use).
const TyXSLTExpertInFile &XSLTExpertInFileOf(TyXSLTExpertInFileKind Kind);

class CyXSLTExpertInFile : public CyObject, public virtual IyXSLTExpertInFile {
public:
    CyXSLTExpertInFile() = default;

    void CollectAccumulatorClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectAttributeSetClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectCharacterMapClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectFunctionClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectFunctionMustBeStaticClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectImportHRefs(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectImportSchemaSchemaLocations(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectIncludeHRefs(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectOutputClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectParameterClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectTemplateClarkModes(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectTemplateClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectVariableClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;
    void CollectVariableMustBeStaticClarkNames(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E) override;

    Ref<IyXSLTElementDictionary> CollectAccumulatorClarkNames(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectAttributeSetClarkNames(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectCharacterMapClarkNames(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectFunctionClarkNames(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectFunctionMustBeStaticClarkNames(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectImportHRefs(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectImportSchemaSchemaLocations(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectIncludeHRefs(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectOutputClarkNames(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectParameterClarkNames(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectTemplateClarkModes(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectTemplateClarkNames(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectVariableClarkNames(const Ref<IyXOMInputTree> &T) override;
    Ref<IyXSLTElementDictionary> CollectVariableMustBeStaticClarkNames(const Ref<IyXOMInputTree> &T) override;

    void Collect(const TyXSLTExpertInFile &XSLTExpertInFile, const Ref<IyURL> &URL,
                 const Ref<IyXSLTElementDictionary> &XSLTElements);
    void Collect(const TyXSLTExpertInFile &XSLTExpertInFile, const Ref<IyXOMInputTree> &XOMInputTree,
                 const Ref<IyXSLTElementDictionary> &XSLTElements);

    // The operation of one kind; XMLInputData: the URL's content as the
    // caller already opened it (null: opened here).
    void CollectKind(TyXSLTExpertInFileKind Kind, const Ref<IyURL> &URL, const Ref<IyXMLInputData> &XMLInputData,
                     const Ref<IyXSLTElementDictionary> &E);

    // How often a query ran, process-wide (tests see the footprint cache).
    static int64_t getQueryCount();

private:
    // Collect over the processor tree of the URL's content.
    void CollectFromTree(const TyXSLTExpertInFile &XSLTExpertInFile, const Ref<IyURL> &URL,
                         const Ref<IyXSLTElementDictionary> &XSLTElements);
    // Collect over the content's text; false when the text cannot be read
    // that way (the tree is asked then).
    bool CollectFromText(TyXSLTExpertInFileKind Kind, const Ref<IyURL> &URL,
                         const Ref<IyXSLTElementDictionary> &XSLTElements);
    bool CollectFromText(TyXSLTExpertInFileKind Kind, const Ref<IyXMLInputData> &XMLInputData,
                         const Ref<IyXSLTElementDictionary> &XSLTElements);
    void CollectCached(TyXSLTExpertInFileKind Kind, const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &E);
    Ref<IyXSLTElementDictionary> CollectTree(TyXSLTExpertInFileKind Kind, const Ref<IyXOMInputTree> &T);

    std::mutex _CriticalSection;
};

// The annotation of a declaring element: "<Parent> parameter reference." for
// a parameter, "Variable reference." for a variable, else empty.
QString XSLTDeclarationAnnotation(const Ref<IyDOMNode> &Node);
