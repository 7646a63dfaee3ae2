/*
 * Runs one Trang conversion through Java and turns its outcome into a bool and an error list. The
 * constructor makes the Java object and reads its name once; Convert then copies the inputs,
 * builds the Java arguments, calls the Java method and reads what the error writer gathered. Empty
 * text means success, and any text or Java exception means failure. The input copies live as long
 * as the wrapper inside Convert, so nothing of one call stays behind for the next.
 */
#include "XMLProcessor/TrangProcessor_y.h"

#include "XML/XMLLocation_y.h"
#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaNative_y.h"
#include "XMLProcessor/JavaXMLErrs_y.h"
#include "XMLProcessor/Java_y.h"
#include "XMLProcessor/ProcessorInfo_y.h"
#include "XMLProcessor/TarnwickErrorWriterFactory_y.h"
#include "XMLProcessor/TarnwickOutputStreamFactory_y.h"
#include "XMLProcessor/TarnwickProcessorFactory_y.h"
#include "XMLProcessor/TarnwickRedirectorFactory_y.h"
#include "XMLProcessor/TrangInputWrapper_y.h"
#include "XMLProcessor/XMLErr_y.h"

namespace {

// The JNI descriptor of the Java method: four strings, a stream, a redirector and an error writer,
// with no result. The args array in Convert must keep this order and length, since JNI reads the
// values by this text alone.
constexpr const char *ConvertSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/io/OutputStream;"
    "LTarnwickRedirector;LTarnwickErrorWriter;)V";

} // namespace

CyTrangProcessor::CyTrangProcessor() : _JavaTrangProcessor(JavaProcessorFactory()->CreateTrangProcessor()) {
    const Ref<IyJavaEnv> env = JavaEnv();
    const QString text = env->CallMethodToStringWithLF(
        _JavaTrangProcessor,
        env->GetMethodID(_JavaTrangProcessor->getClass_(), "getNameWithVersion", "()Ljava/lang/String;"), nullptr);
    // An empty answer falls back to the bare name, so reports always have a processor name to
    // show.
    _NameWithVersion = text.isEmpty() ? QStringLiteral("Trang") : text;
}

Ref<IyProcessorInfo> CyTrangProcessor::getProcessorInfo() {
    return New<CyProcessorInfo>(QStringLiteral("Trang"), _NameWithVersion);
}

bool CyTrangProcessor::Convert(const QString &InputType, const Ref<IyURLs> &InputURLs, const QString &OutputType,
                               const Ref<IyPath> &OutputPath, const Ref<IyOutputStream> &OutputStream,
                               Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyJavaEnv> env = JavaEnv();
    const Ref<IyJavaString> inputType = env->StringToJavaString(InputType);
    // Every copy is made here, before Java runs; releasing the wrapper at the
    // end of the call deletes them. Only an XML Schema leaves the samples'
    // schema-instance attributes undescribed: its validators take them on any
    // element, while a RELAX NG schema or a DTD that left them out would
    // refuse the very samples it was made from.
    const bool describesSchemaInstance = OutputType.compare(QStringLiteral("xsd"), Qt::CaseInsensitive) != 0;
    // For "xsd" or "XSD" the flag passed is true and the copies are blanked; for "rng" or "dtd" it
    // is false and they stay byte for byte.
    const Ref<IyTrangInputWrapper> inputs = New<CyTrangInputWrapper>(InputURLs, !describesSchemaInstance);
    const Ref<IyJavaString> inputURLs = env->StringToJavaString(inputs->getText(QStringLiteral(" ")));
    const Ref<IyJavaString> outputType = env->StringToJavaString(OutputType);
    const Ref<IyJavaString> outputPath = OutputPath ? env->StringToJavaString(OutputPath->getToStr()) : nullptr;
    QString text;
    try {
        const Ref<IyJavaObject> outputStream =
            OutputStream ? TarnwickOutputStreamFactory()->CreateJavaTarnwickOutputStream(OutputStream) : nullptr;
        const Ref<IyJavaObject> redirector = TarnwickRedirectorFactory()->CreateJavaTarnwickRedirector();
        const Ref<IyJavaObject> errorWriter = TarnwickErrorWriterFactory()->CreateJavaTarnwickErrorWriter();
        // The array holds bare Java handles, so the Refs they come from must stay in scope until
        // the call has returned.
        jvalue args[7];
        args[0].l = JavaID(inputType);
        args[1].l = JavaID(inputURLs);
        args[2].l = JavaID(outputType);
        args[3].l = JavaID(outputPath);
        args[4].l = JavaID(outputStream);
        args[5].l = JavaID(redirector);
        args[6].l = JavaID(errorWriter);
        env->CallVoidMethodA(_JavaTrangProcessor,
                             env->GetMethodID(_JavaTrangProcessor->getClass_(), "convert", ConvertSignature), args);
        text = env->JavaObjectToString(errorWriter);
    } catch (const CyJavaException &e) {
        // A throwable that escapes Trang is one fatal report of the call.
        XMLErrs = New<CyXMLErrs>(
            Ref<IyXMLErr>(New<CyXMLErr>(getProcessorInfo(), New<CyXMLLocation>(QString()), e.getMessage(), QString(),
                                        QString(), nullptr, TyXMLErrSeverity::errFatal)));
        // Only Java exceptions end here; others go on to the caller, and unwinding still releases
        // the wrapper and its copies.
        return false;
    }
    if (text.isEmpty()) {
        // Success clears the caller's list, so an earlier call's errors cannot be taken for this
        // one's.
        XMLErrs = nullptr;
        return true;
    }
    XMLErrs = New<CyJavaXMLErrs>(getProcessorInfo(), text, false);
    if (OutputPath)
        XMLErrs->setDescription(OutputPath->getParts(TyPathParts{TyPathPart::pathFileName, TyPathPart::pathFileExt}));
    // CyTrangInputWrapper gives back the same list, so the description set above is kept.
    XMLErrs = inputs->CheckError(XMLErrs);
    return false;
}

Ref<IyTrangProcessor> TrangProcessor() { return JavaFactoryInstance<IyTrangProcessor, CyTrangProcessor>(); }
