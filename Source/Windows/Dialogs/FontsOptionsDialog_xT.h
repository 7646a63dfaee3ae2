#pragma once
// "Font Preferences": the name and size of the editors' font, tried on a
// line of the current document. The dialog edits only its sample's font;
// the opening command puts the editors' font in before and hands the
// sample's font to the font manager after OK.

#include "Windows/Dialogs/DialogWindow_y.h"

#include <QStringList>

#include <functional>
#include <vector>

class TActionMainMenuBarW;
class TComboBoxW;
class TTextPreviewW;

// A font name offered: a family, bold in the list when of fixed pitch.
struct TyFontName {
    QString Name;
    bool FixedPitch = false;
    bool operator==(const TyFontName &) const = default;
};
using TyFontNames = std::vector<TyFontName>;

// The font names offered, in ordinal order and each once; families without
// a name are left out.
// A family as the font database names it, without the foundry it adds in
// brackets when several make it.
QString FontFamilyWithoutFoundry(const QString &Family);
TyFontNames BuildFontNames(const QStringList &Families, const std::function<bool(const QString &)> &IsFixed);
// The families of the screen's font database.
TyFontNames BuildScreenFontNames();

class TxFontsOptionsDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TxFontsOptionsDialog(QWidget *Owner = nullptr);

    // The sample text is the caret's line of the active document (trimmed,
    // at most 99 characters), else "<XML>Tarnwick</XML>". idOK or idCancel.
    int ShowModal() override;

    // The index of the first size at least FontHeight (a 96-DPI height);
    // the last one when none is.
    int32_t GetFontHeightIndex(int32_t FontHeight);
    void EditorsFontNamesSelect();
    void EditorsFontHeightsSelect();
    // The factory font of the preferences, in both lists and the sample.
    void ResetEditorsFontToDefaultClick();
    void OKActionExecute();
    void CancelActionExecute();
    void HelpActionExecute();

    // The sample's font: a family and a pixel height on the form's monitor.
    QString getSampleFontName() const;
    int32_t getSampleFontHeight() const;
    void setSampleFont(const QString &Name, int32_t Height);
    QString getSampleText() const;

    TComboBoxW *getEditorsFontNames() const { return _EditorsFontNames; }
    TComboBoxW *getEditorsFontHeights() const { return _EditorsFontHeights; }
    TTextPreviewW *getEditorsSampleText() const { return _EditorsSampleText; }
    TActionMainMenuBarW *getActionMainMenuBar() const { return _ActionMainMenuBar; }
    void setActionMainMenuBar(TActionMainMenuBarW *Value) { _ActionMainMenuBar = Value; }

    static QString SampleTextOfLine(const QString &Line);
    // The name list.
    QWidget *getDefaultFocus() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    // Selects the sample's font in both lists.
    void FormShow();

    TComboBoxW *_EditorsFontNames = nullptr;
    TComboBoxW *_EditorsFontHeights = nullptr;
    TTextPreviewW *_EditorsSampleText = nullptr;
    TActionMainMenuBarW *_ActionMainMenuBar = nullptr;
};
