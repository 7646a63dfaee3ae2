#pragma once
// Named template parameters: a template text marks each place of a value
// with the parameter's name between "{{" and "}}", and the set translates
// such a text into the text of the new document.

#include "IO/Data_y.h"

#include <map>

class IyParameters : public virtual IyObject {
public:
    // Sets the value of Name; a value of the same name is replaced.
    virtual void Add(const QString &Name, const QString &Value) = 0;
    // DataDecoded holds UTF-16 code units of template text; a new block with
    // every "{{name}}" replaced by its value (by nothing for an unknown
    // name; an unterminated "{{" stays literal).
    virtual Ref<IyData> Translate(const Ref<IyData> &DataDecoded) = 0;
    virtual int32_t getCount() = 0;
};

class CyParameters : public CyObject, public virtual IyParameters {
public:
    CyParameters() = default;
    void Add(const QString &Name, const QString &Value) override;
    Ref<IyData> Translate(const Ref<IyData> &DataDecoded) override;
    int32_t getCount() override { return int32_t(_Parameters.size()); }

    // The translation of a template text.
    QString Translate(const QString &Text) const;

private:
    // Ordinal order of the names.
    std::map<QString, QString> _Parameters;
};
