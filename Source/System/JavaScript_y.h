#pragma once
// Evaluates script text for the table import: each variable becomes a string
// property of the engine (never text pasted into the script), scripts reach an
// output object by name without regard to case, and a script that runs longer
// than the time limit is stopped and answers as a failed script. The engine
// is a module loaded with the first one (JavaScript_y_Engine.h).

#include "Collections/Fast/FastAssoc_y.h"
#include "System/Dispatch_y.h"

class IyJavaScript : public virtual IyObject {
public:
    // What the script wrote through its output object, then the value of the
    // text taken as an expression; "ERROR: " and the reason when it fails.
    virtual QString Eval(const QString &Expression, const Ref<IyFastStringAssoc> &Variables) = 0;
};

// The object scripts see as "output"; its methods are published by name with
// the case of the name ignored (output.WRITE is output.write).
class CyJavaScriptOutput : public CyDispatch {
    Q_OBJECT
public:
    Q_INVOKABLE void clear() { _Text.clear(); }
    Q_INVOKABLE void write(const QString &Text) { _Text += Text; }
    const QString &getText() const { return _Text; }

private:
    QString _Text;
};

class CyJavaScript : public CyObject, public virtual IyJavaScript {
public:
    // Raises when the engine cannot be prepared.
    CyJavaScript();
    ~CyJavaScript() override;
    QString Eval(const QString &Expression, const Ref<IyFastStringAssoc> &Variables) override;

    // How long one evaluation may run, in milliseconds (tests shorten it).
    static void SetTimeLimit(int32_t Milliseconds);
    static int32_t getTimeLimit();

private:
    Ref<CyJavaScriptOutput> _Output; // the engine only borrows it
    // The engine of the loaded module (JavaScript_y_Engine.h).
    void *_Engine = nullptr;
};
