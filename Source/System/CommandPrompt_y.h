#pragma once
// The command line: parameters, the options the program recognises with the
// objects that check and convert their values, and the files and folders
// named. Option names are case-sensitive; "-Embedding" alone marks a start as
// a service for other programs.
//
// On Linux the process receives its parameters already split (argv); the
// parser of command-line text below serves wherever the program builds or
// reads such text (the command line of a second process, for one).

#include "Collections/Fast/FastList_y.h"
#include "Collections/Fast/FastMap_y.h"
#include "IO/URL_y.h"

class IyCommandPromptParser : public virtual IyObject {
public:
    // The parameters of a command-line text without the first (the program).
    virtual Ref<IyFastStringList> Parse(const QString &CommandPrompt) = 0;
};

class CyCommandPromptParser : public CyObject, public virtual IyCommandPromptParser {
public:
    Ref<IyFastStringList> Parse(const QString &CommandPrompt) override;
};

Ref<IyCommandPromptParser> CommandPromptParser();

// ---------------------------------------------------------------------------
// Values and options.

class IyCommandPromptValue : public virtual IyObject {
public:
    // Only the getter of the value's own kind answers; every other one is an
    // impossible state.
    virtual bool getAsBoolean() = 0;
    virtual Int64 getAsPositiveInt64() = 0;
    virtual Ref<IyURL> getAsURL() = 0;
};

class CyCommandPromptValue : public CyObject, public virtual IyCommandPromptValue {
public:
    // Accepts only the empty text.
    explicit CyCommandPromptValue(const QString &Text);
    bool getAsBoolean() override;
    Int64 getAsPositiveInt64() override;
    Ref<IyURL> getAsURL() override;

protected:
    CyCommandPromptValue() = default;
};

class CyCommandPromptValuePositiveInt64 : public CyCommandPromptValue {
public:
    // A number yString::ToInt64 reads, from 1 to Max.
    CyCommandPromptValuePositiveInt64(const QString &Text, Int64 Max);
    Int64 getAsPositiveInt64() override { return _Value; }

private:
    Int64 _Value;
};

class CyCommandPromptValuePathOrURLAndFile : public CyCommandPromptValue {
public:
    // A path or URL (a relative path against the working folder) that makes
    // a valid CyURL.
    explicit CyCommandPromptValuePathOrURLAndFile(const QString &Text);
    Ref<IyURL> getAsURL() override { return _Value; }

private:
    Ref<IyURL> _Value;
};

class IyCommandPromptOption : public virtual IyObject {
public:
    // NewValue succeeds for the text.
    virtual bool CheckIfValid(const QString &Text) = 0;
    // The value of the text; raises when the option refuses it.
    virtual Ref<IyCommandPromptValue> NewValue(const QString &Text) = 0;
};

class CyCommandPromptOption : public CyObject, public virtual IyCommandPromptOption {
public:
    bool CheckIfValid(const QString &Text) override;
    Ref<IyCommandPromptValue> NewValue(const QString &Text) override;
};

class CyCommandPromptOptionPositiveInt64 : public CyCommandPromptOption {
public:
    // Max bounds the accepted numbers (the task count "#" takes at most
    // cMaxNumberOfTasks, so a larger number is refused, not cut short).
    explicit CyCommandPromptOptionPositiveInt64(Int64 Max = INT64_MAX) : _Max(Max) {}
    Ref<IyCommandPromptValue> NewValue(const QString &Text) override;

private:
    Int64 _Max;
};

class CyCommandPromptOptionPathOrURLAndFile : public CyCommandPromptOption {
public:
    Ref<IyCommandPromptValue> NewValue(const QString &Text) override;
};

// ---------------------------------------------------------------------------
// The command line of the process.

class IyCommandPrompt : public virtual IyObject {
public:
    // Stores (or replaces) the option under its name.
    virtual void AddRecognizedOption(const QString &Name, const Ref<IyCommandPromptOption> &Option) = 0;
    // Fills the named values and URLs; Errors becomes a new list of the error
    // texts, in parameter order (empty when all is well).
    virtual void ScanActualOptions(Ref<IyFastStringList> &Errors) = 0;
    // The full path of the program file.
    virtual QString getModuleFileName() = 0;
    // The parameters are exactly "-Embedding".
    virtual bool getIsEmbedding() = 0;
    // The parameters without the program path.
    virtual Ref<IyFastStringList> getParameters() = 0;
    // The value scanned for that option, or null when it was not given.
    virtual Ref<IyCommandPromptValue> getNamedValues(const QString &Name) = 0;
    // " -name" for every recognised option, in name order.
    virtual QString getPermittedOptions() = 0;
    // The files and folders named, in command-line order (the list itself).
    virtual Ref<IyFastObjectList<IyURL>> getURLs() = 0;
};

class CyCommandPrompt : public CyObject, public virtual IyCommandPrompt {
public:
    // Over the process's own parameters, read on first use.
    CyCommandPrompt();
    // Over the given parameters (the program path left out).
    explicit CyCommandPrompt(const Ref<IyFastStringList> &Parameters);

    void AddRecognizedOption(const QString &Name, const Ref<IyCommandPromptOption> &Option) override;
    void ScanActualOptions(Ref<IyFastStringList> &Errors) override;
    QString getModuleFileName() override;
    bool getIsEmbedding() override;
    Ref<IyFastStringList> getParameters() override;
    Ref<IyCommandPromptValue> getNamedValues(const QString &Name) override;
    QString getPermittedOptions() override;
    Ref<IyFastObjectList<IyURL>> getURLs() override { return _URLs; }

private:
    Ref<IyFastObjectMap<IyCommandPromptOption>> _RecognizedOptions;
    Ref<IyFastObjectMap<IyCommandPromptValue>> _NamedValues;
    Ref<IyFastStringList> _Parameters;
    Ref<IyFastObjectList<IyURL>> _URLs;
    QString _ModuleFileName;
    bool _IsEmbedding = false;
    bool _IsEmbeddingKnown = false;
};

// The process-wide command line, made on first use.
Ref<IyCommandPrompt> CommandPrompt();

// The process's parameters without the program: the arguments the
// application object leaves once Qt has taken its own options ("-platform",
// "-style", ...). The program hands them over right after making the
// application object (SetProcessArguments); otherwise those of the
// application object, or before there is one, the system's argument vector.
Ref<IyFastStringList> ProcessParameters();
// Argv as the application object left it (Argv[0] is the program); the
// strings must live as long as the process (main's argument vector).
void SetProcessArguments(int Argc, char **Argv);

// A name of a file, folder or project on the command line: a relative one
// resolved against the working folder.
QString ResolveCommandLineName(const QString &Name);
// The name's URL value, made by one parse; raises "The URL is not valid
// (%s)." when the name is neither a path nor a URL.
Ref<IyURL> CommandLineNameToURL(const QString &Name);
// The full path of the running program file.
QString ProcessModuleFileName();
