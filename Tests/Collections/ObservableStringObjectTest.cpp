/*
 * Checks the change rules of a single string value and of a named set of string values, using
 * small in-memory classes that supply the storage. The two differ: the atom here reports each
 * write, while the set writes and reports by name only when the text differs. Further cases cover
 * names that do not exist, which end the process, and the nil variants, which raise an exception
 * instead.
 */
#include "Collections/StringAtom_y.h"
#include "Collections/StringObject_y.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Plain in-memory atom and object: the concrete ones live over settings data.
class CyMemoryStringAtom : public CyCustomStringAtom {
public:
    QString getValue() override { return _Value; }
    void setValue(const QString &Value) override {
        _Value = Value;
        // Comes after the store, so a handler that reads the atom sees the new text. Old and new
        // are not compared.
        DoChange();
    }

private:
    QString _Value;
};

class CyMemoryStringObject : public CyCustomStringObject {
public:
    // Names and values belong together by position, so both lists must have the same length.
    CyMemoryStringObject(std::vector<QString> Names, std::vector<QString> Values)
        : _Names(std::move(Names)), _Values(std::move(Values)) {}
    // Names match exactly, including case. On a miss Where is left as it was.
    bool Find(const QString &Name, int32_t &Where) override {
        for (size_t i = 0; i < _Names.size(); ++i) {
            if (_Names[i] == Name) {
                Where = int32_t(i);
                return true;
            }
        }
        return false;
    }
    int32_t getCount() override { return int32_t(_Names.size()); }
    QString getNames(int32_t Index) override { return _Names[size_t(Index)]; }
    QString getValues(int32_t Index) override { return _Values[size_t(Index)]; }
    // Writes by position and does not report. Counting the writes lets a test tell a skipped write
    // from one that merely changed nothing.
    void setValues(int32_t Index, const QString &Value) override {
        _Values[size_t(Index)] = Value;
        ++Writes;
    }
    int Writes = 0;

private:
    std::vector<QString> _Names, _Values;
};

} // namespace

TEST(ObservableStringObject, SetPropertiesWritesAndReportsOnlyAChange) {
    // The concrete type is kept here because Writes is not part of the interface.
    auto o = New<CyMemoryStringObject>(std::vector<QString>{"Mode", "Size"}, std::vector<QString>{"Text", "10"});
    int calls = 0;
    o->setOnChange([&] { ++calls; });
    // The value is "Text" already, so neither a write nor a report may follow.
    o->setProperties(QStringLiteral("Mode"), QStringLiteral("Text"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(o->Writes, 0);
    o->setProperties(QStringLiteral("Mode"), QStringLiteral("Tree"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(o->Writes, 1);
    EXPECT_EQ(o->getProperties(QStringLiteral("Mode")), "Tree");
    o->setProperties(QStringLiteral("Mode"), QStringLiteral("tree")); // exact comparison
    EXPECT_EQ(calls, 2);
    o->setValues(1, QStringLiteral("12")); // by position: no report
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(o->getProperties(QStringLiteral("Size")), "12");
}

TEST(ObservableStringObjectDeathTest, UnknownNamesFailTheirAssertions) {
    auto o = New<CyMemoryStringObject>(std::vector<QString>{"Mode"}, std::vector<QString>{"Text"});
    // The name differs in case only, which is enough to miss. The statement runs in a child
    // process, so its exit does not end the test run. The text is a regular expression, hence the
    // escaped parentheses.
    EXPECT_EXIT(o->setProperties(QStringLiteral("mode"), QStringLiteral("Tree")),
                testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion Failed\nAssertion failure \\(Source/Collections/StringObject_y, line 154\\)");
    EXPECT_EXIT(o->getProperties(QStringLiteral("Missing")), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion failure \\(Source/Collections/StringObject_y, line 139\\)");
    // The child processes worked on their own copy, so the value here is unchanged.
    EXPECT_EQ(o->getProperties(QStringLiteral("Mode")), "Text");
}

TEST(ObservableStringObject, NilObjectRaisesBeforeAnyAssertion) {
    Ref<IyStringObject> nil = New<CyNilStringObject>();
    EXPECT_EQ(nil->getCount(), 0);
    int calls = 0;
    nil->setOnChange([&] { ++calls; });
    nil->DoChange();
    EXPECT_EQ(calls, 1);
    // By name, these calls end the process on a real object with an unknown name. The nil object
    // raises first, which a caller can catch.
    const std::function<void()> raising[] = {
        [&] { nil->getProperties(QStringLiteral("Mode")); },
        [&] { nil->setProperties(QStringLiteral("Mode"), QStringLiteral("x")); },
        [&] {
            int32_t w = 0;
            nil->Find(QStringLiteral("Mode"), w);
        },
        [&] { nil->getNames(0); },
        [&] { nil->getValues(0); },
        [&] { nil->setValues(0, QStringLiteral("x")); },
    };
    for (const auto &run : raising)
        EXPECT_THROW(run(), CyNilObjectException);
    // None of the refused calls reported; the one count is from DoChange.
    EXPECT_EQ(calls, 1);
}

TEST(ObservableStringAtom, SetValueReportsEveryCall) {
    Ref<IyStringAtom> a = New<CyMemoryStringAtom>();
    int calls = 0;
    a->setOnChange([&] { ++calls; });
    a->setValue(QStringLiteral("x"));
    // The same text again still counts, unlike setProperties on the named set.
    a->setValue(QStringLiteral("x"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(a->getValue(), "x");
    a->setOnChange(nullptr);
    a->setValue(QStringLiteral("y"));
    EXPECT_EQ(calls, 2);
}

TEST(ObservableStringAtom, NilAtomRaisesButNotifies) {
    Ref<IyStringAtom> nil = New<CyNilStringAtom>();
    EXPECT_THROW(nil->getValue(), CyNilObjectException);
    EXPECT_THROW(nil->setValue(QStringLiteral("x")), CyNilObjectException);
    int calls = 0;
    nil->setOnChange([&] { ++calls; });
    // A nil atom keeps its handler and calls it, although it has no value to read or write.
    EXPECT_TRUE(bool(nil->getOnChange()));
    nil->DoChange();
    EXPECT_EQ(calls, 1);
}
