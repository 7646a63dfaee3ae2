#pragma once
// The editor's navigation: element moves and selections over the text
// front, selection of the nodes other views report (locations and node
// positions), selection by address, the XPath of the caret, and the links
// the text holds. One per editor, reached through
// TxEditor::getNavigation(); the editor's own methods of the same names
// hand their work to it. It reads and moves the editor's selection only, so
// a test can make one alone over an editor.

#include "Collections/Quintle_y.h"
#include "Text/TextList_xI.h"
#include "XML/Filetype_y.h"

#include <QString>

#include <cstdint>

class IyEditorHyperlinkLocation;
class IyJSONAddress;
class IyXMLAddress;
class IyXMLMoodyLocation;
class IyXMLMoodyLocationNoText;
class IyXMLMoodyPint;
class IxXMLRefactory;
class TxEditor;

class TxEditorNavigation {
public:
    // The editor outlives this object.
    explicit TxEditorNavigation(TxEditor *Editor) : _Editor(Editor) {}
    TxEditorNavigation(const TxEditorNavigation &) = delete;
    TxEditorNavigation &operator=(const TxEditorNavigation &) = delete;
    ~TxEditorNavigation();

    // --- Elements at a position (the caret for the Current ones): the
    // caret to the start tag's "<" (of the parent when already there) or
    // after the end tag; the element selected whole (the parent when it is
    // already); from a start tag to the element's end. False when no
    // element is there.
    bool GoToBeginOfCurrentElement();
    bool GoToEndOfCurrentElement();
    bool GoToBeginOfElement(int32_t CharOffset, int32_t Line);
    bool GoToEndOfElement(int32_t CharOffset, int32_t Line);
    bool SelectCurrentElement();
    bool SelectRestOfElement(int32_t CHead, int32_t LHead);

    // --- Nodes other views report. The element reported at a location (at
    // the "<" of its start tag or just after the tag), from its start tag
    // to its end tag; null collapses the selection at the caret.
    bool SelectByXMLMoodyLocation(const Ref<IyXMLMoodyLocation> &XMLMoodyLocation);
    bool SelectByXMLMoodyLocationNoText(const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText);
    bool SelectByXMLMoodyPint(const Ref<IyXMLMoodyPint> &XMLMoodyPint);
    // The element at the caret as a location or node position; null when
    // none or when the document is no XML.
    Ref<IyXMLMoodyLocation> getXMLMoodyLocation();
    Ref<IyXMLMoodyLocationNoText> getXMLMoodyLocationNoText();
    Ref<IyXMLMoodyPint> getXMLMoodyPint();

    // --- Addresses and the caret's XPath.
    bool SelectElementByJSONAddress(const Ref<IyJSONAddress> &JSONAddress);
    // The node an address with text names, the caret at its start; false
    // and no change when there is none.
    bool SelectElementByXMLAddressWithText(const Ref<IyXMLAddress> &XMLAddressWithText);
    // The XPath of the caret's node on the clipboard.
    bool CopyXPath(const QString &PrefixDefaultNamespace);
    // A new refactoring commands object over the editor's document.
    Ref<IxXMLRefactory> getXMLRefactory();

    // --- Links (CreateEditorHyperlinkDetector, EditorHyperlinkLocation_y.h).
    // OpenHyperlinkAt raises the editor's OnOpenHyperlink for the link at a
    // position: the caret's for FollowHyperlink, the mouse's for a
    // Ctrl-click (ShowInBrowser: Shift held).
    bool OpenHyperlinkAt(int32_t Line, int32_t Linepos, bool ShowInBrowser);
    bool FollowHyperlink();
    bool getCanFollowHyperlink();
    // While Ctrl shows the links: the link under the mouse (its text in the
    // editor), for the hand cursor and the underline. False when the mouse
    // is outside the text area, in the selection or on no link.
    bool DetectHyperlinkUnderMouse(Ref<IyEditorHyperlinkLocation> &Source);

private:
    TxEditor *_Editor;
    // getCanFollowHyperlink's last answer and what it was asked about.
    struct TyCanFollowHyperlinkAsked {
        Int64 UniqueCurrentID = -1, UndoID = -1, LineCount = -1;
        int32_t Line = -1, Linepos = -1;
        Ref<IxTextListRD> TextList;
        Ref<IyFiletype> Filetype;
        bool operator==(const TyCanFollowHyperlinkAsked &) const = default;
    };
    TyCanFollowHyperlinkAsked _CanFollowHyperlinkAsked;
    bool _CanFollowHyperlink = false;
};
