// The bridges' natives, driven as the Java side calls them.
#include "JavaTestSupport.h"

#include "IO/MemoryStreams_y.h"
#include "XML/RelaxNGSchemas_y.h"
#include "XML/Resolver_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XML/XMLSchemas_y.h"
#include "XMLProcessor/JavaNative_y.h"
#include "XMLProcessor/JavaXMLErrs_y.h"
#include "XMLProcessor/TarnwickErrorWriterFactory_y.h"
#include "XMLProcessor/TarnwickFileNotFoundInputStreamFactory_y.h"
#include "XMLProcessor/TarnwickInputStreamFactory_y.h"
#include "XMLProcessor/TarnwickMalformedURLInputStreamFactory_y.h"
#include "XMLProcessor/TarnwickNamespaceContextFactory_y.h"
#include "XMLProcessor/TarnwickOutputStreamFactory_y.h"
#include "XMLProcessor/TarnwickResolverFactory_y.h"
#include "XMLProcessor/TarnwickXMLInputDataFactory_y.h"
#include "XMLProcessor/TarnwickXMLSchemasFactory_y.h"
#include "XMLProcessor/TarnwickXSLTParametersFactory_y.h"

namespace {

// Throws on the first read, to show how a failure of the program's stream looks to the native and
// to a Java reader.
class CyFailingInputStream : public CyObject, public virtual IyInputStream {
public:
    Int64 Read(void *, Int64) override { throw QuintleException(QStringLiteral("the disk went away")); }
};

// Counts the reads the Java side asks of the program.
class CyCountingInputStream : public CyObject, public virtual IyInputStream {
public:
    explicit CyCountingInputStream(const QByteArray &Bytes) : _Bytes(New<CyMemoryInputStream>(Bytes)) {}
    Int64 Read(void *P, Int64 Count) override {
        // Counted before the call is passed on, so a read that only finds the end is counted too.
        ++Reads;
        return _Bytes->Read(P, Count);
    }
    int Reads = 0;

private:
    Ref<CyMemoryInputStream> _Bytes;
};

// Throws on each write, so both write natives meet an exception from the program.
class CyFailingOutputStream : public CyObject, public virtual IyOutputStream {
public:
    void Write(const void *, Int64) override { throw QuintleException(QStringLiteral("the disk is full")); }
};

// Shared fixture for calling natives directly and Java methods through JNI. Object results are
// local references which the tests release themselves, and a Java exception stays pending until
// TakePendingJavaException collects it, so tests collect it before going on.
class JavaBridge : public JavaTest {
protected:
    JNIEnv *Env = nullptr;
    void SetUp() override { Env = TestJNIEnv(); }

    // A null pointer becomes a Java null, not an empty string, so a test can pass either one.
    jstring Str(const char *S) { return S ? Env->NewStringUTF(S) : nullptr; }
    QString Text(jobject S) { return JavaEnv()->JavaStringToString(static_cast<jstring>(S)); }
    // Wraps a second local reference, so O remains the caller's to use and delete. The name has
    // the form "class TarnwickSAXSource".
    QString ClassName(jobject O) { return JavaEnv()->GetObjectClass(JavaObject(Env->NewLocalRef(O)))->getName(); }
    // Calls a method without arguments. The class reference is released here, and the returned
    // local reference is the caller's to release.
    jobject CallObject(jobject O, const char *Name, const char *Signature) {
        jclass cls = Env->GetObjectClass(O);
        jobject r = Env->CallObjectMethod(O, Env->GetMethodID(cls, Name, Signature));
        Env->DeleteLocalRef(cls);
        return r;
    }
    // What reading the first byte of a Java input stream gives: the byte, or
    // the text of the exception it throws.
    QString FirstRead(jobject Stream) {
        jclass cls = Env->GetObjectClass(Stream);
        // The number is meaningless if read threw, so it is used only once the exception text is
        // known to be empty. A stream starting with "<" gives "60".
        const jint b = Env->CallIntMethod(Stream, Env->GetMethodID(cls, "read", "()I"));
        Env->DeleteLocalRef(cls);
        const QString failure = TakePendingJavaException(Env);
        return failure.isEmpty() ? QString::number(b) : failure;
    }
};

} // namespace

