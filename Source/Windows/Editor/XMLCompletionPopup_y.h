#pragma once
// The process-wide completion list window. This least form is an empty
// window that is never shown; the completion subsystem fills and shows it.

#include <QWidget>

class TyXMLCompletionPopup : public QWidget {
    Q_OBJECT
public:
    explicit TyXMLCompletionPopup(QWidget *Owner = nullptr);
    // Never shown until the completion list is built.
    void setVisible(bool Visible) override;
};

// Made on first use; freed when the application quits.
TyXMLCompletionPopup *GetPopup();
