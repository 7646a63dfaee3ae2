/*
 * Answers the references that Java's XML engines meet, in three natives: one for stylesheet-style
 * href and base pairs, one for entities, one for schema resources. Each turns its Java strings
 * into program text, merges reference and base into an absolute URL and checks whether the base
 * may read the result. The entity and resource natives ask the catalogs before that check, while
 * the first native opens the document itself after it. Two nested try blocks sort the failures:
 * the outer one answers for a reference that gives no usable URL, the inner one for a URL that
 * cannot be looked up or opened.
 */
#include "XMLProcessor/TarnwickResolverFactory_y.h"

#include "IO/FileSystemTracer30_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/RFC2396Merger_y.h"
#include "IO/URL_y.h"
#include "XML/Redirector_y.h"
#include "XML/Resolver_y.h"
#include "XMLProcessor/JavaNative_y.h"
#include "XMLProcessor/TarnwickInputSourceFactory_y.h"
#include "XMLProcessor/TarnwickLSInputFactory_y.h"
#include "XMLProcessor/TarnwickSAXSourceFactory_y.h"

namespace {

// The signatures are matched as text when the natives are registered, so each must agree with the
// Java declaration and with the C++ parameters after the JNIEnv and jclass. A changed parameter
// has to be changed in all three places.
const JNINativeMethod cResolverNatives[] = {
    {const_cast<char *>("TarnwickResolver_resolve"),
     const_cast<char *>("(Ljava/lang/String;Ljava/lang/String;LTarnwickResolver;LTarnwickErrorWriter;)"
                        "Ljavax/xml/transform/sax/SAXSource;"),
     reinterpret_cast<void *>(&TarnwickResolver_resolve)},
    {const_cast<char *>("TarnwickResolver_resolveEntity"),
     const_cast<char *>(
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Lorg/xml/sax/InputSource;"),
     reinterpret_cast<void *>(&TarnwickResolver_resolveEntity)},
    {const_cast<char *>("TarnwickResolver_resolveResource"),
     const_cast<char *>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Lorg/w3c/dom/ls/LSInput;"),
     reinterpret_cast<void *>(&TarnwickResolver_resolveResource)},
};

// Java writes a local URL with one slash ("file:/a/b", as java.net.URI and
// Jing's xml:base resolution give it); the program with three.
QString ProgramURLText(const QString &URL) {
    if (URL.startsWith(u"file:/") && !URL.startsWith(u"file://"))
        return QStringLiteral("file://") + URL.mid(5);
    return URL;
}

// The base a reference is resolved against; empty when there is none: the
// URL of a document without a name (the copy a schema document is checked
// through, a transform's output) names no place.
QString EffectiveBase(const QString &Base) {
    // The slashes are put right before the comparison, because it compares texts: a base written
    // with one slash would not equal the same URL written with three.
    const QString base = ProgramURLText(Base);
    return base == PlaceholderFileURL()->getToStr() ? QString() : base;
}

// Without a base the reference must be absolute: a URL, or a local path.
Ref<IyURL> Merge(const QString &Base, const QString &Reference) {
    // Base and reference are both normalised here, so callers pass the texts as Java gave them. A
    // reference or base that cannot be made into a URL leaves by an exception, which the natives
    // catch in their outer try.
    const QString base = EffectiveBase(Base);
    const QString reference = ProgramURLText(Reference);
    if (base.isEmpty())
        return New<CyURL>(PathOrURLToURL(reference));
    return CyRFC2396Merger::MergeAbsoluteURLStrictWithAbsoluteOrRelativeURLLooseToAbsoluteURLStrict(New<CyURL>(base),
                                                                                                    reference);
}

// The rule of origins of libxml2's reads, but for a shipped or catalogued
// copy of a remote file: reading it reads nothing remote (the program's own
// schemas lie at its https address). Why URL may not be read from Base;
// empty when it may.
QString OriginRefusal(const QString &Base, const QString &URL) {
    return HasLocalCopy(URL) ? QString() : RedirectorOriginRefusal(Base, URL);
}

void TraceInvalid(const QString &Base, const QString &Reference) {
    FileSystemTracer30()->OpenInputFail(Base + QStringLiteral("+") + Reference,
                                        TyFileSystemTracer30Reason::reURLInvalid);
}

} // namespace

class CyTarnwickResolverFactory : public CyJavaBridgeFactory, public virtual IyTarnwickResolverFactory {
public:
    // The 3 is the number of rows in the table above; a native added there must be counted here
    // too.
    CyTarnwickResolverFactory() : CyJavaBridgeFactory("TarnwickResolver", cResolverNatives, 3) {}