TEST_F(JavaBridge, InputStreamReadsBytesEndAndFailure) {
    // The literal is split because "\xffa" would be read as one hexadecimal escape. The explicit
    // size 2 takes just the bytes 0xFF and 'a'.
    const jlong h = TyJavaHandles::Add(New<CyMemoryInputStream>(QByteArray("\xff"
                                                                           "a",
                                                                           2)));
    jbyteArray array = Env->NewByteArray(8);
    EXPECT_EQ(TarnwickInputStream_read_N_bytes(Env, nullptr, h, array, 0, 1), 1);
    // Seven bytes are asked for but one is left, so the count is 1 and not an error.
    EXPECT_EQ(TarnwickInputStream_read_N_bytes(Env, nullptr, h, array, 1, 7), 1);
    jbyte stored[2] = {};
    Env->GetByteArrayRegion(array, 0, 2, stored);
    // A jbyte is signed, so 0xFF is stored as -1. The cast brings back 255 and shows that the byte
    // was not altered or taken for the end.
    EXPECT_EQ(uint8_t(stored[0]), 255);
    EXPECT_EQ(stored[1], 'a');
    EXPECT_EQ(TarnwickInputStream_read_N_bytes(Env, nullptr, h, array, 0, 8), -1);
    TarnwickInputStream_close(Env, nullptr, h);

    const jlong failing = TyJavaHandles::Add(New<CyFailingInputStream>());
    // The native reports a failing stream by -2, apart from the -1 of the end, and raises nothing
    // itself. The Java caller has to turn that code into an exception.
    EXPECT_EQ(TarnwickInputStream_read_N_bytes(Env, nullptr, failing, array, 0, 8), -2);
    EXPECT_TRUE(TakePendingJavaException(Env).isEmpty());
    TarnwickInputStream_close(Env, nullptr, failing);
    Env->DeleteLocalRef(array);
}

TEST_F(JavaBridge, BulkReadsAreShortAtTheEndAndStoreAtTheOffset) {
    QByteArray bytes(130, 'x');
    // Index 100 is the first byte the second read should deliver, which makes a lost or repeated
    // byte visible.
    bytes[100] = 'y';
    const jlong h = TyJavaHandles::Add(New<CyMemoryInputStream>(bytes));
    jbyteArray array = Env->NewByteArray(110);
    EXPECT_EQ(TarnwickInputStream_read_N_bytes(Env, nullptr, h, array, 0, 100), 100);
    // Offset 10 plus length 100 is 110, exactly the size of the array, so the range is accepted.
    // Only 130 - 100 = 30 bytes are left to store.
    EXPECT_EQ(TarnwickInputStream_read_N_bytes(Env, nullptr, h, array, 10, 100), 30);
    jbyte stored = 0;
    Env->GetByteArrayRegion(array, 10, 1, &stored);
    EXPECT_EQ(stored, 'y');
    // A request for no bytes answers 0 even with the stream used up. Only a request for at least
    // one byte reports the end.
    EXPECT_EQ(TarnwickInputStream_read_N_bytes(Env, nullptr, h, array, 0, 0), 0);
    EXPECT_EQ(TarnwickInputStream_read_N_bytes(Env, nullptr, h, array, 0, 100), -1);
    TarnwickInputStream_close(Env, nullptr, h);
    Env->DeleteLocalRef(array);
}

TEST_F(JavaBridge, RangesOutsideTheArrayRaiseInJava) {
    const jlong in = TyJavaHandles::Add(New<CyMemoryInputStream>(QByteArray(64, 'x')));
    QByteArray written;
    const jlong out = TyJavaHandles::Add(New<CyAnsiStringOutputStream>(written));
    jbyteArray array = Env->NewByteArray(16);
    // For 16 bytes these are a negative offset, a length one too long, 12 + 5 = 17, a negative
    // length, and an offset whose sum with 2 overflows a 32-bit int. The last would slip past a
    // check that simply compares off + len with the size.
    const std::pair<jint, jint> ranges[] = {{-1, 4}, {0, 17}, {12, 5}, {4, -1}, {0x7fffffff, 2}};
    for (const auto &[off, len] : ranges) {
        TarnwickInputStream_read_N_bytes(Env, nullptr, in, array, off, len);
        // Taking the exception also clears it, which the next native call needs, as most JNI
        // functions must not be called with one pending.
        EXPECT_TRUE(TakePendingJavaException(Env).contains(QStringLiteral("IndexOutOfBoundsException")))
            << off << " " << len;
        TarnwickOutputStream_write_1(Env, nullptr, out, array, off, len);
        EXPECT_TRUE(TakePendingJavaException(Env).contains(QStringLiteral("IndexOutOfBoundsException")))
            << off << " " << len;
    }
    TarnwickInputStream_close(Env, nullptr, in);
    TarnwickOutputStream_close(Env, nullptr, out);
    // Checked after the close, because this stream delivers its bytes then. A rejected range must
    // not leave part of its data behind.
    EXPECT_TRUE(written.isEmpty());
    Env->DeleteLocalRef(array);
}

