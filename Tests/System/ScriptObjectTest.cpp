// Late binding by name and member number: the automation base (exact names,
// bases included, no QObject members), the script objects' base (own members,
// any case, Get_/Set_ properties), argument checks, failures as exception
// records, enumeration, and class registration.

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "System/ComRedirector_y.h"
#include "System/Dispatch_y.h"
#include "System/JavaScript_y.h"
#include "System/ScriptObject_y.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
namespace ScriptObjectTests {

// Exercises late binding on two script object bases through small classes whose members are
// published by Qt's meta-object system. A test usually turns a name into a number, passes that
// number to Invoke with a variant list, then compares the status code, the result and the
// exception record. The numbers are positions in the object's own name list, so they are looked up
// afresh rather than written down. Further tests walk a collection through its enumerator and
// create objects from a class registration, which is process state and is removed again at the
// end.
class TestScriptBase : public TyScriptObject {
    Q_OBJECT
public:
    Q_INVOKABLE QString FromBase() { return QStringLiteral("base"); }
};

// Its members cover the shapes the call table needs: a writable property, a property without
// WRITE, mixed parameter types, a void method and one that throws. The accessors are invokable
// themselves, in addition to serving the properties.
class TestScriptApp : public TestScriptBase {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ getVisible WRITE setVisible)
    Q_PROPERTY(int Count READ getCount)
public:
    Q_INVOKABLE void Validate(const QString &Path) { Validated = Path; }
    // The three parameter types differ so that a conversion or an ordering mistake shows in the
    // text: "a", 2 and 0.5 give "a2/0.5".
    Q_INVOKABLE QString Join(const QString &A, int B, double C) {
        return A + QString::number(B) + QLatin1Char('/') + QString::number(C);
    }
    Q_INVOKABLE void Fail() { throw QuintleException(QStringLiteral("it failed")); }
    Q_INVOKABLE bool getVisible() { return _Visible; }
    Q_INVOKABLE void setVisible(bool Visible) { _Visible = Visible; }
    Q_INVOKABLE int getCount() { return 3; }
    // Public so that a test can read what Validate received without going through Invoke.
    QString Validated;

private:
    bool _Visible = false;
};

// A collection of three numbered objects.
class TestScriptCollection : public TyScriptObject {
    Q_OBJECT
public:
    Ref<IyScriptObjectIterator> CreateIterator() override;
};

// Positions 0, 1 and 2 deliver an element and position 3 ends the walk. getCurrent makes a new
// object at each call, so two calls at one position return different objects.
class TestScriptIterator : public CyObject, public virtual IyScriptObjectIterator {
public:
    void Next() override { ++_Index; }
    Ref<IyDispatch> getCurrent() override { return New<TestScriptApp>(); }
    bool getIsDone() override { return _Index >= 3; }

private:
    int _Index = 0;
};

// Defined down here because New needs the complete iterator class, which is declared after the
// collection.
Ref<IyScriptObjectIterator> TestScriptCollection::CreateIterator() { return New<TestScriptIterator>(); }

// Drops the status code: a name that is not found comes back as DISPID_UNKNOWN, whether the call
// left the list empty or stored that value in it.
TyDispID DispIDOf(const Ref<IyDispatch> &Object, const QString &Name) {
    std::vector<TyDispID> ids;
    Object->GetIDsOfNames({Name}, ids);
    return ids.empty() ? DISPID_UNKNOWN : ids[0];
}

