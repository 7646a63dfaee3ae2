#pragma once
// Sorted sets of paths and of URLs without duplicates, ordered and compared
// by the items' own CompareToObject (paths by their text, URLs by the letter-
// case rule of their file system). Inserting an equal item keeps the stored one.

#include "Collections/Fast/FastDictionary_y.h"
#include "IO/Path_y.h"
#include "IO/URL_y.h"

class IyPaths : public virtual IyObject {
public:
    virtual void Add(const Ref<IyPath> &Path) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyLocalURL> getLocalURLs(int32_t Index) = 0;
    virtual Ref<IyPath> getPaths(int32_t Index) = 0;
};

class IyURLs : public virtual IyObject {
public:
    virtual void Insert(const Ref<IyURL> &URL) = 0;
    virtual void Remove(const Ref<IyURL> &URL) = 0;
    virtual bool Find(const Ref<IyURL> &URL) = 0;
    virtual bool Find(const Ref<IyURL> &URL, int32_t &Where) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyURL> getURLs(int32_t Index) = 0;
    virtual QString getText(const QString &Separator) = 0;
};

class CyPaths : public CyObject, public virtual IyPaths {
public:
    CyPaths();
    // A path value of each text, in order; the first invalid text raises.
    explicit CyPaths(const TyArrayOfString &Paths);

    void Add(const Ref<IyPath> &Path) override;
    int32_t getCount() override { return _Paths->getCount(); }
    Ref<IyLocalURL> getLocalURLs(int32_t Index) override;
    Ref<IyPath> getPaths(int32_t Index) override;
    // Every path in double quotes, one blank between them.
    QString getToStr() override;

private:
    Ref<IyFastObjectDictionary<IyPath>> _Paths;
};

class CyURLs : public CyObject, public virtual IyURLs {
public:
    CyURLs();
    explicit CyURLs(const Ref<IyPaths> &Paths);
    explicit CyURLs(const Ref<IyURL> &URL);
    explicit CyURLs(const QString &URL);
    explicit CyURLs(const TyArrayOfString &URLs);

    void Insert(const Ref<IyURL> &URL) override;
    void Remove(const Ref<IyURL> &URL) override;
    bool Find(const Ref<IyURL> &URL) override;
    bool Find(const Ref<IyURL> &URL, int32_t &Where) override;
    int32_t getCount() override { return _URLs->getCount(); }
    Ref<IyURL> getURLs(int32_t Index) override;
    QString getText(const QString &Separator) override;
    QString getToStr() override { return getText(QStringLiteral(" ")); }

private:
    Ref<IyFastObjectDictionary<IyURL>> _URLs;
};
