#pragma once
// The command line of a second process of the program (a new or another
// project opens in its own process): the program file and options, each
// option once, written in name order; an option with an empty value is
// written without one.

#include "Collections/Fast/FastAssoc_y.h"
#include "IO/Path_y.h"

class IyCommandPromptBuilder : public virtual IyObject {
public:
    virtual void AddModuleFileName(const QString &ModuleFileName) = 0;
    virtual void AddOption(const QString &Name) = 0;
    // "yes" or "no".
    virtual void AddOptionBoolean(const QString &Name, bool Value) = 0;
    virtual void AddOptionNativeUInt(const QString &Name, UInt64 Value) = 0;
    virtual void AddOptionPath(const QString &Name, const Ref<IyPath> &Value) = 0;
    virtual void AddOptionURL(const QString &Name, const Ref<IyURL> &Value) = 0;
    // The quoted program file, then " -name:value" or " -name" per option.
    virtual QString getCommandPrompt() = 0;
    virtual QString getModuleFileName() = 0;
};

class CyCommandPromptBuilder : public CyObject, public virtual IyCommandPromptBuilder {
public:
    CyCommandPromptBuilder();

    void AddModuleFileName(const QString &ModuleFileName) override { _ModuleFileName = ModuleFileName; }
    void AddOption(const QString &Name) override;
    void AddOptionBoolean(const QString &Name, bool Value) override;
    void AddOptionNativeUInt(const QString &Name, UInt64 Value) override;
    void AddOptionPath(const QString &Name, const Ref<IyPath> &Value) override;
    void AddOptionURL(const QString &Name, const Ref<IyURL> &Value) override;
    QString getCommandPrompt() override;
    QString getModuleFileName() override { return _ModuleFileName; }

private:
    QString _ModuleFileName;
    Ref<IyFastStringAssoc> _Options;
};

// Starts the program of the builder's command line and does not wait for it.
// The arguments are the command line read back by the command-line parser,
// handed over as an argument vector, never through a shell. A failed start
// raises QuintleException with the system's error.
void StartCommandPromptProcess(const Ref<IyCommandPromptBuilder> &Builder);