    Ref<IyJavaObject> CreateJavaTarnwickResolver(const Ref<IyJavaObject> &JavaErrorWriter) override {
        jvalue arg;
        // The jvalue holds only the raw reference; the caller's Ref keeps the object alive until
        // the constructor has run.
        arg.l = JavaErrorWriter->getID();
        return NewJavaObject("(LTarnwickErrorWriter;)V", &arg);
    }
};

Ref<IyTarnwickResolverFactory> TarnwickResolverFactory() {
    return JavaFactoryInstance<IyTarnwickResolverFactory, CyTarnwickResolverFactory>();
}

// In the guards below a CyJavaException is no failure of the resource but of
// the JVM: it passes on to the native's own guard.

jobject JNICALL TarnwickResolver_resolve(JNIEnv *Env, jclass, jstring JavaHRef, jstring JavaBase,
                                         jobject JavaTarnwickResolver, jobject JavaTarnwickErrorWriter) {
    return JavaNative(Env, jobject(nullptr), [&]() -> jobject {
        const QString href = ProgramText(Env, JavaHRef);
        const QString base = ProgramText(Env, JavaBase);
        Ref<IyJavaObject> answer;
        try {
            const Ref<IyURL> url = Merge(base, href);
            // The throw goes to the outer handler, so a URL that does not name a file gets the
            // same malformed-URL answer and trace as a reference that cannot be merged.
            if (!url->getIsFile())
                throw QuintleException();
            try {
                // Merge has worked out the same base for itself; it is needed again here as the
                // origin the URL is judged by. When it is empty there is no origin to compare, and
                // the refusal text stays empty.
                const QString from = EffectiveBase(base);
                if (const QString why = from.isEmpty() ? QString() : OriginRefusal(from, url->getToStr());
                    !why.isEmpty())
                    return TarnwickSAXSourceFactory()->CreateJavaTarnwickRefusedSAXSource(why)->NewLocalRef();
                // The document is opened before its Java source is made, so a file that cannot be
                // opened becomes a file-not-found answer here and not an error while Java reads.
                const Ref<IyXMLInputData> data = Redirector()->OpenAsXMLInputData(url);
                const Ref<IyJavaEnv> env = JavaEnv();
                // Resolver and error writer travel on with the source, so references inside this
                // document come back with the same pair. Each wrapper gets a local reference of
                // its own, apart from the ones JNI passed in as arguments.
                answer = TarnwickSAXSourceFactory()->CreateJavaTarnwickSAXSource(
                    data, JavaObject(env->NewLocalRef(JavaTarnwickResolver)),
                    JavaObject(env->NewLocalRef(JavaTarnwickErrorWriter)));
            } catch (const CyJavaException &) {
                // This handler must stand before the one for std::exception, which would otherwise
                // take a Java exception derived from it for a missing file. The outer try needs
                // the same pair, because what is rethrown here passes through its handlers next.
                throw;
            } catch (const std::exception &) {
                // The message names the merged URL, which shows where the program looked; the
                // outer handler can name only the href as written.
                answer = TarnwickSAXSourceFactory()->CreateJavaTarnwickFileNotFoundSAXSource(url->getToStr());
            }
        } catch (const CyJavaException &) {
            throw;
        } catch (const std::exception &) {
            answer = TarnwickSAXSourceFactory()->CreateJavaTarnwickMalformedURLSAXSource(href);
            TraceInvalid(base, href);
        }
        // The Ref lets go of its object when the lambda ends, so Java is handed a new local
        // reference, which stays valid through the return.
        return answer->NewLocalRef();
    });
}

jobject JNICALL TarnwickResolver_resolveEntity(JNIEnv *Env, jclass, jstring JavaName, jstring JavaPublicID,
                                               jstring JavaBaseURI, jstring JavaSystemID) {
    return JavaNative(Env, jobject(nullptr), [&]() -> jobject {
        ProgramText(Env, JavaName);
        const QString publicID = ProgramText(Env, JavaPublicID);
        const QString baseURI = ProgramText(Env, JavaBaseURI);
        const QString systemID = ProgramText(Env, JavaSystemID);
        Ref<IyJavaObject> answer;
        try {
            const Ref<IyURL> url = Merge(baseURI, systemID);
            QString resolved;
            try {
                // The catalogs are asked with the merged URL, and the origin is then judged by
                // their answer, not by what the document named. A remote DTD that a catalog maps
                // to a permitted local file is therefore not refused for its remote name.
                resolved = Resolver()->ResolveDTDToURL(publicID, url->getToStr());
                // Every entity and the external DTD subset alike.
                if (const QString why = OriginRefusal(EffectiveBase(baseURI), resolved); !why.isEmpty())
                    answer = TarnwickInputSourceFactory()->CreateJavaTarnwickRefusedInputSource(resolved, why);
                else
                    answer = TarnwickInputSourceFactory()->CreateJavaTarnwickInputSource__REDIRECTED__(resolved);
            } catch (const CyJavaException &) {
                throw;
            } catch (const std::exception &) {
                answer = TarnwickInputSourceFactory()->CreateJavaTarnwickFileNotFoundInputSource(resolved);
            }
        } catch (const CyJavaException &) {
            throw;
        } catch (const std::exception &) {
            // No merged URL is at hand in this handler, so the message carries the system
            // identifier as the document wrote it.
            answer = TarnwickInputSourceFactory()->CreateJavaTarnwickMalformedURLInputSource(systemID);
            TraceInvalid(baseURI, systemID);
        }
        return answer->NewLocalRef();
    });
}

jobject JNICALL TarnwickResolver_resolveResource(JNIEnv *Env, jclass, jstring JavaNamespaceURI, jstring JavaSystemID,
                                                 jstring JavaBaseURI) {
    return JavaNative(Env, jobject(nullptr), [&]() -> jobject {
        const QString namespaceURI = ProgramText(Env, JavaNamespaceURI);
        const QString systemID = ProgramText(Env, JavaSystemID);
        const QString baseURI = ProgramText(Env, JavaBaseURI);
        Ref<IyJavaObject> answer;
        try {
            // A schema import may give a namespace without a location. A system identifier that is
            // empty or only white space is therefore not merged, and the catalogs are asked by
            // namespace with an empty URL.
            const QString urlText = systemID.trimmed().isEmpty() ? QString() : Merge(baseURI, systemID)->getToStr();
            try {
                // A namespace may be found in the catalogs even when the location is empty, so
                // this call is made in both cases.
                const QString resolved = Resolver()->ResolveNamespaceURLToURL(namespaceURI, urlText);
                if (const QString why = baseURI.isEmpty() ? QString() : OriginRefusal(EffectiveBase(baseURI), resolved);
                    !why.isEmpty())
                    answer = TarnwickLSInputFactory()->CreateJavaTarnwickRefusedLSInput(resolved, why);
                else
                    answer = TarnwickLSInputFactory()->CreateJavaTarnwickLSInput__REDIRECTED__(resolved);
            } catch (const CyJavaException &) {
                throw;
            } catch (const std::exception &) {
                // The catalogs' answer is local to the try block, so the message names the merged
                // location instead; it is empty when the reference gave none.
                answer = TarnwickLSInputFactory()->CreateJavaTarnwickFileNotFoundLSInput(urlText);
            }
        } catch (const CyJavaException &) {
            throw;
        } catch (const std::exception &) {
            answer = TarnwickLSInputFactory()->CreateJavaTarnwickMalformedURLLSInput(systemID);
            TraceInvalid(baseURI, systemID);
        }
        return answer->NewLocalRef();
    });
}
