// The program's class registry and the URL protocol's class object.
#include "System/ComRedirector_y.h"
#include "System/InternetProtocolFactory_y.h"

#include <gtest/gtest.h>

namespace {

// The virtual base lets a class that reaches IyObject through several interfaces share one base
// object.
class IyGreeter : public virtual IyObject {
public:
    virtual QString Greet() = 0;
};

class CyGreeter : public CyObject, public virtual IyGreeter {
public:
    QString Greet() override { return QStringLiteral("hello"); }
};

const QUuid GreeterID(QStringLiteral("{6B1C50E2-1F0A-4C57-9C1B-0A2B3C4D5E6F}"));

} // namespace

// Follows one class ID through its life: unknown, registered, revoked. The registry is shared by
// the whole process, so both IDs have to be revoked at the end.
TEST(ComRedirector, CreatesByClassIDOnly) {
    const Ref<IyComRedirector> registry = ComRedirector();
    EXPECT_TRUE(registry == ComRedirector());

    Ref<IyObject> object;
    EXPECT_EQ(registry->CreateInstance(GreeterID, object), COM_REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(object);

    // The class object's lambda holds a reference to this counter, one more reason to revoke it
    // before the test returns.
    int made = 0;
    registry->RegisterClassObject(GreeterID, New<CyClassFactory>(QStringLiteral("Greeter"), [&made] {
                                      ++made;
                                      return Ref<IyObject>(New<CyGreeter>());
                                  }));
    Ref<IyGreeter> greeter;
    ASSERT_EQ(CreateInstanceAs(GreeterID, greeter), COM_S_OK);
    EXPECT_EQ(greeter->Greet(), QStringLiteral("hello"));
    Ref<IyGreeter> another;
    ASSERT_EQ(CreateInstanceAs(GreeterID, another), COM_S_OK);
    EXPECT_FALSE(another == greeter); // one instance per request
    EXPECT_EQ(made, 2);

    // An object without the interface asked for.
    Ref<IyComRedirector> wrong;
    // The class is registered and its object can be made, but a greeter is no IyComRedirector. The
    // code differs from the one for an unknown class, so a caller can tell the two apart. The
    // count of made objects was checked before this call.
    EXPECT_EQ(CreateInstanceAs(GreeterID, wrong), COM_E_NOINTERFACE);

    // A class object that makes nothing.
    const QUuid empty(QStringLiteral("{00000000-0000-0000-0000-0000000000AA}"));
    // The creating function is empty. The class counts as registered all the same, so the result
    // is the general failure and not the code for an unknown class.
    registry->RegisterClassObject(empty, New<CyClassFactory>(QStringLiteral("Empty"), TyCreateObject()));
    EXPECT_EQ(registry->CreateInstance(empty, object), COM_E_FAIL);

    registry->RevokeClassObject(GreeterID);
    registry->RevokeClassObject(empty);
    EXPECT_EQ(registry->CreateInstance(GreeterID, object), COM_REGDB_E_CLASSNOTREG);
}

TEST(InternetProtocolFactory, PublishedOnceAndRequired) {
    EXPECT_EQ(CLSID_InternetProtocol, QUuid(QStringLiteral("{E080A737-ACD1-4BFB-BC7A-46E6E31CE866}")));
    // The first publication must be the one that stays. The second one's function returns an empty
    // reference, so had it replaced the first, the creation below could not succeed with a
    // greeter.
    PublishInternetProtocolClass([] { return Ref<IyObject>(New<CyGreeter>()); });
    // A second publication changes nothing.
    PublishInternetProtocolClass([] { return Ref<IyObject>(); });
    // A missing class object would end the process here, so returning at all is the check.
    RequireInternetProtocolClassObject();
    Ref<IyGreeter> protocol;
    EXPECT_EQ(CreateInstanceAs(CLSID_InternetProtocol, protocol), COM_S_OK);
}

TEST(InternetProtocolFactoryDeath, MissingClassObjectIsFatal) {
    // Nothing registers this ID. The fatal stop happens in a child process, which leaves the other
    // tests running.
    EXPECT_EXIT(RequireClassObject(QUuid(QStringLiteral("{00000000-0000-0000-0000-0000000000BB}"))),
                testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}
