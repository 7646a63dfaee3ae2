#pragma once
// The XML refactoring commands of an editor. Each command has a query (Can…)
// that answers exactly the command's preconditions; a command that cannot
// run does nothing. The text-scan commands (renaming, comments, character
// data) walk the lines with the tokenizer and replace pieces of each line;
// the element commands act on the element at the caret. Every changing
// command is one undo step. A fresh refactory serves each command.

#include "Text/MarkupDocument_xI.h"
#include "Text/MarkupSelection_xI.h"
#include "Text/TextList_xI.h"
#include "XML/XMLParser_xI.h"

class TxEditor;

// Whether Name is a qualified name: an NCName, or two joined by one ":".
bool IsXMLRefactoryQName(const QString &Name);

class IxXMLRefactory : public virtual IxObject {
public:
    virtual void RenameElements(const QString &OldElementName, const QString &NewElementName,
                                int32_t &RenameElementsCount) = 0;
    virtual void RenameNamespacePrefix(const QString &OldNamespacePrefix, const QString &NewNamespacePrefix,
                                       int32_t &RenameDeclCount, int32_t &RenameElementsCount) = 0;
    virtual bool CanRenameElements() = 0;
    virtual bool CanRenameNamespacePrefix() = 0;
    virtual void CommentSelection() = 0;
    virtual void UncommentSelection() = 0;
    virtual bool CanCommentSelection() = 0;
    virtual bool CanUncommentSelection() = 0;
    virtual void JoinElements() = 0;
    virtual void SplitElement() = 0;
    virtual bool CanJoinElements() = 0;
    virtual bool CanSplitElement() = 0;
    virtual void DeleteAttributes() = 0;
    virtual void DeleteAttribute() = 0;
    virtual bool CanDeleteAttributes() = 0;
    virtual bool CanDeleteAttribute() = 0;
    virtual void SurroundWithElementTags(const QString &NewElementName) = 0;
    virtual void RemoveElementTags() = 0;
    virtual bool CanSurroundWithElementTags() = 0;
    virtual bool CanRemoveElementTags() = 0;
    virtual void CopyTextInSelection() = 0;
    virtual void DeleteTextInSelection() = 0;
    virtual void LowercaseTextInSelection() = 0;
    virtual void UppercaseTextInSelection() = 0;
    virtual bool CanCopyTextInSelection() = 0;
    virtual bool CanDeleteTextInSelection() = 0;
    virtual bool CanLowercaseTextInSelection() = 0;
    virtual bool CanUppercaseTextInSelection() = 0;
    // Whether a namespace declaration of Prefix (empty: the default
    // namespace) stands anywhere in the document; renaming a prefix to one
    // already declared is refused, since it would merge two namespaces.
    virtual bool IsNamespacePrefixDeclared(const QString &Prefix) = 0;
};

class TxXMLRefactory : public TxObject, public virtual IxXMLRefactory {
public:
    TxXMLRefactory(TxEditor *Editor, const Ref<IxMarkupDocument> &MarkupDocument,
                   const Ref<IxMarkupSelection> &MarkupSelection);

    // A name that is no qualified name renames nothing (count 0).
    void RenameElements(const QString &OldElementName, const QString &NewElementName,
                        int32_t &RenameElementsCount) override;
    // Renames the prefix in element names, prefixed attribute names, the
    // values of attributes known to hold qualified names, and declarations.
    // Refused (counts 0) when the new prefix is no prefix or is declared
    // already.
    void RenameNamespacePrefix(const QString &OldNamespacePrefix, const QString &NewNamespacePrefix,
                               int32_t &RenameDeclCount, int32_t &RenameElementsCount) override;
    bool CanRenameElements() override;
    bool CanRenameNamespacePrefix() override;
    void CommentSelection() override;
    void UncommentSelection() override;
    bool CanCommentSelection() override;
    bool CanUncommentSelection() override;
    void JoinElements() override;
    void SplitElement() override;
    bool CanJoinElements() override;
    bool CanSplitElement() override;
    void DeleteAttributes() override;
    void DeleteAttribute() override;
    bool CanDeleteAttributes() override;
    bool CanDeleteAttribute() override;
    // A name that is no qualified name changes nothing.
    void SurroundWithElementTags(const QString &NewElementName) override;
    virtual void RenameElement(const QString &NewElementName);
    void RemoveElementTags() override;
    bool CanSurroundWithElementTags() override;
    virtual bool CanRenameElement();
    bool CanRemoveElementTags() override;
    void CopyTextInSelection() override;
    void DeleteTextInSelection() override;
    void LowercaseTextInSelection() override;
    void UppercaseTextInSelection() override;
    bool CanCopyTextInSelection() override;
    bool CanDeleteTextInSelection() override;
    bool CanLowercaseTextInSelection() override;
    bool CanUppercaseTextInSelection() override;
    bool IsNamespacePrefixDeclared(const QString &Prefix) override;

protected:
    enum class TyTextMode { Copy, Delete, Lower, Upper };

    bool Guard();
    bool SelectionGuard();
    bool CommentWorker(bool CheckOnly, bool Comment);
    bool TextWorker(bool CheckOnly, TyTextMode Mode, QString *Copied);
    bool JoinWorker(bool CheckOnly);
    bool SplitWorker(bool CheckOnly);
    bool DeleteAttributesWorker(bool CheckOnly);
    bool DeleteAttributeWorker(bool CheckOnly);
    bool RenameElementWorker(bool CheckOnly, const QString &NewElementName);
    bool RemoveElementTagsWorker(bool CheckOnly);
    // The line's text as it stands, and a tokenizer started on it.
    const char16_t *StartLine(int32_t Line, class TyLineUnits &Units);

    TxEditor *_Editor;
    Ref<IxMarkupDocument> _MarkupDocument;
    Ref<IxMarkupSelection> _MarkupSelection;
    Ref<IxTextListRD> _TextList;
    Ref<IxXMLParser> _XMLParser;
};
