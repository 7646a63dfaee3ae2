#pragma once
// The application facade's documents: open one, reach the active one.

#include "System/Document_y.h"

class IyURL;

class IyDocuments : public virtual IyObject {
public:
    // True when the document is open; otherwise false with the reason in Error.
    virtual bool OpenURL(const Ref<IyURL> &URL, QString &Error) = 0;
    // A new object on every call, never none.
    virtual Ref<IyDocument> getActive() = 0;
};

class CyDocuments : public CyObject, public virtual IyDocuments {
public:
    bool OpenURL(const Ref<IyURL> &URL, QString &Error) override;
    Ref<IyDocument> getActive() override;
};
