/*
 * Chains scanner, parser and tree builder over one text, so that a single call turns JSON into a
 * value tree; OpenJSONTree is ParseJSONTree with the verdict dropped.
 */
#include "json/JOMProcessor_y.h"

#include "json/JSONParser_y.h"
#include "json/JSONTreeBuilder_y.h"

Ref<IyJSONArray> ParseJSONTree(const QString &JSON, bool &WellFormed, int32_t &Line, int32_t &Linepos,
                               QString &Reason) {
    const Ref<CyJSONArray> container = NewJSONContainer();
    const Ref<IyJSONMemory> memory = New<CyJSONMemory>(JSON);
    // Container and scanner share this one memory, so the tree still has its text once the parser
    // is gone.
    container->setJSONMemory(memory);
    const Ref<IyJSONParser> parser = New<CyJSONParser>(New<CyJSONScanner>(memory),
                                                       Ref<IyJSONParserListener>(New<CyJSONTreeBuilder>(container)));
    WellFormed = parser->Parse(Line, Linepos, Reason);
    return container;
}

Ref<IyJSONArray> CyJOMProcessor::OpenJSONTree(const QString &JSON) {
    bool wellFormed = false;
    int32_t line = -1, linepos = -1;
    QString reason;
    return ParseJSONTree(JSON, wellFormed, line, linepos, reason);
}
