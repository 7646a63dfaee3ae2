#include "Collections/Exception_y.h"

#include <gtest/gtest.h>

namespace {

// Hands itself out as an interface while under construction.
class CySelfReferencing : public CyObject {
public:
    CySelfReferencing(int32_t &AddRefResult, int32_t &ReleaseResult, bool &Destroyed) : _Destroyed(Destroyed) {
        AddRefResult = _AddRef();
        { Ref<IyObject> self(this); }
        ReleaseResult = _Release();
    }
    ~CySelfReferencing() override {
        _InDestructor = _AddRef();
        Ref<IyObject> again(this); // must not destroy twice
        _Destroyed = true;
    }
    int32_t _InDestructor = 0;

private:
    bool &_Destroyed;
};

} // namespace

TEST(ObjectModel, CountingIsOffDuringConstructionAndDestruction) {
    int32_t add = 0, rel = 0;
    bool destroyed = false;
    {
        Ref<CySelfReferencing> o = New<CySelfReferencing>(add, rel, destroyed);
        EXPECT_EQ(add, -1);
        EXPECT_EQ(rel, -1);
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(o->getRefCount(), 1);
        Ref<IyObject> second = o;
        EXPECT_EQ(o->getRefCount(), 2);
    }
    EXPECT_TRUE(destroyed);
}

TEST(ObjectModel, IdentityAcrossInterfaces) {
    Ref<IyInteger> i = CyInteger::Create(5);
    Ref<IyObject> asObject = i;
    auto plain = New<CyObject>();
    EXPECT_EQ(plain->CompareToObject(plain.as<IyObject>()), 0);
    EXPECT_EQ(plain->CompareToObject(nullptr), 1);
    EXPECT_TRUE(i.as<IyObject>() == asObject);
    EXPECT_TRUE(asObject.supports<IyInteger>());
    EXPECT_FALSE(asObject.supports<IyChar>());
}

TEST(ObjectModel, BoxedComparisons) {
    EXPECT_LT(CyInteger::Create(5)->CompareToObject(CyInteger::Create(7)), 0);
    EXPECT_LT(CyInteger::Create(INT32_MIN)->CompareToObject(CyInteger::Create(INT32_MAX)), 0);
    Ref<IyNativeUInt> big = CyNativeUInt::Create(18446744073709551615ull);
    EXPECT_EQ(big->CompareToObject(CyNativeUInt::Create(1)), 1);
    EXPECT_EQ(big->getToStr(), u"18446744073709551615");
    EXPECT_EQ(big->getToInteger(), -1);
    EXPECT_EQ(CyChar::Create(u'a')->CompareToObject(CyChar::Create(u'b')), -1);
}

TEST(ObjectModelDeathTest, PlainObjectConversionIsFatal) {
    EXPECT_EXIT(New<CyObject>()->getToStr(), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    EXPECT_EXIT(CyInteger::Create(1)->getToBoolean(), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

TEST(Exceptions, FirstMessageChain) {
    QuintleException a(7, QStringLiteral("M1"));
    QuintleException b(QStringLiteral("M2"), a);
    EXPECT_EQ(b.getFirstMessageW(), u"M1");
    EXPECT_EQ(b.getMessageWithFirstMessageW(), u"M2\r\nM1");
    QuintleException c(QStringLiteral("M3"), b);
    EXPECT_EQ(c.getMessageWithFirstMessageW(), u"M3\r\nM1");
    EXPECT_EQ(c.getFirstCode(), 7);

    std::runtime_error plain("X");
    QuintleException d(QStringLiteral("outer"), plain);
    EXPECT_EQ(d.getFirstCode(), 0);
    EXPECT_EQ(d.getFirstMessageW(), u"X");
    EXPECT_EQ(GetExceptionFirstMessage(a, QStringLiteral("dflt")), u"dflt");
}

TEST(Exceptions, SystemMessages) {
    QuintleException denied(13); // EACCES
    EXPECT_EQ(denied.getMessageW(), u"Permission denied.");
    EXPECT_EQ(denied.getFirstCode(), 13);
    QuintleException unknown(987654);
    EXPECT_TRUE(unknown.getMessageW().isEmpty());
    EXPECT_EQ(unknown.getFirstCode(), 987654);
    EXPECT_EQ(CheckHResult(0), 0);
    EXPECT_EQ(CheckHResult(1), 1);
    try {
        CheckHResult(int32_t(0x80004002u));
        FAIL();
    } catch (const QuintleException &e) {
        EXPECT_EQ(uint32_t(e.getFirstCode()), 0x80004002u);
    }
    errno = ENOENT;
    EXPECT_THROW(CheckFileHandle(-1), QuintleFileNotFoundException);
    errno = EBUSY;
    try {
        CheckFileHandle(-1);
    } catch (const QuintleFileNotFoundException &) {
        FAIL();
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getFirstCode(), EBUSY);
    }
}
