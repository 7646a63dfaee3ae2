#pragma once
// The part of the editor that follows the document's kind: it detects the
// kind again after a load, a save and an edit in the document's head, and
// puts in place the components of the kind (completion and editing
// interpreters, line colouring, smart completion), and asks for the
// document's grammars to be preloaded. One per editor, reached through
// TxEditor::getFiletypeSwitch(); a test can make one alone over an editor.

#include "Collections/Quintle_y.h"
#include "XML/FiletypeID_y.h"
#include "XML/Filetype_y.h"

#include <QEvent>

#include <cstdint>
#include <functional>
#include <memory>

class IxTextItems;
class QTimer;
class TxEditor;

class TxEditorFiletypeSwitch {
public:
    // The editor outlives this object.
    explicit TxEditorFiletypeSwitch(TxEditor *Editor);
    ~TxEditorFiletypeSwitch();
    TxEditorFiletypeSwitch(const TxEditorFiletypeSwitch &) = delete;
    TxEditorFiletypeSwitch &operator=(const TxEditorFiletypeSwitch &) = delete;

    // Puts the completion interpreters, a new editing interpreter, the line
    // colouring and the smart completion of the file type's kind in place.
    void SwitchComponents(const Ref<IyFiletype> &Filetype, TyFiletypeID ID);
    // Whether the components in place are those SwitchComponents would make
    // for Filetype now (same kind, grammar, footprint, text list and
    // completion option, colouring not replaced since): a save renews the
    // record with its new URL, and rescanning a large document for the same
    // components would cost more than the save.
    bool ComponentsFit(const Ref<IyFiletype> &Filetype);
    // The colouring was replaced from outside: the components no longer
    // fit any file type.
    void ForgetComponents() { _ComponentsKey = {}; }

    // The components of the record as it stands, then the editor's views.
    void Update();
    // Detects the file type again from the text (FullFootprint false: the
    // prolog and root element only) and switches the components when the
    // kind changed or MustUpdate asks for it; posts the preload message, and
    // when only the grammar the head names changed, posts it once edits
    // pause for PreloadQuietMs.
    void Update(bool MustUpdate, bool FullFootprint);
    // After a save: a new name may make another kind.
    void AfterSave();
    // After an edit from column Linepos of Line on: re-detects when the edit
    // may have changed the file type (the prolog of XML and its root
    // element's start tag, the head of text).
    void AfterText(Int64 Line, Int64 Linepos);
    // Runs the detection an edit left pending (none on other threads, which
    // read the record as it stands).
    void DetectPending();
    // Whether an edit's detection waits for its message.
    bool getDetectionPending() const { return _DetectionPending; }

    // The editor's messages of this part (PreloadXMLSyntaxMessage,
    // DetectFiletypeMessage): handled, true; any other, false.
    bool HandleMessage(QEvent *Event);
    // Opens the document's grammars through the process-wide hook.
    void PreloadXMLSyntax();
    using TyPreloadXMLSyntaxHook = std::function<void(TxEditor *Editor)>;
    // Installed by the grammar manager at start-up; none until then.
    static void SetPreloadXMLSyntaxHook(const TyPreloadXMLSyntaxHook &Hook);
    // Preloads asked for and not yet run: messages posted, the one that
    // waits for the editor's first paint and the one that waits for edits
    // to pause.
    int32_t getPendingPreloadCount() const;
    // Called as the editor paints: posts the preload that waited for it.
    void BeforePaint();

    // The editor got the focus: its grammar is preloaded again, so that one
    // dropped meanwhile (a save of its schema drops the compiled one) is
    // built anew before the next completion asks for it.
    void Entered() { PostPreload(); }

private:
    // How far the editor follows the record as it stands: the gutter and
    // OnFiletypeChange always hear of its kind; foRepaint also repaints and
    // moves the mover; foSwitch first puts the kind's components in place
    // and counts the rows and colours again.
    enum class TyFollow { foAnnounce, foRepaint, foSwitch };
    void Follow(TyFollow How);
    void PostPreload();
    void PostPreloadWhenQuiet();

    TxEditor *_Editor;
    // What the last SwitchComponents made the components for; the text
    // items are compared by address only while the colouring made for them
    // (which holds them) is still in place.
    struct TyFiletypeComponentsKey {
        bool Valid = false;
        Ref<IyFiletype> Filetype;
        const IxTextItems *Items = nullptr;
        bool CompletionEnabled = false;
    } _ComponentsKey;
    // An edit's detection runs after the edit's paint (its message is posted
    // below the paint's priority) or at the first read of the file type,
    // whichever comes first: detecting cost a key about as much as its
    // paint. The GUI thread alone reads and writes it.
    bool _DetectionPending = false;
    int32_t _PendingPreloadCount = 0;
    // Opening grammars costs more than painting a screen: an editor that has
    // not painted yet (a page behind others, a document on its way to its
    // first screen) preloads once it paints, with the file type it has then.
    bool _PreloadAfterPaint = false;
    // A schema reference being typed names a grammar at each key: only the
    // one it names when the typing pauses is opened, not one for each
    // partial URL (each a failed build and a file in the grammar cache).
    static constexpr int PreloadQuietMs = 1000;
    std::unique_ptr<QTimer> _QuietPreload;
};
