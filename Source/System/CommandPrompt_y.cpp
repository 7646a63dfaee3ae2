#include "System/CommandPrompt_y.h"

#include "Collections/Exception_y.h"
#include "IO/PathOrURL_y.h"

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
    result->RemoveAtBegin();  // the program path
    return result;
}

Ref<IyCommandPromptParser> CommandPromptParser() {
    static Ref<IyCommandPromptParser> parser = New<CyCommandPromptParser>();
    return parser;
}

// ---------------------------------------------------------------------------
// Values

namespace {

[[noreturn]] void RaiseValueNotAccepted(const QString &Text) {
    throw QuintleException(QStringLiteral("The value \"%s\" is not accepted."), {Text});
}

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

CyCommandPromptValuePathOrURLAndFile::CyCommandPromptValuePathOrURLAndFile(const QString &Text) {
    const QString url = PathOrURLToURL(Text);
    if (url.isEmpty())
        RaiseValueNotAccepted(Text);
    _Value = New<CyURL>(url);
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

Ref<IyFastStringList> ProcessParameters() {
    Ref<IyFastStringList> result = New<CyFastStringList>();
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray all = file.readAll();
    // NUL after every argument; the first is the program.
    const QList<QByteArray> args = all.split('\0');
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        result->InsertAtEnd(QString::fromLocal8Bit(args[i]));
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
            return QString::fromLocal8Bit(buffer.data(), qsizetype(n));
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
                Errors->InsertAtEnd(yString::Format(QStringLiteral("Option is invalid: -%s."), {rest}));
            } else if (_NamedValues->getIsMember(name)) {
                Errors->InsertAtEnd(yString::Format(QStringLiteral("Option appears more than once: -%s."), {name}));
            } else {
                const Ref<IyCommandPromptOption> option = _RecognizedOptions->getValuesByID(name);
                if (option->CheckIfValid(value))
                    _NamedValues->setValuesByID(name, option->NewValue(value));
                else
                    Errors->InsertAtEnd(yString::Format(QStringLiteral("Option value is invalid: -%s."), {rest}));
            }
        } else {
            QString path = Unquoted(parameter);
            // A shell hands over names relative to its working folder.
            if (!path.isEmpty() && !path.startsWith(u'/') && !IsValidPathOrURL(path) && QDir::isRelativePath(path) &&
                !path.contains(u':'))
                path = QDir::cleanPath(QDir::current().absoluteFilePath(path));
            try {
                if (IsValidPathOrURL(path))
                    _URLs->InsertAtEnd(New<CyURL>(PathOrURLToURL(path)));
                else
                    _URLs->InsertAtEnd(New<CyURL>(parameter));
            } catch (const std::exception &e) {
                Errors->InsertAtEnd(GetExceptionMessage(e));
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
