#include "System/CommandPrompt_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/PathOrURL_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <unistd.h>
#include <vector>

// ---------------------------------------------------------------------------
// Parser

Ref<IyFastStringList> CyCommandPromptParser::Parse(const QString &CommandPrompt) {
    Ref<IyFastStringList> result = New<CyFastStringList>();
    const QChar *s = CommandPrompt.constData();
    const int32_t n = int32_t(CommandPrompt.size());
    int32_t i = 0;
    int32_t start = 0;
    for (;;) {
        // A parameter runs to a blank; quotes group blanks and stay in it.
        while (i < n && s[i] != u' ') {
            if (s[i] == u'"') {
                ++i;
                while (i < n && s[i] != u'"')
                    ++i;
                if (i < n)
                    ++i;
            } else {
                ++i;
            }
        }
        if (i < n) {
            result->InsertAtEnd(s + start, i - start);
            while (i < n && s[i] == u' ')
                ++i;
            start = i;
            if (i >= n)
                break;
        } else {
            result->InsertAtEnd(s + start, n - start);
            break;
        }
    }
    result->RemoveAtBegin(); // the program path
    return result;
}

Ref<IyCommandPromptParser> CommandPromptParser() {
    static Ref<IyCommandPromptParser> parser = New<CyCommandPromptParser>();
    return parser;
}

// ---------------------------------------------------------------------------
// Values

namespace {

const ResourceString SValueNotAccepted("CommandPrompt_y", "The value \"%s\" is not accepted.");
const ResourceString SOptionInvalid("CommandPrompt_y", "Option is invalid: -%s.");
const ResourceString SOptionTwice("CommandPrompt_y", "Option appears more than once: -%s.");
const ResourceString SOptionValueInvalid("CommandPrompt_y", "Option value is invalid: -%s.");

[[noreturn]] void RaiseValueNotAccepted(const QString &Text) { throw QuintleException(SValueNotAccepted, {Text}); }

// Text without one pair of enclosing quotes; a lone quote becomes empty.
QString Unquoted(const QString &Text) {
    if (Text.startsWith(u'"') && Text.endsWith(u'"'))
        return Text.size() >= 2 ? Text.mid(1, Text.size() - 2) : QString();
    return Text;
}

} // namespace

CyCommandPromptValue::CyCommandPromptValue(const QString &Text) {
    if (!Text.isEmpty())
        RaiseValueNotAccepted(Text);
}

bool CyCommandPromptValue::getAsBoolean() { throw CyShouldNeverHappenException(); }
Int64 CyCommandPromptValue::getAsPositiveInt64() { throw CyShouldNeverHappenException(); }
Ref<IyURL> CyCommandPromptValue::getAsURL() { throw CyShouldNeverHappenException(); }

CyCommandPromptValuePositiveInt64::CyCommandPromptValuePositiveInt64(const QString &Text, Int64 Max)
    : _Value(yString::ToInt64(Text)) {
    if (_Value <= 0 || _Value > Max)
        RaiseValueNotAccepted(Text);
}

QString ResolveCommandLineName(const QString &Name) {
    // A shell hands over names relative to its working folder; a text with a
    // ":" may be a URL and stays as it is.
    if (Name.isEmpty() || !QDir::isRelativePath(Name) || Name.contains(u':'))
        return Name;
    return QDir::cleanPath(QDir::current().absoluteFilePath(Name));
}

Ref<IyURL> CommandLineNameToURL(const QString &Name) {
    const QString name = ResolveCommandLineName(Name);
    if (const Ref<IyURL> url = PathOrURLToIyURL(name))
        return url;
    return New<CyURL>(name); // raises "The URL is not valid (%s)."
}

CyCommandPromptValuePathOrURLAndFile::CyCommandPromptValuePathOrURLAndFile(const QString &Text) {
    try {
        _Value = CommandLineNameToURL(Text);
    } catch (const std::exception &e) {
        throw QuintleException(yString::Format(SValueNotAccepted, {Text}), e);
    }
}

// ---------------------------------------------------------------------------
// Options

bool CyCommandPromptOption::CheckIfValid(const QString &Text) {
    try {
        NewValue(Text);
        return true;
    } catch (...) {
        return false;
    }
}

Ref<IyCommandPromptValue> CyCommandPromptOption::NewValue(const QString &Text) {
    return New<CyCommandPromptValue>(Text);
}

Ref<IyCommandPromptValue> CyCommandPromptOptionPositiveInt64::NewValue(const QString &Text) {
    return New<CyCommandPromptValuePositiveInt64>(Text, _Max);
}

Ref<IyCommandPromptValue> CyCommandPromptOptionPathOrURLAndFile::NewValue(const QString &Text) {
    return New<CyCommandPromptValuePathOrURLAndFile>(Text);
}

// ---------------------------------------------------------------------------
// The process's own command line

namespace {

struct TyProcessArguments {
    int Argc = 0;
    char **Argv = nullptr;
};

TyProcessArguments &ProcessArguments() {
    static TyProcessArguments arguments;
    return arguments;
}

} // namespace

void SetProcessArguments(int Argc, char **Argv) { ProcessArguments() = {Argc, Argv}; }

