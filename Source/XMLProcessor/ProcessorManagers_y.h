#pragma once
// The process-wide managers: for each kind of work the processors that can do
// it, in the order the menus and preference dialogs show them. A processor is
// found by its name (never the name with version); a name that none carries
// is an impossible state. Each manager is made once, on first use, and is
// read-only afterwards, so any thread may use it.

#include "XMLProcessor/XMLProcessor_y.h"

#include <vector>

class IyXMLProcessorManager : public virtual IyObject {
public:
    virtual Ref<IyXMLProcessor> OpenXMLProcessor(const QString &Name) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXMLProcessor> getXMLProcessors(int32_t Index) = 0;
};

class IySchematronProcessorManager : public virtual IyObject {
public:
    virtual Ref<IySchematronProcessor> OpenSchematronProcessor(const QString &Name) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IySchematronProcessor> getSchematronProcessors(int32_t Index) = 0;
};

class IyJSONProcessorManager : public virtual IyObject {
public:
    virtual Ref<IyJSONProcessor> OpenJSONProcessor(const QString &Name) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyJSONProcessor> getJSONProcessors(int32_t Index) = 0;
};

class IyXPathProcessorManager : public virtual IyObject {
public:
    virtual Ref<IyXPathProcessor> OpenXPathProcessor(const QString &Name) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXPathProcessor> getXPathProcessors(int32_t Index) = 0;
};

class IyXProcProcessorManager : public virtual IyObject {
public:
    virtual Ref<IyXProcProcessor> OpenXProcProcessor(const QString &Name) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXProcProcessor> getXProcProcessors(int32_t Index) = 0;
};

class IyXSLTProcessorManager : public virtual IyObject {
public:
    virtual Ref<IyXSLTProcessor> OpenXSLTProcessor(const QString &Name) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyXSLTProcessor> getXSLTProcessors(int32_t Index) = 0;
};

// The fixed list of one manager. Find answers null for a name no processor
// carries; Open treats that as impossible.
template <class I> class TyProcessorList {
public:
    void Add(const Ref<I> &Processor) { _Processors.push_back(Processor); }
    int32_t Count() const { return int32_t(_Processors.size()); }
    Ref<I> At(int32_t Index) const { return _Processors.at(size_t(Index)); }
    Ref<I> Find(const QString &Name) const {
        for (const Ref<I> &processor : _Processors)
            if (processor->getProcessorInfo()->getName() == Name)
                return processor;
        return nullptr;
    }
    Ref<I> Open(const QString &Name) const {
        if (Ref<I> processor = Find(Name))
            return processor;
        throw CyShouldNeverHappenException();
    }

private:
    std::vector<Ref<I>> _Processors;
};

class CyXMLProcessorManagerBase : public CyObject, public virtual IyXMLProcessorManager {
public:
    Ref<IyXMLProcessor> OpenXMLProcessor(const QString &Name) override { return _XMLProcessors.Open(Name); }
    int32_t getCount() override { return _XMLProcessors.Count(); }
    Ref<IyXMLProcessor> getXMLProcessors(int32_t Index) override { return _XMLProcessors.At(Index); }

protected:
    TyProcessorList<IyXMLProcessor> _XMLProcessors;
};

// RELAX NG compact syntax: Jing.
class CyJingRelaxelaxNCProcessorManager : public CyXMLProcessorManagerBase {
public:
    CyJingRelaxelaxNCProcessorManager();
};

// RELAX NG XML syntax: Jing.
class CyJingRelaxelaxNGProcessorManager : public CyXMLProcessorManagerBase {
public:
    CyJingRelaxelaxNGProcessorManager();
};

// Checking and validating in general: MSXML, Xerces.
class CyXMLProcessorManager : public CyXMLProcessorManagerBase {
public:
    CyXMLProcessorManager();
};

// XML Schema validation: MSXML, Xerces (objects of their own, not those of
// the general manager).
class CyXMLSchemaProcessorManager : public CyXMLProcessorManagerBase {
public:
    CyXMLSchemaProcessorManager();
};

// "ISO Schematron", "SchXSLT" (not the shared SchXSLT processor).
class CySchematronProcessorManager : public CyObject, public virtual IySchematronProcessorManager {
public:
    CySchematronProcessorManager();
    Ref<IySchematronProcessor> OpenSchematronProcessor(const QString &Name) override {
        return _SchematronProcessors.Open(Name);
    }
    int32_t getCount() override { return _SchematronProcessors.Count(); }
    Ref<IySchematronProcessor> getSchematronProcessors(int32_t Index) override {
        return _SchematronProcessors.At(Index);
    }

private:
    TyProcessorList<IySchematronProcessor> _SchematronProcessors;
};

