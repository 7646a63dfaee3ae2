/*
 * Lets tests drive the processor classes without a real engine. Small builders turn literals into
 * input data, errors and error lists, and the fakes answer from public fields that a test sets
 * beforehand. The fake XSLT processor hands out a fake XOM processor, whose trees keep the input
 * data they came from, so a test can follow one document through the steps. Failure is scripted by
 * putting a list into Errors, and a separate null engine refuses every operation.
 */
#pragma once
// Engines that record what the processor bases ask of them.

#include "IO/MemoryStreams_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLProcessor/XSLTProcessor_y.h"

#include <QStringList>

// The reasons of the errors, in order.
inline QStringList Reasons(const Ref<IyXMLErrs> &Errs) {
    QStringList reasons;
    // A null list gives an empty result, so a test can compare the reasons without first asking
    // whether an error list was set.
    for (int32_t i = 0; Errs && i < Errs->getCount(); ++i)
        reasons << Errs->getXMLErr(i)->getReason();
    return reasons;
}

// An output that keeps what it is given.
class CyBytesOutputStream : public CyObject, public virtual IyOutputStream {
public:
    // Appends, so output written in several pieces is compared as one run of bytes.
    void Write(const void *P, Int64 Count) override { Bytes.append(static_cast<const char *>(P), qsizetype(Count)); }
    QByteArray Bytes;
};

// The name and the content are chosen separately: the bytes come from memory through a rewindable
// stream, and the URL is given beside them.
inline Ref<IyXMLInputData> InputData(const QString &URL, const QByteArray &Bytes) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(URL),
                                      Ref<IyRewindableInputStream>(New<CyAnsiStringRewindableInputStream>(Bytes)));
}

// The engine name and the position 2, 3 are the same for every error, so errors in a test differ
// only by URL, reason, reason ID and severity.
inline Ref<IyXMLErr> Err(const QString &URL, const QString &Reason, const QString &ReasonID,
                         TyXMLErrSeverity Severity) {
    return New<CyXMLErr>(New<CyProcessorInfo>(u"Engine"_qs, u"Engine 1"_qs), New<CyXMLLocation>(URL, 2, 3), Reason,
                         QString(), ReasonID, nullptr, Severity);
}

// An empty vector still gives a list and not null. The fakes test Errors for null only, so an
// empty list makes them fail without a single error.
inline Ref<IyXMLErrs> Errs(const std::vector<Ref<IyXMLErr>> &Errors, const QString &Description = u"engine list"_qs) {
    Ref<IyXMLErrs> list = New<CyXMLErrs>(Errors);
    list->setDescription(Description);
    return list;
}

// A tree that only tells where it came from.
class CyFakeXOMInputTree : public CyObject, public virtual IyXOMInputTree {
public:
    explicit CyFakeXOMInputTree(const Ref<IyXMLInputData> &XMLInputData) : Source(XMLInputData) {}
    // Answered by the input data, which therefore must not be null.
    Ref<IyFiletype> getFiletype() override { return Source->getFiletype(); }
    Ref<IyXMLInputData> Source;
};