// Handles are table entries: after close, neither a second close nor a read
// reaches the freed stream.
TEST_F(JavaBridge, ClosedHandlesRaiseIOException) {
    const jlong h = TyJavaHandles::Add(New<CyMemoryInputStream>(QByteArray("abc")));
    TarnwickInputStream_close(Env, nullptr, h);
    // The first close has to be silent, so that the exception below can only come from the second.
    EXPECT_TRUE(TakePendingJavaException(Env).isEmpty());
    TarnwickInputStream_close(Env, nullptr, h);
    EXPECT_TRUE(TakePendingJavaException(Env).contains(QStringLiteral("java.io.IOException")));
    jbyteArray array = Env->NewByteArray(4);
    // A closed handle gives -2 and also leaves an IOException pending. A live stream that fails
    // gives the same -2 with nothing pending.
    EXPECT_EQ(TarnwickInputStream_read_N_bytes(Env, nullptr, h, array, 0, 4), -2);
    EXPECT_TRUE(TakePendingJavaException(Env).contains(QStringLiteral("java.io.IOException")));
    Env->DeleteLocalRef(array);
    // A made-up handle, as an address would have been.
    TarnwickOutputStream_write_0(Env, nullptr, jlong(reinterpret_cast<intptr_t>(&h)), 1);
    EXPECT_TRUE(TakePendingJavaException(Env).contains(QStringLiteral("java.io.IOException")));
}

TEST_F(JavaBridge, OutputStreamWritesLowBytesAndDeliversAtClose) {
    // The stream delivers into this array, so it is declared first and outlives it.
    QByteArray written;
    const Ref<IyJavaObject> stream = TarnwickOutputStreamFactory()->CreateJavaTarnwickOutputStream(
        New<CyAnsiStringOutputStream>(written));
    jclass cls = Env->GetObjectClass(stream->getID());
    // The Java object keeps its handle in the long field "handle". Reading it lets the test call
    // the natives just as the object's own methods would.
    const jlong h = Env->GetLongField(stream->getID(), Env->GetFieldID(cls, "handle", "J"));
    Env->DeleteLocalRef(cls);
    // Only the low eight bits count, as in Java's OutputStream.write(int): 0x141 becomes 0x41 and
    // -1 becomes 0xFF.
    TarnwickOutputStream_write_0(Env, nullptr, h, 0x141);
    TarnwickOutputStream_write_0(Env, nullptr, h, -1);
    jbyteArray array = Env->NewByteArray(3);
    const jbyte bytes[3] = {1, 2, 3};
    Env->SetByteArrayRegion(array, 0, 3, bytes);
    // Offset 1 and length 2 pick the bytes 2 and 3 and leave out the 1.
    TarnwickOutputStream_write_1(Env, nullptr, h, array, 1, 2);
    TarnwickOutputStream_close(Env, nullptr, h);
    EXPECT_TRUE(TakePendingJavaException(Env).isEmpty());
    // Compared only after the close, with an explicit size of 4. The order shows that single bytes
    // and array writes go to the same stream.
    EXPECT_EQ(written, QByteArray("\x41\xff\x02\x03", 4));
    Env->DeleteLocalRef(array);
}

// An exception of the program inside a native reaches Java as a Java
// exception with its message; nothing unwinds through the JNI frame.
TEST_F(JavaBridge, ProgramExceptionsInNativesBecomeJavaExceptions) {
    const jlong h = TyJavaHandles::Add(New<CyFailingOutputStream>());
    TarnwickOutputStream_write_0(Env, nullptr, h, 1);
    // The whole text is compared, so both the Java class and the program's message have to arrive
    // unchanged.
    EXPECT_EQ(TakePendingJavaException(Env), QStringLiteral("java.io.IOException: the disk is full"));
    jbyteArray array = Env->NewByteArray(4);
    // The array form has its own path through the native and must translate the exception too.
    TarnwickOutputStream_write_1(Env, nullptr, h, array, 0, 4);
    EXPECT_EQ(TakePendingJavaException(Env), QStringLiteral("java.io.IOException: the disk is full"));
    Env->DeleteLocalRef(array);
    // A failed write does not remove the handle: close still finds the stream and raises nothing.
    TarnwickOutputStream_close(Env, nullptr, h);
    EXPECT_TRUE(TakePendingJavaException(Env).isEmpty());
}

