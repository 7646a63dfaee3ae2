// Script evaluation: results, the output object, variables as engine values,
// errors that leave the engine working, and scripts stopped at the time limit.

#include "System/JavaScript_y.h"
#include "System/JavaScript_y_Engine.h"

#include <gtest/gtest.h>

#include <QJSEngine>

static Ref<IyFastStringAssoc> JavaScriptVariables(std::initializer_list<std::pair<QString, QString>> Pairs) {
    Ref<IyFastStringAssoc> variables = New<CyFastStringAssoc>();
    for (const auto &[name, value] : Pairs)
        variables->setValuesByID(name, value);
    return variables;
}

TEST(JavaScriptTest, ResultIsWrittenTextThenValue) {
    const QString awkward = QStringLiteral("say \"hi\";\r\nthrow 1; // ' \\ ");
    struct {
        const char *Expression;
        Ref<IyFastStringAssoc> Variables;
        QString Result;
    } rows[] = {
        {"1+2", nullptr, QStringLiteral("3")},
        {"write('a'); 'b'", nullptr, QStringLiteral("ab")},
        {"write('x')", nullptr, QStringLiteral("x")},
        {"output.WRITE('u'); output.Write('v'); output.write('w')", nullptr, QStringLiteral("uvw")},
        {"output.write('gone'); output.CLEAR(); 'kept'", nullptr, QStringLiteral("kept")},
        {"null", nullptr, QString()},
        {"$v", JavaScriptVariables({{QStringLiteral("$v"), QStringLiteral("C:\\temp")}}), QStringLiteral("C:\\temp")},
        // A value is a string value of the engine, never script text.
        {"$column_1", JavaScriptVariables({{QStringLiteral("$column_1"), awkward}}), awkward},
        {"$a + '|' + $b",
         JavaScriptVariables(
             {{QStringLiteral("$a"), QStringLiteral("1")}, {QStringLiteral("$b"), QStringLiteral("2")}}),
         QStringLiteral("1|2")},
        // Only the built-ins and the output object: nothing reaches files,
        // processes or the network.
        {"typeof XMLHttpRequest + typeof require + typeof Qt + typeof output.readFile", nullptr,
         QStringLiteral("undefinedundefinedundefinedundefined")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Expression);
        CyJavaScript script;
        EXPECT_EQ(script.Eval(QString::fromUtf8(row.Expression), row.Variables), row.Result);
    }
}

TEST(JavaScriptTest, FailuresGiveErrorTextAndTheEngineGoesOn) {
    CyJavaScript script;
    EXPECT_TRUE(script.Eval(QStringLiteral("var z = 5; 1 +* 2"), nullptr).startsWith(QLatin1String("ERROR: ")));
    EXPECT_TRUE(script.Eval(QStringLiteral("undefinedFunction()"), nullptr).startsWith(QLatin1String("ERROR: ")));
    EXPECT_EQ(script.Eval(QStringLiteral("var kept = 7; write('w'); 1"), nullptr), QStringLiteral("w1"));
    // What one call defines stays for the next call on the same object.
    EXPECT_EQ(script.Eval(QStringLiteral("kept"), nullptr), QStringLiteral("7"));
}

TEST(JavaScriptTest, EndlessScriptIsStoppedAtTheTimeLimit) {
    const int32_t saved = CyJavaScript::getTimeLimit();
    CyJavaScript::SetTimeLimit(200);
    CyJavaScript script;
    const QString stopped = script.Eval(QStringLiteral("write('partial'); while (true) {}"), nullptr);
    CyJavaScript::SetTimeLimit(saved);
    EXPECT_TRUE(stopped.startsWith(QLatin1String("ERROR: "))) << stopped.toStdString();
    EXPECT_EQ(script.Eval(QStringLiteral("2*3"), nullptr), QStringLiteral("6"));
}

// The published names are the class's own invokables, without regard to case,
// and a Get_/Set_ pair is one property.
class JavaScriptTestProperty : public CyJavaScriptOutput {
    Q_OBJECT
public:
    Q_INVOKABLE QString Get_Text() { return _Text; }
    Q_INVOKABLE void Set_Text(const QString &Text) { _Text = Text; }

private:
    QString _Text;
};

TEST(JavaScriptTest, CaseInsensitiveObjectPublishesOwnMembersOnly) {
    QJSEngine engine;
    JavaScriptTestProperty object;
    engine.globalObject().setProperty(QStringLiteral("o"), CaseInsensitiveScriptObject(engine, &object));
    EXPECT_EQ(engine.evaluate(QStringLiteral("o.TEXT = 'set'; o.text")).toString(), QStringLiteral("set"));
    EXPECT_EQ(object.Get_Text(), QStringLiteral("set"));
    // write is declared by the base class, so it is not reachable here.
    EXPECT_EQ(engine.evaluate(QStringLiteral("typeof o.write")).toString(), QStringLiteral("undefined"));
    EXPECT_TRUE(engine.evaluate(QStringLiteral("o.nothing = 1")).isError());
}

#include "JavaScriptTest.moc"