Ref<IyFastStringList> ProcessParameters() {
    Ref<IyFastStringList> result = New<CyFastStringList>();
    // Decoded through the file-name door: a byte that is no part of valid
    // UTF-8 (a Latin-1 "caf\xE9.xml") travels as its escape and reaches the
    // file system as the same byte.
    if (const TyProcessArguments &given = ProcessArguments(); given.Argv) {
        for (int i = 1; i < given.Argc; ++i)
            result->InsertAtEnd(LocalFileNameDecoded(given.Argv[i]));
        return result;
    }
    if (QCoreApplication::instance()) {
        // What Qt's options leave: "-platform offscreen" is no option of ours.
        // Qt has decoded these already, so a byte that is not UTF-8 reads as
        // U+FFFD here; the program hands its own vector over to avoid that.
        const QStringList arguments = QCoreApplication::arguments();
        for (qsizetype i = 1; i < arguments.size(); ++i)
            result->InsertAtEnd(arguments[i]);
        return result;
    }
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray all = file.readAll();
    // NUL after every argument; the first is the program.
    const QList<QByteArray> args = all.split('\0');
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        result->InsertAtEnd(LocalFileNameDecoded(QByteArrayView(args[i])));
    return result;
}

QString ProcessModuleFileName() {
    // The buffer doubles until the path fits with room to spare.
    std::vector<char> buffer(1);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            RaiseLastOSError();
        if (size_t(n) + 2 <= buffer.size())
            return LocalFileNameDecoded(QByteArrayView(buffer.data(), qsizetype(n)));
        buffer.resize(buffer.size() * 2);
    }
}

CyCommandPrompt::CyCommandPrompt()
    : _RecognizedOptions(New<CyFastObjectMap<IyCommandPromptOption>>()),
      _NamedValues(New<CyFastObjectMap<IyCommandPromptValue>>()), _URLs(New<CyFastObjectList<IyURL>>()) {}

CyCommandPrompt::CyCommandPrompt(const Ref<IyFastStringList> &Parameters) : CyCommandPrompt() {
    _Parameters = Parameters;
}

void CyCommandPrompt::AddRecognizedOption(const QString &Name, const Ref<IyCommandPromptOption> &Option) {
    _RecognizedOptions->setValuesByID(Name, Option);
}

void CyCommandPrompt::ScanActualOptions(Ref<IyFastStringList> &Errors) {
    Errors = New<CyFastStringList>();
    if (getIsEmbedding())
        return;
    const Ref<IyFastStringList> parameters = getParameters();
    for (int32_t i = 0; i < parameters->getCount(); ++i) {
        const QString parameter = parameters->getValues(i);
        if (parameter.startsWith(u'-')) {
            const QString rest = parameter.mid(1);
            QString name = rest;
            QString value;
            const qsizetype colon = rest.indexOf(u':');
            if (colon >= 0) {
                name = rest.left(colon);
                value = rest.mid(colon + 1);
                if (value.isEmpty())
                    name = rest;
                else
                    value = Unquoted(value);
            }
            if (!_RecognizedOptions->getIsMember(name)) {
                Errors->InsertAtEnd(yString::Format(SOptionInvalid, {rest}));
            } else if (_NamedValues->getIsMember(name)) {
                Errors->InsertAtEnd(yString::Format(SOptionTwice, {name}));
            } else {
                // One conversion: the value made here is the one kept.
                Ref<IyCommandPromptValue> made;
                try {
                    made = _RecognizedOptions->getValuesByID(name)->NewValue(value);
                } catch (const std::exception &) {
                    // The refusal is reported below as the option's error.
                }
                if (made)
                    _NamedValues->setValuesByID(name, made);
                else
                    Errors->InsertAtEnd(yString::Format(SOptionValueInvalid, {rest}));
            }
        } else {
            // Each name becomes its URL value here, once, and travels as it.
            if (const Ref<IyURL> url = PathOrURLToIyURL(ResolveCommandLineName(Unquoted(parameter)))) {
                _URLs->InsertAtEnd(url);
            } else {
                // Neither a path nor a URL: the URL's own refusal names the
                // parameter as it was given, quotes included.
                try {
                    _URLs->InsertAtEnd(New<CyURL>(parameter));
                } catch (const std::exception &e) {
                    Errors->InsertAtEnd(GetExceptionMessage(e));
                }
            }
        }
    }
}

QString CyCommandPrompt::getModuleFileName() {
    if (_ModuleFileName.isEmpty())
        _ModuleFileName = ProcessModuleFileName();
    return _ModuleFileName;
}

bool CyCommandPrompt::getIsEmbedding() {
    if (!_IsEmbeddingKnown) {
        const Ref<IyFastStringList> parameters = getParameters();
        _IsEmbedding = parameters->getCount() == 1 && parameters->getValues(0) == QLatin1String("-Embedding");
        _IsEmbeddingKnown = true;
    }
    return _IsEmbedding;
}

Ref<IyFastStringList> CyCommandPrompt::getParameters() {
    if (!_Parameters)
        _Parameters = ProcessParameters();
    return _Parameters;
}

Ref<IyCommandPromptValue> CyCommandPrompt::getNamedValues(const QString &Name) {
    if (!_NamedValues->getIsMember(Name))
        return nullptr;
    return _NamedValues->getValuesByID(Name);
}

QString CyCommandPrompt::getPermittedOptions() {
    QString result;
    for (int32_t i = 0; i < _RecognizedOptions->getCount(); ++i)
        result += QStringLiteral(" -") + _RecognizedOptions->getIDs(i);
    return result;
}

Ref<IyCommandPrompt> CommandPrompt() {
    static Ref<IyCommandPrompt> prompt = New<CyCommandPrompt>();
    return prompt;
}
