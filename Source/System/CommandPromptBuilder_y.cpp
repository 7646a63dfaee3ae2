#include "System/CommandPromptBuilder_y.h"

#include "Platform/Processes/ProcessStart.h"
#include "System/CommandPrompt_y.h"

CyCommandPromptBuilder::CyCommandPromptBuilder() : _Options(New<CyFastStringAssoc>()) {}

void CyCommandPromptBuilder::AddOption(const QString &Name) { _Options->setValuesByID(Name, QString()); }

void CyCommandPromptBuilder::AddOptionBoolean(const QString &Name, bool Value) {
    _Options->setValuesByID(Name, Value ? QStringLiteral("yes") : QStringLiteral("no"));
}

void CyCommandPromptBuilder::AddOptionNativeUInt(const QString &Name, UInt64 Value) {
    _Options->setValuesByID(Name, yNativeUInt::ToStr(Value));
}

void CyCommandPromptBuilder::AddOptionPath(const QString &Name, const Ref<IyPath> &Value) {
    _Options->setValuesByID(Name, Value->getToStr());
}

void CyCommandPromptBuilder::AddOptionURL(const QString &Name, const Ref<IyURL> &Value) {
    _Options->setValuesByID(Name, Value->getToStr());
}

QString CyCommandPromptBuilder::getCommandPrompt() {
    QString result = QLatin1Char('"') + _ModuleFileName + QLatin1Char('"');
    for (int32_t i = 0; i < _Options->getCount(); ++i) {
        const QString value = _Options->getValuesByIndex(i);
        if (!value.isEmpty())
            result += yString::Format(QStringLiteral(" -%s:%s"), {_Options->getIDs(i), value});
        else
            result += yString::Format(QStringLiteral(" -%s"), {_Options->getIDs(i)});
    }
    return result;
}

void StartCommandPromptProcess(const Ref<IyCommandPromptBuilder> &Builder) {
    const Ref<IyFastStringList> parameters = CommandPromptParser()->Parse(Builder->getCommandPrompt());
    QStringList arguments;
    for (int32_t i = 0; i < parameters->getCount(); ++i)
        arguments << parameters->getValues(i);
    StartDetachedProcess(Builder->getModuleFileName(), arguments);
}
