#pragma once
// A set of strings kept in a one-column string dictionary: membership by
// binary search (ordinal), members listed in ascending ordinal order.

#include "Collections/StringDictionary_y.h"

class IyStringClub : public virtual IyStringContainer {
public:
    virtual void Clear() = 0;
    virtual bool getIsMember(const QString &Value) = 0;
    virtual void setIsMember(const QString &Value, bool IsMember) = 0;
    virtual int32_t getCount() = 0;
    virtual QString getValues(int32_t Index) = 0;
    // Every member in ascending order, each followed by Separator.
    virtual QString getText(const QString &Separator) = 0;
    // Replaces the members by the separator-ended parts of Text, in its order:
    // a text written by hand must be sorted and free of repeats.
    virtual void setText(const QString &Separator, const QString &Text) = 0;
};

class CyCustomStringClub : public CyStringContainer, public virtual IyStringClub {};

class CyStringClub : public CyCustomStringClub {
public:
    // Without a dictionary, makes one of one column.
    explicit CyStringClub(const Ref<IyStringDictionary> &StringDictionary = nullptr);

    void Clear() override;
    bool getIsMember(const QString &Value) override;
    void setIsMember(const QString &Value, bool IsMember) override;
    int32_t getCount() override;
    QString getValues(int32_t Index) override;
    QString getText(const QString &Separator) override;
    void setText(const QString &Separator, const QString &Text) override;

private:
    Ref<IyStringDictionary> _StringDictionary;
};