// Parses every document into a fake tree unless told to fail with Errors.
class CyFakeXOMProcessor : public CyXOMProcessor {
public:
    // Returns null without touching the error list, unlike a failure scripted through Errors.
    Ref<IyDOMDocument> OpenXMLDOMDocument(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override { return nullptr; }
    Ref<IyObject> OpenXMLInputTree(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override { return nullptr; }
    Ref<IyXOMInputTree> OpenXOMInputTreeFromXMLInputData(const Ref<IyXMLInputData> &XMLInputData,
                                                         Ref<IyXMLErrs> &XMLErrs) override {
        // On failure the caller gets null and the scripted list. On success its error list is left
        // as it was, not cleared.
        if (Errors) {
            XMLErrs = Errors;
            return nullptr;
        }
        return New<CyFakeXOMInputTree>(XMLInputData);
    }
    // This and the two list queries throw, so a test notices at once if the code under test
    // reaches them.
    Ref<IyXOMInputTree> Find(const Ref<IyXOMInputTree> &, int32_t, int32_t) override {
        throw CyShouldNeverHappenException();
    }
    Ref<IXMLDOMXOMList> GetAllAttributeNames(const Ref<IyXOMInputTree> &) override {
        throw CyShouldNeverHappenException();
    }
    Ref<IXMLDOMXOMList> GetAllElementNames(const Ref<IyXOMInputTree> &) override {
        throw CyShouldNeverHappenException();
    }
    Ref<IyProcessorInfo> getProcessorInfo() override { return New<CyProcessorInfo>(u"Fake"_qs, u"Fake 1"_qs); }
    // Null by default, which means that every document parses.
    Ref<IyXMLErrs> Errors;
};

// Writes Output and fails with Errors (and Messages) when they are set.
class CyFakeXSLTProcessor : public CyXSLTProcessor {
public:
    using CyXSLTProcessor::TransformFromXOMInputTree;
    bool TransformFromXOMInputTree(const Ref<IyXMLInputData> &, const Ref<IyXSLTParameters> &,
                                   const Ref<IyXOMInputTree> &XOMInputTree, const Ref<IyOutputStream> &OutputStream,
                                   const Ref<IXMLDOMXSLTTraceList> &, bool ResultDocumentResolver,
                                   Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErrs> &XSLTMessages) override {
        // Records whether a tree arrived, so a test can tell a transformation with a parsed source
        // from one without.
        Calls << (XOMInputTree ? u"transform tree"_qs : u"transform no tree"_qs);
        Resolver = ResultDocumentResolver;
        // Written before the failure is decided, so a failing transformation leaves output behind
        // as well. Code that must discard such output can be tested this way.
        OutputStream->Write(Output.constData(), Output.size());
        // Assigned on success and on failure, so a null Messages replaces whatever the caller's
        // reference held.
        XSLTMessages = Messages;
        if (!Errors)
            return true;
        XMLErrs = Errors;
        return false;
    }
    bool Validate(const Ref<IyXMLInputData> &, const Ref<IyXSLTParameters> &, bool XMLInputDataOK,
                  Ref<IyXMLErrs> &XMLErrs) override {
        // Uses the same Errors field as the transformation: once it is set, both fail with the
        // same list. The caller's list is left alone on success.
        Calls << (XMLInputDataOK ? u"validate with source"_qs : u"validate"_qs);
        if (!Errors)
            return true;
        XMLErrs = Errors;
        return false;
    }
    bool CanValidate(const Ref<IyFiletype> &) override { return Can; }
    Ref<IyXOMProcessor> OpenXOMProcessor() override { return XOMProcessor; }
    Ref<IyProcessorInfo> getProcessorInfo() override { return New<CyProcessorInfo>(u"Fake"_qs, u"Fake 1"_qs); }

    // Validations and transformations share this list, so their order can be checked, for example
    // "validate" followed by "transform tree".
    QStringList Calls;
    QByteArray Output = "<out/>";
    Ref<IyXMLErrs> Errors;
    Ref<IyXMLErrs> Messages;
    bool Can = true;
    // Holds the flag of the latest transformation only; an earlier value is overwritten.
    bool Resolver = false;
    // Kept under its fake type so that a test can reach its Errors. OpenXOMProcessor returns this
    // same object each time, so a failure set here also applies to a processor opened earlier.
    Ref<CyFakeXOMProcessor> XOMProcessor = New<CyFakeXOMProcessor>();
};

// An engine that can do nothing: every operation fails, every query says no.
class CyNullXMLEngine : public CyXMLProcessor {
public:
    // Fails without setting the error list, so callers meet a false result with no reason
    // attached. The other operations of this class do the same.
    bool CheckXMLDocument(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override { return false; }
    bool CanCheckXMLDocument() override { return false; }
    Ref<IyObject> OpenRelaxNCSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyRelaxNCSchemas> &,
                                        Ref<IyXMLErrs> &) override {
        // Null takes the place of a schema pool for all three schema kinds.
        return nullptr;
    }
    Ref<IyObject> OpenRelaxNGSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyRelaxNGSchemas> &,
                                        Ref<IyXMLErrs> &) override {
        return nullptr;
    }
    Ref<IyObject> OpenXMLSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyXMLSchemas> &, Ref<IyXMLErrs> &) override {
        return nullptr;
    }
    bool ValidateXMLDocument_POOL_(const Ref<IyXMLInputData> &, bool, const Ref<IyObject> &, const Ref<IyObject> &,
                                   const Ref<IyObject> &, Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocument_POOL_(bool, const Ref<IyObject> &, const Ref<IyObject> &,
                                      const Ref<IyObject> &) override {
        // The queries agree with the operations, which fail whatever pools or schemas are passed.
        // As each of these methods has a body, a derived class can turn on a single ability by
        // overriding its query and its operation.
        return false;
    }
    bool ValidateXMLDocument_NO_POOL_(const Ref<IyXMLInputData> &, bool, const Ref<IyRelaxNCSchemas> &,
                                      const Ref<IyRelaxNGSchemas> &, const Ref<IyXMLSchemas> &,
                                      Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocument_NO_POOL_(bool, const Ref<IyRelaxNCSchemas> &, const Ref<IyRelaxNGSchemas> &,
                                         const Ref<IyXMLSchemas> &) override {
        return false;
    }
    bool ValidateXMLDocumentAgainstDTD(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override { return false; }
    bool CanValidateXMLDocumentAgainstDTD() override { return false; }
    bool ValidateXMLDocumentAgainstRelaxNCSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyObject> &,
                                                     Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemaPool() override { return false; }
    bool ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &,
                                                               const Ref<IyRelaxNCSchemas> &,
                                                               Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_() override { return false; }
    bool ValidateXMLDocumentAgainstRelaxNGSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyObject> &,
                                                     Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemaPool() override { return false; }
    bool ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &,
                                                               const Ref<IyRelaxNGSchemas> &,
                                                               Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_() override { return false; }
    bool ValidateXMLDocumentAgainstXMLSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyObject> &, const QString &,
                                                 Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocumentAgainstXMLSchemaPool() override { return false; }
    bool ValidateXMLDocumentAgainstXMLSchemas(const Ref<IyXMLInputData> &, const Ref<IyXMLSchemas> &, const QString &,
                                              Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocumentAgainstXMLSchemas() override { return false; }
    // Both names are the same plain text, so this engine can be recognised in a result.
    Ref<IyProcessorInfo> getProcessorInfo() override { return New<CyProcessorInfo>(u"None"_qs, u"None"_qs); }
};