// The JSON processor that the JSON support installs (none before).
class CyJSONProcessorManager : public CyObject, public virtual IyJSONProcessorManager {
public:
    CyJSONProcessorManager();
    Ref<IyJSONProcessor> OpenJSONProcessor(const QString &Name) override { return _JSONProcessors.Open(Name); }
    int32_t getCount() override { return _JSONProcessors.Count(); }
    Ref<IyJSONProcessor> getJSONProcessors(int32_t Index) override { return _JSONProcessors.At(Index); }

private:
    TyProcessorList<IyJSONProcessor> _JSONProcessors;
};

// XPath 1.0: MSXML, Saxon-HE; 2.0 and 3.1: Saxon-HE, each made for its
// version.
class CyXPathProcessorManagerBase : public CyObject, public virtual IyXPathProcessorManager {
public:
    Ref<IyXPathProcessor> OpenXPathProcessor(const QString &Name) override { return _XPathProcessors.Open(Name); }
    int32_t getCount() override { return _XPathProcessors.Count(); }
    Ref<IyXPathProcessor> getXPathProcessors(int32_t Index) override { return _XPathProcessors.At(Index); }

protected:
    TyProcessorList<IyXPathProcessor> _XPathProcessors;
};

class CyXPath10ProcessorManager : public CyXPathProcessorManagerBase {
public:
    CyXPath10ProcessorManager();
};

class CyXPath20ProcessorManager : public CyXPathProcessorManagerBase {
public:
    CyXPath20ProcessorManager();
};

class CyXPath31ProcessorManager : public CyXPathProcessorManagerBase {
public:
    CyXPath31ProcessorManager();
};

class CyXProcProcessorManager : public CyObject, public virtual IyXProcProcessorManager {
public:
    CyXProcProcessorManager();
    Ref<IyXProcProcessor> OpenXProcProcessor(const QString &Name) override { return _XProcProcessors.Open(Name); }
    int32_t getCount() override { return _XProcProcessors.Count(); }
    Ref<IyXProcProcessor> getXProcProcessors(int32_t Index) override { return _XProcProcessors.At(Index); }

private:
    TyProcessorList<IyXProcProcessor> _XProcProcessors;
};

// XSLT 1.0: MSXML, Saxon-HE; 2.0 and 3.0: Saxon-HE.
class CyXSLTProcessorManagerBase : public CyObject, public virtual IyXSLTProcessorManager {
public:
    Ref<IyXSLTProcessor> OpenXSLTProcessor(const QString &Name) override { return _XSLTProcessors.Open(Name); }
    int32_t getCount() override { return _XSLTProcessors.Count(); }
    Ref<IyXSLTProcessor> getXSLTProcessors(int32_t Index) override { return _XSLTProcessors.At(Index); }

protected:
    TyProcessorList<IyXSLTProcessor> _XSLTProcessors;
};

class CyXSLT10ProcessorManager : public CyXSLTProcessorManagerBase {
public:
    CyXSLT10ProcessorManager();
};

class CyXSLT20ProcessorManager : public CyXSLTProcessorManagerBase {
public:
    CyXSLT20ProcessorManager();
};

class CyXSLT30ProcessorManager : public CyXSLTProcessorManagerBase {
public:
    CyXSLT30ProcessorManager();
};

// The accessors: the first call makes the manager (a constructor that raises
// leaves none, and the next call tries again); later calls, from any thread,
// give the same object.
Ref<IySchematronProcessorManager> SchematronProcessorManager();
Ref<IyXMLProcessorManager> JingRelaxelaxNCProcessorManager();
Ref<IyXMLProcessorManager> JingRelaxelaxNGProcessorManager();
Ref<IyXMLProcessorManager> XMLProcessorManager();
Ref<IyXMLProcessorManager> XMLSchemaProcessorManager();
Ref<IyJSONProcessorManager> JSONProcessorManager();
Ref<IyXPathProcessorManager> XPath10ProcessorManager();
Ref<IyXPathProcessorManager> XPath20ProcessorManager();
Ref<IyXPathProcessorManager> XPath31ProcessorManager();
Ref<IyXProcProcessorManager> XProcProcessorManager();
Ref<IyXSLTProcessorManager> XSLT10ProcessorManager();
Ref<IyXSLTProcessorManager> XSLT20ProcessorManager();
Ref<IyXSLTProcessorManager> XSLT30ProcessorManager();
