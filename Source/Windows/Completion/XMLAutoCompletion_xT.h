#pragma once
// The typing reactions of XML documents: ">" adds the end tag (and, on
// request, the content the grammar requires), "/" closes the open tag or
// fills in the end tag's name, Enter opens the lines between a start and its
// end tag; and the re-indenting of lines by the nesting of their elements.

#include "Text/MarkupDocument_xI.h"
#include "Text/TextList_xI.h"
#include "Windows/Editor/XMLCompletion_y.h"
#include "XML/XMLParser_xI.h"

// Whether the indentation may touch line Line, its first column that is no
// leading space or tab, and the nesting level of its first token, from the
// tokenizer state saved for the line. FirstColumn and Level are -1 where the
// line says nothing. IndentText: lines of character data and blank lines
// count as indentable.
bool GetXMLLineIndentation(const Ref<IxTextListRD> &TextList, const Ref<IxXMLParser> &XMLParser, int32_t Line,
                           bool IndentText, int32_t &FirstColumn, int32_t &Level);

class TxXMLAutoCompletion : public TxObject, public virtual IxXMLAutoCompletion {
public:
    // The editor outlives this object.
    TxXMLAutoCompletion(TxEditor *Editor, const Ref<IxMarkupDocument> &MarkupDocument);

    bool FormatDocument(bool CheckXML, const QString &Indentation, const QString &NL,
                        TyXMLFormattingOptions XMLFormattingOptions, const QString &XMLFormattingTextDefault,
                        const QString &XMLFormattingTextPreserve, TyXMLLayoutOptions XMLLayoutOptions,
                        const Ref<IyXMLPrefixMappings> &XMLPrefixMappings, bool &Changed, QString &Error) override;
    void SmartBeginTag() override;
    void SmartEndTag() override;
    void SmartNewline() override;
    bool SmartIndentDocument(const QString &Indentation) override;
    bool SmartIndentLines(const QString &Indentation, int32_t FirstLine, int32_t LastLine) override;
    void SmartIndentLineAfterUserPressedEnter(const QString &Indentation, int32_t Line) override;
    void FindLinePartner(int32_t Line, bool IndentText, int32_t &LinePartner, QString &IndentationExtra,
                         QString &IndentationLine, QString &IndentationLinePartner) override;
    Ref<IxEditorCMD> getMapKeyExecAfter(const QString &Text) override;

private:
    bool CaretIsBetweenTags(int32_t Line);
    bool Probe(int32_t Line, bool IndentText, int32_t &FirstColumn, int32_t &Level);

    TxEditor *_Editor;
    Ref<IxMarkupDocument> _MarkupDocument;
    Ref<IxXMLParser> _XMLParser;
};