TEST(ScriptObjectTest, NamesAreExactAndPositionsMapBackToTheMember) {
    const Ref<TestScriptApp> app = New<TestScriptApp>();
    std::vector<TyDispID> ids;
    // Succeeds although the second name is unknown. The size check that follows must stop the test
    // on failure, since both entries are indexed afterwards.
    EXPECT_EQ(app->GetIDsOfNames({QStringLiteral("Validate"), QStringLiteral("Whatever")}, ids), DISP_S_OK);
    ASSERT_EQ(ids.size(), 2u);
    // Only the first name is looked up.
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    EXPECT_EQ(app->getMemberNames().value(ids[0]), QStringLiteral("Validate"));
    EXPECT_EQ(app->Invoke(ids[0], {QStringLiteral("/tmp/a.xml")}, nullptr, nullptr), DISP_S_OK);
    EXPECT_EQ(app->Validated, QStringLiteral("/tmp/a.xml"));

    // The list still holds the numbers of the earlier call, so the check after this one also
    // proves that the old entry is overwritten.
    EXPECT_EQ(app->GetIDsOfNames({QStringLiteral("VALIDATE")}, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_UNKNOWN);
    // The same class numbers its members alike in every object.
    EXPECT_EQ(DispIDOf(New<TestScriptApp>(), QStringLiteral("Join")), DispIDOf(app, QStringLiteral("Join")));
    // Members of the bases are published; QObject's never are (a caller
    // could otherwise delete the object or rename it).
    EXPECT_GE(DispIDOf(app, QStringLiteral("FromBase")), 0);
    for (const char *hidden : {"deleteLater", "destroyed", "objectName", "objectNameChanged"})
        EXPECT_EQ(DispIDOf(app, QString::fromLatin1(hidden)), DISPID_UNKNOWN) << hidden;
    // The expected order is QString's own, by code unit, so capitals come first: "Visible" stands
    // before "getCount". Sorting without regard to case would change the numbers.
    const QStringList names = app->getMemberNames();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
}

TEST(ScriptObjectTest, InvokeChecksArgumentsAndReportsFailures) {
    const Ref<TestScriptApp> app = New<TestScriptApp>();
    // The rows share one object and run in order: Visible must be read as false before the row
    // that sets it. Numbers convert only without loss: a qlonglong 7 fits an int and the integer 1
    // serves as a double, while 2.5 has a fraction and 1 shifted left by 40 exceeds 32 bits. The
    // text "2" is not taken for a number.
    struct {
        const char *Name;
        QVariantList Args;
        int32_t Answer;
        QVariant Result;
        // A fragment that the message must contain, not the whole message; it is compared only in
        // rows that expect an exception.
        const char *Description;
    } rows[] = {
        {"Join", {QStringLiteral("a"), 2, 0.5}, DISP_S_OK, QStringLiteral("a2/0.5"), ""},
        {"Join", {QStringLiteral("a"), qlonglong(7), 1}, DISP_S_OK, QStringLiteral("a7/1"), ""},
        {"Join", {QStringLiteral("a"), 2}, DISP_E_EXCEPTION, QVariant(), "takes 3 argument(s), but 2"},
        {"Join", {QStringLiteral("a"), QStringLiteral("2"), 1.0}, DISP_E_EXCEPTION, QVariant(), "Argument 2"},
        {"Join", {QStringLiteral("a"), 2.5, 1.0}, DISP_E_EXCEPTION, QVariant(), "Argument 2"},
        {"Join", {QStringLiteral("a"), qlonglong(1) << 40, 1.0}, DISP_E_EXCEPTION, QVariant(), "Argument 2"},
        {"Validate", {5}, DISP_E_EXCEPTION, QVariant(), "Argument 1"},
        {"Visible", {}, DISP_S_OK, false, ""},
        {"Visible", {true}, DISP_S_OK, QVariant(), ""},
        {"Visible", {QStringLiteral("yes")}, DISP_E_EXCEPTION, QVariant(), "Argument 1"},
        {"Count", {}, DISP_S_OK, 3, ""},
        {"Count", {4}, DISP_E_EXCEPTION, QVariant(), "read-only"},
        {"Fail", {}, DISP_E_EXCEPTION, QVariant(), "it failed"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        // Starts with a value no row expects, so each row proves that Invoke overwrites the
        // result: with an invalid variant after a setter or a failure.
        QVariant result = QStringLiteral("stale");
        TyExcepInfo info;
        EXPECT_EQ(app->Invoke(DispIDOf(app, QString::fromLatin1(row.Name)), row.Args, &result, &info), row.Answer);
        EXPECT_EQ(result, row.Result);
        if (row.Answer == DISP_E_EXCEPTION) {
            EXPECT_EQ(info.Source, QStringLiteral("Tarnwick XML Editor"));
            EXPECT_EQ(info.SCode, DISP_E_FAIL);
            EXPECT_TRUE(info.Description.contains(QString::fromLatin1(row.Description)))
                << info.Description.toStdString();
        }
    }
    // The true written by the table is still there, so the refused "yes" did not alter the
    // property.
    EXPECT_TRUE(app->getVisible());
    // Numbers the table never gave are refused without reading outside it.
    for (TyDispID id : {-2, -1, int(app->getMemberNames().size()), 1 << 30})
        EXPECT_EQ(app->Invoke(id, {}, nullptr, nullptr), DISP_E_MEMBERNOTFOUND) << id;
    uint32_t count = 9;
    Ref<IyObject> typeInfo;
    EXPECT_EQ(app->GetTypeInfoCount(count), DISP_E_NOTIMPL);
    EXPECT_EQ(app->GetTypeInfo(0, typeInfo), DISP_E_NOTIMPL);
}

TEST(ScriptObjectTest, EnumerationDeliversOneElementAtATime) {
    QVariant result;
    // An object whose class supplies no iterator answers as if the member did not exist.
    EXPECT_EQ(New<TestScriptApp>()->Invoke(DISPID_NEWENUM, {}, &result, nullptr), DISP_E_MEMBERNOTFOUND);
    ASSERT_EQ(New<TestScriptCollection>()->Invoke(DISPID_NEWENUM, {}, &result, nullptr), DISP_S_OK);
    const Ref<IyEnumVariant> enumerator = result.value<Ref<IyEnumVariant>>();
    ASSERT_TRUE(enumerator);
    QVariantList items;
    uint32_t fetched = 0;
    for (int i = 0; i < 3; ++i) {
        // Ten elements are requested, yet one arrives and the status is still DISP_S_OK. The list
        // is replaced rather than extended, which is why its size stays 1 in each round.
        EXPECT_EQ(enumerator->Next(10, items, &fetched), DISP_S_OK);
        EXPECT_EQ(fetched, 1u);
        ASSERT_EQ(items.size(), 1);
        EXPECT_TRUE(items[0].value<Ref<IyDispatch>>());
    }
    // Running past the end is reported by DISP_S_FALSE, with the count set to zero and the
    // previous element removed from the list.
    EXPECT_EQ(enumerator->Next(10, items, &fetched), DISP_S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_TRUE(items.isEmpty());
    Ref<IyEnumVariant> clone;
    EXPECT_EQ(enumerator->Skip(1), DISP_E_NOTIMPL);
    EXPECT_EQ(enumerator->Reset(), DISP_E_NOTIMPL);
    EXPECT_EQ(enumerator->Clone(clone), DISP_E_NOTIMPL);
    EXPECT_FALSE(clone);
}

// The script objects' base: own members, any case, Get_/Set_ properties.
class TestDispatchText : public CyJavaScriptOutput {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Get_Text WRITE Set_Text)
public:
    Q_INVOKABLE QString Get_Text() { return _Text; }
    Q_INVOKABLE void Set_Text(const QString &Text) { _Text = Text; }
    // A pair without a declared property cannot be called.
    Q_INVOKABLE QString Get_Orphan() { return QString(); }

private:
    QString _Text;
};

TEST(DispatchTest, NamesIgnoreCaseAndOnlyTheOwnClassCounts) {
    const Ref<CyJavaScriptOutput> output = New<CyJavaScriptOutput>();
    const TyDispID write = DispIDOf(output, QStringLiteral("write"));
    // Has to stop the test on failure: with an unknown name, the next two comparisons would match
    // DISPID_UNKNOWN with itself and pass.
    ASSERT_GE(write, 0);
    EXPECT_EQ(DispIDOf(output, QStringLiteral("WRITE")), write);
    EXPECT_EQ(DispIDOf(output, QStringLiteral("Write")), write);
    std::vector<TyDispID> ids;
    // Unlike the automation base, one unknown name fails the whole call here, but the number of
    // the name that was found is still delivered.
    EXPECT_EQ(output->GetIDsOfNames({QStringLiteral("write"), QStringLiteral("nothing")}, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids, (std::vector<TyDispID>{write, DISPID_UNKNOWN}));
    EXPECT_EQ(output->Invoke(write, {QStringLiteral("hi")}, nullptr, nullptr), DISP_S_OK);
    EXPECT_EQ(output->getText(), QStringLiteral("hi"));

    const Ref<TestDispatchText> text = New<TestDispatchText>();
    // The prefixes are cut off and the rest is in lower case, so Get_Text and Set_Text share the
    // single entry "text".
    EXPECT_EQ(text->getMemberNames(), (QStringList{QStringLiteral("orphan"), QStringLiteral("text")}));
    const TyDispID property = DispIDOf(text, QStringLiteral("TEXT"));
    QVariant result;
    // The argument count selects the accessor: one argument writes and leaves the result invalid,
    // none reads.
    EXPECT_EQ(text->Invoke(property, {QStringLiteral("set")}, &result, nullptr), DISP_S_OK);
    EXPECT_FALSE(result.isValid());
    EXPECT_EQ(text->Invoke(property, {}, &result, nullptr), DISP_S_OK);
    EXPECT_EQ(result.toString(), QStringLiteral("set"));
    // write belongs to the base class.
    EXPECT_EQ(DispIDOf(text, QStringLiteral("write")), DISPID_UNKNOWN);

    // The hook supplies the Source of the exception record. It stays set beyond this test unless
    // cleared, so it is reset directly after the one call that needs it.
    SetProductNameHook([] { return QStringLiteral("Tarnwick"); });
    TyExcepInfo info;
    EXPECT_EQ(text->Invoke(DispIDOf(text, QStringLiteral("orphan")), {}, &result, &info), DISP_E_EXCEPTION);
    SetProductNameHook(nullptr);
    EXPECT_EQ(info.Source, QStringLiteral("Tarnwick"));
    EXPECT_FALSE(info.Description.isEmpty());
    EXPECT_EQ(text->Invoke(DISPID_NEWENUM, {}, &result, nullptr), DISP_E_MEMBERNOTFOUND);
    // The object has two names, at positions 0 and 1, so 7 lies outside its table.
    EXPECT_EQ(text->Invoke(7, {}, &result, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST(ScriptObjectTest, RegisteredClassesAreCreatableByClassIDAndProgID) {
    const QUuid classID(QStringLiteral("{A8C09DA3-C454-4902-B38E-A50AD9C47532}"));
    // Only "Application" is given; the class is found under "test_System.Application", with the
    // program's name in front.
    RegisterComClass([]() -> Ref<IyDispatch> { return New<TestScriptApp>(); }, classID, QStringLiteral("Application"));
    TyComClass found;
    // The lookup ignores case, while the record returned keeps the registered spelling. A class ID
    // in braces is accepted in place of the name.
    ASSERT_TRUE(FindComClass(QStringLiteral("TEST_SYSTEM.application"), found));
    EXPECT_EQ(found.ProgID, QStringLiteral("test_System.Application"));
    EXPECT_TRUE(FindComClass(QStringLiteral("{a8c09da3-c454-4902-b38e-a50ad9c47532}"), found));
    EXPECT_FALSE(FindComClass(QStringLiteral("test_System.Nothing"), found));
    // A new object for each request.
    Ref<IyDispatch> first, second;
    EXPECT_EQ(CreateInstanceAs<IyDispatch>(classID, first), COM_S_OK);
    EXPECT_EQ(CreateInstanceAs<IyDispatch>(classID, second), COM_S_OK);
    EXPECT_TRUE(first && second && first != second);
    // The bus's entry starts this program with "-Embedding".
    QFile entry(AutomationActivationFile());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Name=org.tarnwick.Tarnwick\n")));
    // The quotation mark closes the program's path before the switch, so a path with spaces
    // remains one argument.
    EXPECT_TRUE(text.contains(QStringLiteral("/test_System\" -Embedding\n"))) << text.toStdString();
    // Removes the registration for the tests that follow; afterwards both the name lookup and
    // creation by class ID must fail.
    UnregisterComClasses();
    EXPECT_FALSE(FindComClass(QStringLiteral("test_System.Application"), found));
    EXPECT_EQ(CreateInstanceAs<IyDispatch>(classID, first), COM_REGDB_E_CLASSNOTREG);
}

} // namespace ScriptObjectTests

#include "ScriptObjectTest.moc"