// U+FFFF ends fields in the writer's text, so a value that holds one is
// written with U+FFFD instead and the record stays whole.
TEST_F(JavaBridge, ErrorWriterKeepsRecordsWholeWhateverTheTexts) {
    const Ref<IyJavaObject> writer = TarnwickErrorWriterFactory()->CreateJavaTarnwickErrorWriter();
    jclass cls = Env->GetObjectClass(writer->getID());
    // The descriptor stands for a string, three ints, three strings, a char and a string array. It
    // must match the Java method exactly, or GetMethodID finds nothing and leaves an exception
    // pending.
    const jmethodID add = Env->GetMethodID(
        cls, "add",
        "(Ljava/lang/String;IIILjava/lang/String;Ljava/lang/String;Ljava/lang/String;C[Ljava/lang/String;)V");
    // Two of the characters stand side by side, so neither a single one nor a pair may end the
    // field.
    const QString reason = QStringLiteral("bad ") + QChar(0xFFFF) + QChar(0xFFFF) + QStringLiteral(" text");
    // Built from UTF-16 units and a length, which passes U+FFFF on as it is.
    jstring jreason = Env->NewString(reinterpret_cast<const jchar *>(reason.utf16()), jsize(reason.size()));
    jclass stringClass = Env->FindClass("java/lang/String");
    // The one element is the same text, so the parameters are tested with the separator character
    // as well as the reason.
    jobjectArray parameters = Env->NewObjectArray(1, stringClass, jreason);
    Env->CallVoidMethod(writer->getID(), add, Str("file:///d/a.xml"), 4, 5, -1, jreason, Str(""), Str("X1"), jchar('E'),
                        parameters);
    ASSERT_TRUE(TakePendingJavaException(Env).isEmpty());
    // The records travel as the text of the Java writer's toString, which CyJavaXMLErrs splits
    // back into errors.
    const Ref<IyXMLErrs> errs = New<CyJavaXMLErrs>(New<CyProcessorInfo>(QStringLiteral("J"), QStringLiteral("J 1")),
                                                   JavaEnv()->JavaObjectToString(writer), false);
    // A field cut short could change the number of records, and the checks below need the first
    // one to exist.
    ASSERT_EQ(errs->getCount(), 1);
    // Each U+FFFF is replaced by one U+FFFD, so the text keeps its length.
    const QString replaced = QStringLiteral("bad ") + QChar(0xFFFD) + QChar(0xFFFD) + QStringLiteral(" text");
    // The reason gets a closing full stop when read back, while the parameter below is returned
    // without one.
    EXPECT_EQ(errs->getXMLErr(0)->getReason(), replaced + QLatin1Char('.'));
    EXPECT_EQ(errs->getXMLErr(0)->getReasonID(), QStringLiteral("X1"));
    EXPECT_EQ(errs->getXMLErr(0)->getLocation()->getLine(), 4);
    EXPECT_EQ(errs->getXMLErr(0)->getReasonParameters()->getValues(0), replaced);
    Env->DeleteLocalRef(parameters);
    Env->DeleteLocalRef(stringClass);
    Env->DeleteLocalRef(jreason);
    Env->DeleteLocalRef(cls);
}

