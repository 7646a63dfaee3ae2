#pragma once
// Keeps the start and end tag of an element paired while the user edits an
// XML document: a deleted "/" of an empty-element tag brings the end tag, a
// "/" typed before a start tag's ">" takes the end tag away, deleting whole
// start tags deletes their end tags, and a renamed tag renames its partner.
// Only documents whose tags balance are touched.

#include "Windows/Editor/XMLSmartCompletion_y.h"
#include "XML/XMLParser_xI.h"

class TxEditor;
class IxXMLNode;

class TxXMLSmartCompletion : public TxObject, public virtual IxXMLSmartCompletion {
public:
    // The editor outlives this object.
    explicit TxXMLSmartCompletion(TxEditor *Editor);
    void Before(const QString &NewText) override;
    void After() override;

private:
    bool Applies();
    Ref<IxXMLNode> ElementAt(int32_t C, int32_t L, bool Detailed, bool EndTag, int32_t MinHead = -1,
                             int32_t MaxTail = -1);
    // Replaces the range by Text through the selection, which is put back.
    void Replace(int32_t C1, int32_t L1, int32_t C2, int32_t L2, const QString &Text);
    bool EmptyTagLosesSlash(const QString &NewText);
    bool StartTagBecomesEmpty(const QString &NewText);
    bool DeletionTakesEndTags(const QString &NewText);
    bool RenamePartner(bool FromStartTag);
    // The partner renamed by the last key, when this key only typed or
    // deleted one character inside the same name: no parse is needed.
    bool RenameKnownPartner();
    void KeepPartner(int32_t FromLine, int32_t FromHead, int32_t FromTail, int32_t ToLine, int32_t ToHead,
                     int32_t ToTail);

    TxEditor *_Editor;
    Ref<IxXMLParser> _XMLParser;
    // What Before saw: After renames only then.
    bool _EditsAName = false;

    // A name and its partner tag's name, as the last rename
    // left them (columns from 1, the tails exclusive), with the identities of
    // both lines and the document's last identity then. Any other change of
    // the document since makes them unusable.
    struct TyKnownPartner {
        const void *Items = nullptr;
        int32_t FromLine = 0, FromHead = 0, FromTail = 0, ToLine = 0, ToHead = 0, ToTail = 0;
        Int64 FromLineID = -1, ToLineID = -1, DocumentID = -1;
    };
    TyKnownPartner _Known;
    // The known name's tail after this key's edit; 0 when this key's edit is
    // not one character typed or deleted inside that name.
    int32_t _KnownTailAfter = 0;
};
