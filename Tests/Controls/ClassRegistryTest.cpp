// Classes made by name, as a form described as text names them.
#include "ClassRegistrySupport.h"
#include "Collections/Exception_y.h"
#include "Controls/ClassRegistry_y.h"
#include "Controls/PageControl_y.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QWidget>

#include <memory>

namespace ClassRegistryTests {

using testsupport::CheckRegisteredClass;

class TRegistryTestObject : public QObject {
public:
    using QObject::QObject;
};

class TRegistryTestWidget : public QWidget {
public:
    using QWidget::QWidget;
};

QString Message(const std::function<void()> &Call) {
    try {
        Call();
    } catch (const std::exception &e) {
        return GetExceptionMessage(e);
    }
    return QStringLiteral("<no exception>");
}

TEST(ClassRegistry, MakesOwnedObjectsAndRefusesWhatCannotBe) {
    RegisterClass<TRegistryTestObject>(QStringLiteral("TRegistryTestObject"));
    RegisterClass<TRegistryTestWidget>(QStringLiteral("TRegistryTestWidget"));
    // The same class again is harmless; another class under its name is not.
    RegisterClass<TRegistryTestWidget>(QStringLiteral("TRegistryTestWidget"));
    EXPECT_EQ(Message([] { RegisterClass<TRegistryTestObject>(QStringLiteral("TRegistryTestWidget")); }),
              QStringLiteral("A class named \"TRegistryTestWidget\" already exists."));
    EXPECT_EQ(CheckRegisteredClass(QStringLiteral("TRegistryTestObject")), "");
    EXPECT_EQ(CheckRegisteredClass(QStringLiteral("TRegistryTestWidget")), "");

    EXPECT_FALSE(IsClassRegistered(QStringLiteral("TNoSuchClass")));
    EXPECT_EQ(Message([] { CreateRegisteredClass(QStringLiteral("TNoSuchClass"), nullptr); }),
              QStringLiteral("Class \"TNoSuchClass\" not found."));
    // A widget is never left without the parent its owner would have been.
    QObject plainOwner;
    EXPECT_EQ(Message([&] { CreateRegisteredClass(QStringLiteral("TRegistryTestWidget"), &plainOwner); }),
              QStringLiteral("A control of the class \"TRegistryTestWidget\" can only be owned by a control."));
    std::unique_ptr<QObject> alone(CreateRegisteredClass(QStringLiteral("TRegistryTestWidget"), nullptr));
    EXPECT_TRUE(alone);
}

TEST(ClassRegistry, EveryControlIsMadeAsItsName) {
    RegisterControlClasses();
    RegisterControlClasses(); // as a second start of the module list would
    for (const QString &name : RegisteredClassNames())
        if (!name.startsWith(QLatin1String("TRegistryTest"))) {
            EXPECT_EQ(CheckRegisteredClass(name), "");
        }
    // A page made for a page control is one of its pages.
    TPageControlW pages;
    auto *page = qobject_cast<TPageW *>(CreateRegisteredClass(QStringLiteral("TPageW"), &pages));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->getPageControl(), &pages);
}

} // namespace ClassRegistryTests
