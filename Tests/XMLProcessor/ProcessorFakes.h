#pragma once
// Engines that record what the processor bases ask of them.

#include "IO/MemoryStreams_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLProcessor/XSLTProcessor_y.h"

#include <QStringList>

inline Ref<IyXMLInputData> InputData(const QString &URL, const QByteArray &Bytes) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(URL),
                                      Ref<IyRewindableInputStream>(New<CyAnsiStringRewindableInputStream>(Bytes)));
}

inline Ref<IyXMLErr> Err(const QString &URL, const QString &Reason, const QString &ReasonID,
                         TyXMLErrSeverity Severity) {
    return New<CyXMLErr>(New<CyProcessorInfo>(u"Engine"_qs, u"Engine 1"_qs), New<CyXMLLocation>(URL, 2, 3), Reason,
                         QString(), ReasonID, nullptr, Severity);
}

inline Ref<IyXMLErrs> Errs(const std::vector<Ref<IyXMLErr>> &Errors, const QString &Description = u"engine list"_qs) {
    Ref<IyXMLErrs> list = New<CyXMLErrs>(Errors);
    list->setDescription(Description);
    return list;
}

// A tree that only tells where it came from.
class CyFakeXOMInputTree : public CyObject, public virtual IyXOMInputTree {
public:
    explicit CyFakeXOMInputTree(const Ref<IyXMLInputData> &XMLInputData) : Source(XMLInputData) {}
    Ref<IyFiletype> getFiletype() override { return Source->getFiletype(); }
    Ref<IyXMLInputData> Source;
};

// Parses every document into a fake tree unless told to fail with Errors.
class CyFakeXOMProcessor : public CyXOMProcessor {
public:
    Ref<IyDOMDocument> OpenXMLDOMDocument(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override { return nullptr; }
    Ref<IyObject> OpenXMLInputTree(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override { return nullptr; }
    Ref<IyXOMInputTree> OpenXOMInputTreeFromXMLInputData(const Ref<IyXMLInputData> &XMLInputData,
                                                         Ref<IyXMLErrs> &XMLErrs) override {
        if (Errors) {
            XMLErrs = Errors;
            return nullptr;
        }
        return New<CyFakeXOMInputTree>(XMLInputData);
    }
    Ref<IyXOMInputTree> Find(const Ref<IyXOMInputTree> &, int32_t, int32_t) override { CyShouldNeverHappenException(); }
    Ref<IXMLDOMXOMList> GetAllAttributeNames(const Ref<IyXOMInputTree> &) override { CyShouldNeverHappenException(); }
    Ref<IXMLDOMXOMList> GetAllElementNames(const Ref<IyXOMInputTree> &) override { CyShouldNeverHappenException(); }
    Ref<IyProcessorInfo> getProcessorInfo() override { return New<CyProcessorInfo>(u"Fake"_qs, u"Fake 1"_qs); }
    Ref<IyXMLErrs> Errors;
};

// Writes Output and fails with Errors (and Messages) when they are set.
class CyFakeXSLTProcessor : public CyXSLTProcessor {
public:
    bool TransformFromXOMInputTree(const Ref<IyXMLInputData> &, const Ref<IyXSLTParameters> &,
                                   const Ref<IyXOMInputTree> &XOMInputTree, const Ref<IyOutputStream> &OutputStream,
                                   const Ref<IXMLDOMXSLTTraceList> &, bool ResultDocumentResolver,
                                   Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages) override {
        Calls << (XOMInputTree ? u"transform tree"_qs : u"transform no tree"_qs);
        Resolver = ResultDocumentResolver;
        OutputStream->Write(Output.constData(), Output.size());
        XSLTMessages = Messages;
        if (!Errors)
            return true;
        XMLErrs = Errors;
        return false;
    }
    bool Validate(const Ref<IyXMLInputData> &, const Ref<IyXSLTParameters> &, bool XMLInputDataOK,
                  Ref<IyXMLErrs> &XMLErrs) override {
        Calls << (XMLInputDataOK ? u"validate with source"_qs : u"validate"_qs);
        if (!Errors)
            return true;
        XMLErrs = Errors;
        return false;
    }
    bool CanValidate(const Ref<IyFiletype> &) override { return Can; }
    Ref<IyXOMProcessor> OpenXOMProcessor() override { return XOMProcessor; }
    Ref<IyProcessorInfo> getProcessorInfo() override { return New<CyProcessorInfo>(u"Fake"_qs, u"Fake 1"_qs); }

    QStringList Calls;
    QByteArray Output = "<out/>";
    Ref<IyXMLErrs> Errors;
    Ref<IyXMLErrs> Messages;
    bool Can = true;
    bool Resolver = false;
    Ref<CyFakeXOMProcessor> XOMProcessor = New<CyFakeXOMProcessor>();
};
