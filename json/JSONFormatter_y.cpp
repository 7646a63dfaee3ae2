#include "json/JSONFormatter_y.h"

#include "json/JOMProcessor_y.h"
#include "json/JSONWriter_y.h"

bool CyJSONFormatter::Format(const QString &JSON, const QString &NL, const Ref<IyOutputStream> &OutputStream) {
    bool wellFormed = false;
    int32_t line = -1, linepos = -1;
    QString reason;
    // The container keeps the text alive until the writer is done with it.
    const Ref<IyJSONArray> container = ParseJSONTree(JSON, wellFormed, line, linepos, reason);
    if (!wellFormed)
        return false;
    New<CyJSONWriter>(NL, OutputStream)->Write(container->getMembers(0));
    return true;
}

Ref<IyJSONFormatter> JSONFormatter() {
    static const Ref<IyJSONFormatter> formatter = New<CyJSONFormatter>();
    return formatter;
}
