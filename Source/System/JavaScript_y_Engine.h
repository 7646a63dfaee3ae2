#pragma once
// The script engine of the JavaScript host, built as a module of its own
// (libtarnwick_javascript.so in the program's library folder) and loaded when the first
// engine is made: Qt Qml is then not loaded and relocated at every start of
// the program. The module takes nothing of the program: the host hands it
// the output object as a plain QObject and words the messages itself.

#include <QString>
#include <QStringList>

class QJSEngine;
class QJSValue;
class QObject;

enum class TyJavaScriptOutcome { joValue, joError, joStopped };

struct TyJavaScriptEntry {
    // An engine whose scripts see Output as "output" and write(text) as
    // output.write(text); none, and the reason in Error, when it cannot be
    // prepared.
    void *(*Create)(QObject *Output, QString *Error);
    void (*Destroy)(void *Engine);
    // Sets each variable as a string property, then evaluates Expression for
    // at most TimeLimitMs. Value: the value as text (empty for undefined and
    // null), or the error's message.
    TyJavaScriptOutcome (*Eval)(void *Engine, const QString &Expression, const QStringList &Names,
                                const QStringList &Values, int32_t TimeLimitMs, QString *Value);
};

inline constexpr char cJavaScriptModuleFile[] = "libtarnwick_javascript.so";
inline constexpr char cJavaScriptEntryName[] = "TarnwickJavaScriptOpen";
using TyJavaScriptOpen = TyJavaScriptEntry (*)();

// Wraps a QObject for a script so that its own class's invokable methods are
// found by name without regard to case; names it does not declare read as
// undefined, and a Get_X/Set_X pair is published as the property x.
QJSValue CaseInsensitiveScriptObject(QJSEngine &Engine, QObject *Object);
