#pragma once
// Generating a DTD or schema from sample XML: the sample files and the path
// of the schema to write, proposed from the first sample. The one instance
// keeps its samples; the caller empties them for each use.

#include "IO/Path_y.h"
#include "IO/URLs_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"

class QListWidget;
class QTimer;
class TEditW;
class TPushButtonW;

class TyGenerateXYZDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TyGenerateXYZDialog(QWidget *Owner = nullptr);

    // The sample rows (paths or URLs).
    void ClearSamples();
    void AddSample(const QString &PathOrURL);
    QStringList getSamples() const;
    QListWidget *getXMLFilesListView() const { return _XMLFilesListView; }
    TEditW *getOutputPathEdit() const { return _OutputPathEdit; }

    Ref<IyURLs> getInputURLs() const;
    QString getOutputFormat() const { return _OutputFormat; }
    void setOutputFormat(const QString &Value) { _OutputFormat = Value; }
    // None when the edit holds no valid path.
    Ref<IyPath> getOutputPath() const;
    Ref<IyURL> getOutputURL() const;

    // The proposed output location for the first sample; none when there is
    // none or it names no file.
    Ref<IyURL> GenerateURL() const;
    Ref<IyPath> GeneratePath() const;
    // Follows the first sample with the proposal; a path the user typed is
    // replaced only when the first sample changes.
    void UpdateTimerTimer();
    QTimer *getUpdateTimer() const { return _UpdateTimer; }

    void AddActionExecute();
    void RemoveActionExecute();
    bool getRemoveEnabled() const;
    bool getOKEnabled() const;
    // OK: an existing output file is replaced only when the user agrees.
    void OKActionExecute();

    int ShowModal() override;

protected:
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void UpdateGUI();

    QString _InitialLocalDirStorage;
    QString _InputURL;
    QString _OutputFormat;
    QListWidget *_XMLFilesListView = nullptr;
    TPushButtonW *_AddXMLFileButton = nullptr;
    TPushButtonW *_RemoveXMLFileButton = nullptr;
    TEditW *_OutputPathEdit = nullptr;
    TPushButtonW *_OKButton = nullptr;
    QTimer *_UpdateTimer = nullptr;
};

// The one instance, made at the first call.
TyGenerateXYZDialog *GetGenerateXYZDialog();
