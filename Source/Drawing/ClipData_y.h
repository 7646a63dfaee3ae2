#pragma once
// Clip data: what moves between the program and others by drag and drop and
// the clipboard: texts, and the URLs derived from those that are paths or
// URLs of a supported protocol. Paths are derived from the URLs on request.

#include "Collections/Quintle_y.h"

class IyClipData : public virtual IyObject {
public:
    // Adds Text, and its URL when it is a local path or a URL of a supported
    // protocol. A URL that cannot be made raises after the text was added.
    virtual void Add(const QString &Text) = 0;
    virtual void AddText(const QString &Text) = 0;
    virtual void Clear() = 0;
    // The first text added, or empty.
    virtual QString getText() = 0;
    // The local URLs as paths, in the order of the URLs.
    virtual TyArrayOfString getPaths() = 0;
    virtual TyArrayOfString getURLs() = 0;
};

class CyClipData : public CyObject, public virtual IyClipData {
public:
    void Add(const QString &Text) override;
    void AddText(const QString &Text) override;
    void Clear() override;
    QString getText() override;
    TyArrayOfString getPaths() override;
    TyArrayOfString getURLs() override { return _URLs; }
    QString getToStr() override;

private:
    TyArrayOfString _Text;
    TyArrayOfString _URLs;
};
