#pragma once
// The typing reactions of documents in the keyword grammars (a just opened
// quote or bracket gets its closing partner, Enter indents by the nesting
// the grammar counts) and of JSON documents (formatting only).

#include "Syntax/Syntax_y.h"
#include "Windows/Editor/XMLCompletion_y.h"

class TxSyntaxAutoCompletion : public TxXMLAutoCompletionNIL {
public:
    // The editor outlives this object.
    TxSyntaxAutoCompletion(TxEditor *Editor, const Ref<IySyntax> &Syntax);

    void SmartBeginTag() override;
    void SmartNewline() override;
    void SmartIndentLineAfterUserPressedEnter(const QString &Indentation, int32_t Line) override;
    void FindLinePartner(int32_t Line, bool IndentText, int32_t &LinePartner, QString &IndentationExtra,
                         QString &IndentationLine, QString &IndentationLinePartner) override;
    Ref<IxEditorCMD> getMapKeyExecAfter(const QString &Text) override;

private:
    // Whether some token of Line in the state State ends the line (or, for a
    // close symbol, starts it).
    bool LineEndsWithOpenSymbol(int32_t Line);
    bool LineBeginsWithCloseSymbol(int32_t Line);

    TxEditor *_Editor;
    Ref<IySyntax> _Syntax;
};

class TxJSONSyntaxAutoCompletion : public TxXMLAutoCompletionNIL {
public:
    // The editor outlives this object.
    explicit TxJSONSyntaxAutoCompletion(TxEditor *Editor) : _Editor(Editor) {}

    // Reformats the whole document as one undo step, keeping the view's
    // first line; a text that is not well-formed JSON stays untouched.
    bool FormatDocument(bool CheckXML, const QString &Indentation, const QString &NL,
                        TyXMLFormattingOptions XMLFormattingOptions, const QString &XMLFormattingTextDefault,
                        const QString &XMLFormattingTextPreserve, TyXMLLayoutOptions XMLLayoutOptions,
                        const Ref<IyXMLPrefixMappings> &XMLPrefixMappings, bool &Changed, QString &Error) override;

private:
    TxEditor *_Editor;
};
