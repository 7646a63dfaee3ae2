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

    TxEditor *_Editor;
    Ref<IxXMLParser> _XMLParser;
    // What Before saw: After renames only then.
    bool _EditsAName = false;
};
