#pragma once
// A root model over a document of the test's own, and a sub-model that
// records its synchronisations, for the tree and view tests.
#include "Collections/Exception_y.h"
#include "DOM/MSXML/DOM.h"
#include "ModelView/ModelM_y.h"

#include <QStringList>

namespace mvtest {

inline QStringList &Journal() {
    static QStringList journal;
    return journal;
}

inline QStringList &Shown() {
    static QStringList shown;
    return shown;
}

inline void RecordShown(const QString &Message) { Shown() << Message; }

// Records what the program shows while it lives.
struct TyShownRecorder {
    TyShownRecorder() {
        Shown().clear();
        SetShowExceptionHandler(RecordShown);
    }
    ~TyShownRecorder() { SetShowExceptionHandler(nullptr); }
};

class TyDocumentModel : public TyModel {
public:
    explicit TyDocumentModel(const QString &XML, QObject *Owner = nullptr) : TyModel(Owner) {
        _Document = CreateDOMDocument(false);
        _Document->loadXML(XML);
        SetMV(New<CyComponentMV<TyDocumentModel>>(this));
    }
    ~TyDocumentModel() override { DetachMV(); }
    Ref<IyDOMNode> getXMLData() override { return SelectBelow(_Document->getDocumentElement(), getXPath()); }
    void Synchronize(bool Reset) override { Journal() << objectName() + (Reset ? u'+' : u'-'); }
    Ref<IyDOMDocument> getDocument() const { return _Document; }

private:
    Ref<IyDOMDocument> _Document;
};

class TyRecordingModel : public TyModelM {
public:
    using TyModelM::TyModelM;
    void Synchronize(bool Reset) override {
        if (getSynchronizing())
            Journal() << objectName() + (Reset ? u'+' : u'-');
    }
};

inline QString JournalText() { return Journal().join(u' '); }

} // namespace mvtest
