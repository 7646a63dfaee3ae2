#pragma once
// The five delimiters a user can choose for a CSV file, in the order shown.

#include "Collections/Quintle_y.h"

#include <QList>

class IyDelimiter : public virtual IyObject {
public:
    virtual QString getName() = 0;
    virtual QChar getValue() = 0;
};

class CyDelimiter : public CyObject, public virtual IyDelimiter {
public:
    CyDelimiter(const QString &Name, QChar Value) : _Name(Name), _Value(Value) {}
    QString getName() override { return _Name; }
    QChar getValue() override { return _Value; }

private:
    QString _Name;
    QChar _Value;
};

class IyDelimiters : public virtual IyObject {
public:
    // The name of the delimiter with that character; for a character outside
    // the list (a hand-edited settings file) the character itself.
    virtual QString Value2Name(QChar Value) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyDelimiter> getDelimiters(int32_t Index) = 0;
};

class CyDelimiters : public CyObject, public virtual IyDelimiters {
public:
    CyDelimiters();
    QString Value2Name(QChar Value) override;
    int32_t getCount() override { return int32_t(_Delimiters.size()); }
    Ref<IyDelimiter> getDelimiters(int32_t Index) override { return _Delimiters.at(Index); }

private:
    QList<Ref<IyDelimiter>> _Delimiters;
};

Ref<IyDelimiters> Delimiters();