// Java reads the program's stream a block at a time, whatever sizes the
// parser asks for, and hands the bytes out in order.
TEST_F(JavaBridge, JavaInputStreamReadsTheProgramInBlocks) {
    // The values repeat every 251 bytes, a prime that does not divide power-of-two block sizes. A
    // block skipped, repeated or swapped therefore shows up in the comparison.
    QByteArray bytes(200000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    const Ref<CyCountingInputStream> counting = New<CyCountingInputStream>(bytes);
    const Ref<IyJavaObject> object = TarnwickInputStreamFactory()->CreateJavaTarnwickInputStream(
        counting, New<CyURL>(QStringLiteral("file:///data.bin")));
    jobject stream = object->getID();
    jclass cls = Env->GetObjectClass(stream);
    const jmethodID readOne = Env->GetMethodID(cls, "read", "()I");
    const jmethodID readMany = Env->GetMethodID(cls, "read", "([BII)I");
    QByteArray read;
    // One byte is taken singly first, so the array reads have to continue at byte 1 and both forms
    // must share one position.
    read.append(char(Env->CallIntMethod(stream, readOne)));
    // Small requests as a parser makes them, then one larger than a block.
    jbyteArray array = Env->NewByteArray(100000);
    // Thirty requests of 2048 and the single byte make 61441, and 2047 more make 63488. The
    // request for 70000 then starts in the middle of the data. If all were filled, the first
    // request for 100000 would reach the end.
    std::vector<jint> lengths(30, 2048);
    lengths.insert(lengths.end(), {2047, 70000, 2048, 100000, 100000});
    for (jint len : lengths) {
        const jint n = Env->CallIntMethod(stream, readMany, array, 0, len);
        ASSERT_TRUE(TakePendingJavaException(Env).isEmpty());
        // A read may return less than asked, so only progress is required. The bytes are collected
        // by the count returned, not by the length requested.
        ASSERT_GT(n, 0) << len;
        QByteArray part(n, '\0');
        Env->GetByteArrayRegion(array, 0, n, reinterpret_cast<jbyte *>(part.data()));
        read += part;
        // Once everything has arrived, a further read would give -1 and fail the check above.
        if (read.size() == bytes.size())
            break;
    }
    // Short reads can leave data over after the listed lengths, so the rest is fetched here. The
    // assertion on n keeps the loop from running forever.
    while (read.size() < bytes.size()) {
        const jint n = Env->CallIntMethod(stream, readMany, array, 0, 4096);
        ASSERT_GT(n, 0);
        QByteArray part(n, '\0');
        Env->GetByteArrayRegion(array, 0, n, reinterpret_cast<jbyte *>(part.data()));
        read += part;
    }
    // The end is reported by both forms and again on a repeated call.
    EXPECT_EQ(Env->CallIntMethod(stream, readOne), -1);
    EXPECT_EQ(Env->CallIntMethod(stream, readMany, array, 0, 10), -1);
    EXPECT_TRUE(read == bytes);
    // More than thirty Java reads may cost at most eight reads of the program's stream. Passing
    // each small request straight through would exceed that at once.
    EXPECT_LE(counting->Reads, 8);
    Env->CallVoidMethod(stream, Env->GetMethodID(cls, "close", "()V"));
    EXPECT_TRUE(TakePendingJavaException(Env).isEmpty());
    Env->DeleteLocalRef(array);
    Env->DeleteLocalRef(cls);

    // A stream that fails says so at the first read.
    const Ref<IyJavaObject> failing = TarnwickInputStreamFactory()->CreateJavaTarnwickInputStream(
        New<CyFailingInputStream>(), New<CyURL>(QStringLiteral("file:///gone.xml")));
    // The Java side names the URL given when the stream was made. The program's own text, "the
    // disk went away", does not appear in it.
    EXPECT_EQ(FirstRead(failing->getID()), QStringLiteral("java.io.IOException: Cannot read file:///gone.xml"));
}

TEST_F(JavaBridge, FailingStreamsCarryTheProgramsMessages) {
    const QString missing = QStringLiteral("file:///no/such/file.xml");
    // Creating the stream succeeds although the file is missing. The error waits for the first
    // read, where a parser handles it as an ordinary input failure.
    const Ref<IyJavaObject> notFound =
        TarnwickFileNotFoundInputStreamFactory()->CreateJavaTarnwickFileNotFoundInputStream(missing);
    // The message holds the plain path, without the file scheme, followed by the system's reason
    // in brackets.
    EXPECT_EQ(FirstRead(notFound->getID()),
              QStringLiteral("java.io.FileNotFoundException: /no/such/file.xml (No such file or directory)"));
    const Ref<IyJavaObject> malformed =
        TarnwickMalformedURLInputStreamFactory()->CreateJavaTarnwickMalformedURLInputStream(QStringLiteral("::bad"));
    // A malformed URL has its own exception class, so Java can tell it from a missing file, and
    // the rejected text is quoted.
    EXPECT_EQ(FirstRead(malformed->getID()),
              QStringLiteral("java.net.MalformedURLException: The URL is not valid (::bad)."));
}

TEST_F(JavaBridge, InputDataStartsAfterTheByteOrderMark) {
    // The three bytes EF BB BF are the UTF-8 byte order mark. The first byte handed out must be
    // the "<" after them, which is 60.
    const Ref<IyXMLInputData> data = New<CyXMLInputDataFromAnsiString>(QByteArray("\xef\xbb\xbf<r/>"));
    const Ref<IyJavaObject> object = TarnwickXMLInputDataFactory()->CreateJavaTarnwickXMLInputData__REDIRECTED__(data);
    jclass cls = Env->GetObjectClass(object->getID());
    // Stream and encoding are fields of the Java object, looked up by name and type.
    jobject stream = Env->GetObjectField(object->getID(), Env->GetFieldID(cls, "stream", "Ljava/io/InputStream;"));
    jobject encoding = Env->GetObjectField(object->getID(), Env->GetFieldID(cls, "encoding", "Ljava/lang/String;"));
    EXPECT_EQ(FirstRead(stream), QStringLiteral("60"));
    // With the mark removed from the stream, the encoding it implied has to be passed on
    // separately.
    EXPECT_EQ(Text(encoding), QStringLiteral("UTF-8"));
    Env->CallVoidMethod(stream, Env->GetMethodID(Env->GetObjectClass(stream), "close", "()V"));
    EXPECT_TRUE(TakePendingJavaException(Env).isEmpty());
    Env->DeleteLocalRef(stream);
    Env->DeleteLocalRef(encoding);
    Env->DeleteLocalRef(cls);
}

// Each answer's class and what reading it gives; every answer exists.
TEST_F(JavaBridge, ResolverAnswersEveryReference) {
    const QString schema = JavaFixtureURL(QStringLiteral("rng/address.rng"));
    // The rows below keep bare pointers into these byte arrays, so the arrays are named variables
    // that live until the loop ends.
    const QByteArray base = schema.toUtf8();
    const QByteArray email = JavaFixtureURL(QStringLiteral("rng/email.rng")).toUtf8();
    const Ref<IyJavaObject> writerObject = TarnwickErrorWriterFactory()->CreateJavaTarnwickErrorWriter();
    jobject writer = writerObject->NewLocalRef();
    jobject resolver = TarnwickResolverFactory()->CreateJavaTarnwickResolver(writerObject)->NewLocalRef();
    // An absolute reference works with an empty base, while "email.rng" needs one and is not a
    // valid URL without it. Failures are answers as well: a source whose stream throws the reason
    // when read, and not a null.
    struct Row {
        const char *Href;
        const char *Base;
        const char *Class;
        const char *Read; // start of the first read's outcome
    } rows[] = {
        {email.constData(), "", "TarnwickSAXSource", "60"},
        {"email.rng", base.constData(), "TarnwickSAXSource", "60"},
        {"email.rng", "", "TarnwickFileNotFoundSAXSource", "java.io.FileNotFoundException: The URL is not valid ("},
        {".", base.constData(), "TarnwickFileNotFoundSAXSource",
         "java.io.FileNotFoundException: The URL is not valid ("},
        {"missing.rng", base.constData(), "TarnwickFileNotFoundSAXSource", "java.io.FileNotFoundException: /"},
        // Refused, with the reason, though the file is there.
        {"file:///etc/hostname", "http://a.example/s.rng", "TarnwickFileNotFoundSAXSource",
         "java.io.FileNotFoundException: \"file:///etc/hostname\" may not be read from \"http://a.example/s.rng\"."},
    };
    for (const Row &row : rows) {
        // Each call gets local references of its own for the resolver and the writer, so the pair
        // made above stays usable for the next row.
        jobject answer = TarnwickResolver_resolve(Env, nullptr, Str(row.Href), Str(row.Base),
                                                  Env->NewLocalRef(resolver), Env->NewLocalRef(writer));
        // A null answer would let a Java caller fall back to its own lookup, past the rules of the
        // program.
        ASSERT_NE(answer, nullptr) << row.Href;
        EXPECT_EQ(ClassName(answer), QStringLiteral("class ") + QString::fromLatin1(row.Class)) << row.Href;
        // The answer is a SAX source, so its stream is reached in two steps: first the input
        // source, then the byte stream.
        jobject source = CallObject(answer, "getInputSource", "()Lorg/xml/sax/InputSource;");
        jobject stream = CallObject(source, "getByteStream", "()Ljava/io/InputStream;");
        EXPECT_TRUE(FirstRead(stream).startsWith(QString::fromLatin1(row.Read)))
            << row.Href << ": " << FirstRead(stream).toStdString();
        Env->DeleteLocalRef(stream);
        Env->DeleteLocalRef(source);
        Env->DeleteLocalRef(answer);
    }
    Env->DeleteLocalRef(resolver);
    Env->DeleteLocalRef(writer);
}

TEST_F(JavaBridge, EntitiesPassTheOriginCheck) {
    const QByteArray dtd = JavaFixtureURL(QStringLiteral("entity/doc.dtd")).toUtf8();
    const QByteArray part = JavaFixtureURL(QStringLiteral("entity/part.ent")).toUtf8();
    // An archive URL is "zip:", the URL of the archive, "!/" and the path inside it. Whether the
    // content is local depends on the inner URL.
    const QByteArray localZip = "zip:" + JavaFixtureURL(QStringLiteral("entity/b.zip")).toUtf8() + "!/doc.xml";
    struct Row {
        const char *Name;
        const char *Base;
        const char *System;
        const char *Read;
    } rows[] = {
        {"%local", dtd.constData(), "part.ent", "60"},
        {"[dtd]", dtd.constData(), "part.ent", "60"},
        // Local content reads remote files, as libxml2's reads do: not
        // refused, the read itself fails here, where no server answers.
        {"%local-to-remote", dtd.constData(), "http://b.example/part.ent",
         "java.io.FileNotFoundException: http://b.example/part.ent ("},
        {"%remote", "http://a.example/doc.dtd", "http://b.example/part.ent",
         "java.io.FileNotFoundException: \"http://b.example/part.ent\" may not be read from "
         "\"http://a.example/doc.dtd\"."},
        {"general", "http://a.example/doc.xml", "file:///etc/hostname",
         "java.io.FileNotFoundException: \"file:///etc/hostname\" may not be read from \""},
        {"[dtd]", "http://a.example/doc.xml", "file:///etc/hostname",
         "java.io.FileNotFoundException: \"file:///etc/hostname\" may not be read from \""},
        // Every remote base alike, an archive on a server too.
        {"general", "sftp://u@127.0.0.1:2222/home/u/doc.xml", "file:///etc/hostname",
         "java.io.FileNotFoundException: \"file:///etc/hostname\" may not be read from \""},
        {"general", "ftps://u@127.0.0.1:2121/doc.xml", "file:///etc/hostname",
         "java.io.FileNotFoundException: \"file:///etc/hostname\" may not be read from \""},
        {"general", "https://127.0.0.1:8443/dav/doc.xml", "file:/etc/hostname",
         "java.io.FileNotFoundException: \"file:///etc/hostname\" may not be read from \""},
        {"general", "zip:sftp://u@127.0.0.1:2222/b.zip!/doc.xml", "file:///etc/hostname",
         "java.io.FileNotFoundException: \"file:///etc/hostname\" may not be read from \""},
        // An archive in a local folder is local content.
        {"general", localZip.constData(), part.constData(), "60"},
        {"%bad-base", "::", "http://a.example/part.ent", "java.net.MalformedURLException: The URL is not valid ("},
    };
    for (const Row &row : rows) {
        // The null is the public ID, which none of these cases uses. The base comes before the
        // system ID.
        jobject answer = TarnwickResolver_resolveEntity(Env, nullptr, Str(row.Name), nullptr, Str(row.Base),
                                                        Str(row.System));
        ASSERT_NE(answer, nullptr) << row.Name;
        // Here the answer is itself the input source, one step shorter than for resolve.
        jobject stream = CallObject(answer, "getByteStream", "()Ljava/io/InputStream;");
        EXPECT_TRUE(FirstRead(stream).startsWith(QString::fromLatin1(row.Read)))
            << row.Name << " " << row.System << ": " << FirstRead(stream).toStdString();
        Env->DeleteLocalRef(stream);
        Env->DeleteLocalRef(answer);
    }
}

TEST_F(JavaBridge, ResourceWithBlankSystemIDIsFoundByNamespace) {
    const QString ns = QStringLiteral("http://www.w3.org/XML/1998/namespace");
    const QByteArray base = JavaFixtureURL(QStringLiteral("xsd/order.xsd")).toUtf8();
    // A system ID of two spaces counts as none, so the namespace decides. Resolved against the
    // base, it could otherwise lead to a wrong place.
    jobject answer = TarnwickResolver_resolveResource(Env, nullptr, Str(ns.toUtf8().constData()), Str("  "),
                                                      Str(base.constData()));
    ASSERT_NE(answer, nullptr);
    jobject id = CallObject(answer, "getSystemId", "()Ljava/lang/String;");
    // The expected URL comes from the program's own resolver, so the test does not depend on where
    // the schema is kept.
    EXPECT_EQ(Text(id), Resolver()->ResolveNamespaceURLToURL(ns, QString()));
    Env->DeleteLocalRef(id);
    Env->DeleteLocalRef(answer);
}

TEST_F(JavaBridge, SchemaListsAreReadByIndexWhileTheirObjectLives) {
    const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
    schemas->setSchemaURLByNamespaceURI(QStringLiteral("urn:a"), QStringLiteral("file:///s/a.xsd"));
    // The second schema is for no namespace, an entry that must be counted and listed like the
    // other.
    schemas->setSchemaURLByNamespaceURI(QString(), QStringLiteral("file:///s/none.xsd"));
    Ref<IyJavaObject> list = TarnwickXMLSchemasFactory()->CreateJavaTarnwickXMLSchemas(schemas);
    // A second reference keeps the Java object alive after list is dropped, which the end of the
    // test needs.
    jobject object = list->NewLocalRef();
    jclass cls = Env->GetObjectClass(object);
    const jmethodID count = Env->GetMethodID(cls, "getCount", "()I");
    const jmethodID ns = Env->GetMethodID(cls, "getNamespace", "(I)Ljava/lang/String;");
    const jmethodID url = Env->GetMethodID(cls, "getURL", "(I)Ljava/lang/String;");
    EXPECT_EQ(Env->CallIntMethod(object, count), 2);
    for (jint i = 0; i < 2; ++i) {
        jobject n = Env->CallObjectMethod(object, ns, i);
        // The missing namespace must arrive as an empty string and not as null.
        ASSERT_NE(n, nullptr);
        // Compared with the program's list at the same index, so the test assumes no order but
        // requires both sides to share one.
        EXPECT_EQ(Text(n), schemas->getNamespaceURIs(i));
        EXPECT_EQ(Text(Env->CallObjectMethod(object, url, i)), schemas->getSchemaURLs(i));
    }
    // With two entries the valid indexes are 0 and 1, so 2 is the first one outside.
    Env->CallObjectMethod(object, ns, 2);
    EXPECT_TRUE(TakePendingJavaException(Env).contains(QStringLiteral("IndexOutOfBoundsException")));
    list = nullptr; // the program's call is over: the handle is closed
    // The Java object still exists but its handle no longer leads anywhere, so the call must raise
    // an exception instead of reaching a list the program may have freed.
    Env->CallIntMethod(object, count);
    EXPECT_TRUE(TakePendingJavaException(Env).contains(QStringLiteral("java.io.IOException")));
    Env->DeleteLocalRef(cls);
    Env->DeleteLocalRef(object);
}

TEST_F(JavaBridge, NamespaceContextAndParameters) {
    const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    mappings->setNamespaceURIByPrefix(QStringLiteral("p"), QStringLiteral("urn:p"));
    // The empty prefix holds the default namespace.
    mappings->setNamespaceURIByPrefix(QString(), QStringLiteral("urn:default"));
    const Ref<IyJavaObject> context = TarnwickNamespaceContextFactory()->CreateJavaTarnwickNamespaceContext(mappings);
    jclass cls = Env->GetObjectClass(context->getID());
    const jmethodID lookup = Env->GetMethodID(cls, "getNamespaceURI", "(Ljava/lang/String;)Ljava/lang/String;");
    // An unknown prefix gives an empty string, as Java's NamespaceContext uses for no namespace. A
    // null prefix finds the default namespace here.
    const std::pair<const char *, const char *> rows[] = {{"p", "urn:p"}, {"q", ""}, {nullptr, "urn:default"}};
    for (const auto &[prefix, uri] : rows) {
        jobject answer = Env->CallObjectMethod(context->getID(), lookup, Str(prefix));
        ASSERT_NE(answer, nullptr) << (prefix ? prefix : "null");
        EXPECT_EQ(Text(answer), QString::fromLatin1(uri));
    }
    // Only the lookup from prefix to URI is supported. The reverse raises an exception, so a
    // caller cannot mistake a missing answer for an unbound namespace.
    Env->CallObjectMethod(context->getID(),
                          Env->GetMethodID(cls, "getPrefix", "(Ljava/lang/String;)Ljava/lang/String;"), Str("urn:p"));
    EXPECT_TRUE(TakePendingJavaException(Env).contains(QStringLiteral("UnsupportedOperationException")));
    Env->DeleteLocalRef(cls);

    const Ref<IyXSLTParameters> parameters = New<CyXSLTParameters>();
    // The value holds a carriage return and a line feed, and both must reach Java without being
    // normalized to one line end.
    parameters->AddNotForcedFromScenario(QStringLiteral("p"), QStringLiteral("a\r\nb"));
    const Ref<IyJavaObject> javaParameters = TarnwickXSLTParametersFactory()->CreateJavaTarnwickXSLTParameters(
        parameters);
    jclass pcls = Env->GetObjectClass(javaParameters->getID());
    jobject value = Env->CallObjectMethod(javaParameters->getID(),
                                          Env->GetMethodID(pcls, "getValue", "(I)Ljava/lang/String;"), 0);
    // The characters are read as raw UTF-16 together with their length, since JNI does not promise
    // a terminating zero.
    const jchar *chars = Env->GetStringChars(static_cast<jstring>(value), nullptr);
    EXPECT_EQ(QString(reinterpret_cast<const QChar *>(chars), Env->GetStringLength(static_cast<jstring>(value))),
              QStringLiteral("a\r\nb"));
    // The pointer from GetStringChars has to be given back with the same string, and only after
    // the comparison has used it.
    Env->ReleaseStringChars(static_cast<jstring>(value), chars);
    Env->DeleteLocalRef(pcls);
}
