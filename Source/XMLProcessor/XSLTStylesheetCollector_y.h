#pragma once
// The walk over a stylesheet's import and include tree: every XSLT
// stylesheet of the tree is reported once to a listener with its depth and
// footprint, depth-first, a stylesheet before what it pulls in, imports
// before includes, each group in ascending order of the resolved URL texts.
// A file that cannot be opened or is no stylesheet ends only its own branch.
// The URL listener tells the depth at which a tree reaches a URL; the name
// listeners pour one kind of declaration of every stylesheet into one
// dictionary, where the stylesheet visited first wins.

#include "IO/URLs_y.h"
#include "XML/XMLFootprint_y.h"
#include "XMLProcessor/XSLTExpertInFile_y.h"

class IyXSLTStylesheetCollectorListener : public virtual IyObject {
public:
    virtual void Collect(const Ref<IyURL> &URL, int32_t Depth,
                         const Ref<IyXMLFootprintAsXSLTStylesheet> &XMLFootprintAsXSLTStylesheet) = 0;
};

class IyXSLTStylesheetCollector : public virtual IyObject {
public:
    virtual void Collect(const Ref<IyURL> &URL) = 0;
    // URLs: the visited set, shared by several walks so that each stylesheet
    // is reported at most once over all of them.
    virtual void Collect(const Ref<IyURL> &URL, const Ref<IyURLs> &URLs) = 0;
    virtual void Collect(const Ref<IyURL> &URL, int32_t Depth, const Ref<IyURLs> &URLs) = 0;
};

class CyXSLTStylesheetCollector : public CyObject, public virtual IyXSLTStylesheetCollector {
public:
    explicit CyXSLTStylesheetCollector(const Ref<IyXSLTStylesheetCollectorListener> &Listener) : _Listener(Listener) {}
    void Collect(const Ref<IyURL> &URL) override;
    void Collect(const Ref<IyURL> &URL, const Ref<IyURLs> &URLs) override;
    void Collect(const Ref<IyURL> &URL, int32_t Depth, const Ref<IyURLs> &URLs) override;

private:
    Ref<IyXSLTStylesheetCollectorListener> _Listener;
};

// Sets the caller's Depth to -1, then to the depth at which the walk first
// reaches URL (compared as the URL's file system compares names). The caller
// keeps Depth alive while the listener is used.
class CyXSLTStylesheetCollectorURLListener : public CyObject, public virtual IyXSLTStylesheetCollectorListener {
public:
    CyXSLTStylesheetCollectorURLListener(const Ref<IyURL> &URL, int32_t &Depth);
    void Collect(const Ref<IyURL> &URL, int32_t Depth, const Ref<IyXMLFootprintAsXSLTStylesheet> &) override;

private:
    Ref<IyURL> _URL;
    int32_t *_DepthP;
};

// The name listeners: each hands every reported stylesheet and the caller's
// dictionary (shared, not copied) to one operation of its own expert.
class CyXSLTStylesheetCollectorNamesListener : public CyObject, public virtual IyXSLTStylesheetCollectorListener {
public:
    void Collect(const Ref<IyURL> &URL, int32_t Depth, const Ref<IyXMLFootprintAsXSLTStylesheet> &) override;
    // The same with the stylesheet's content as the walk opened it (null:
    // the expert opens it).
    void Collect(const Ref<IyURL> &URL, const Ref<IyXMLInputData> &XMLInputData);

protected:
    CyXSLTStylesheetCollectorNamesListener(const Ref<IyXSLTElementDictionary> &XSLTElements,
                                           TyXSLTExpertInFileKind Kind);

private:
    Ref<IyXSLTElementDictionary> _XSLTElements;
    Ref<CyXSLTExpertInFile> _XSLTExpertInFile;
    TyXSLTExpertInFileKind _Kind;
};

#define TW_NAMES_LISTENER(Name, Kind)                                                                                  \
    class Name : public CyXSLTStylesheetCollectorNamesListener {                                                       \
    public:                                                                                                            \
        explicit Name(const Ref<IyXSLTElementDictionary> &XSLTElements)                                                \
            : CyXSLTStylesheetCollectorNamesListener(XSLTElements, TyXSLTExpertInFileKind::Kind) {}                    \
    };
TW_NAMES_LISTENER(CyXSLTStylesheetCollectorAccumulatorClarkNamesListener, Accumulator)
TW_NAMES_LISTENER(CyXSLTStylesheetCollectorAttributeSetClarkNamesListener, AttributeSet)
TW_NAMES_LISTENER(CyXSLTStylesheetCollectorCharacterMapClarkNamesListener, CharacterMap)
TW_NAMES_LISTENER(CyXSLTStylesheetCollectorOutputClarkNamesListener, Output)
TW_NAMES_LISTENER(CyXSLTStylesheetCollectorParameterClarkNamesListener, Parameter)
TW_NAMES_LISTENER(CyXSLTStylesheetCollectorTemplateClarkModesListener, TemplateMode)
TW_NAMES_LISTENER(CyXSLTStylesheetCollectorTemplateClarkNamesListener, TemplateName)
#undef TW_NAMES_LISTENER

// MustBeStatic: only the static declarations.
class CyXSLTStylesheetCollectorFunctionClarkNamesListener : public CyXSLTStylesheetCollectorNamesListener {
public:
    CyXSLTStylesheetCollectorFunctionClarkNamesListener(const Ref<IyXSLTElementDictionary> &XSLTElements,
                                                        bool MustBeStatic)
        : CyXSLTStylesheetCollectorNamesListener(XSLTElements, MustBeStatic
                                                                   ? TyXSLTExpertInFileKind::FunctionMustBeStatic
                                                                   : TyXSLTExpertInFileKind::Function) {}
};

class CyXSLTStylesheetCollectorVariableClarkNamesListener : public CyXSLTStylesheetCollectorNamesListener {
public:
    CyXSLTStylesheetCollectorVariableClarkNamesListener(const Ref<IyXSLTElementDictionary> &XSLTElements,
                                                        bool MustBeStatic)
        : CyXSLTStylesheetCollectorNamesListener(XSLTElements, MustBeStatic
                                                                   ? TyXSLTExpertInFileKind::VariableMustBeStatic
                                                                   : TyXSLTExpertInFileKind::Variable) {}
};
