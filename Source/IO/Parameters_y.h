#pragma once
// Named template parameters: a template text marks each place of a value
// with the parameter's name between "{{" and "}}", and the set translates
// such a text into the text of the new document. The translation is a chain
// of streams (the literal pieces of the template between the values), read
// in one pass; a value is a blob, so it may be as large as a whole table.

#include "Collections/Fast/FastMap_y.h"
#include "IO/Blob_y.h"
#include "IO/Data_y.h"
#include "IO/Streams_y.h"

#include <QString>

class IyParameters : public virtual IyObject {
public:
    // Sets the value of Name (UTF-16 code units); a value of the same name is
    // replaced.
    virtual void Add(const QString &Name, const Ref<IyBlob> &Blob) = 0;
    virtual void Add(const QString &Name, const QString &Value) = 0;
    // DataDecoded holds UTF-16 code units of template text; a new block with
    // those of the translated text.
    virtual Ref<IyData> Translate(const Ref<IyData> &DataDecoded) = 0;
    // Reads the stream to its end as UTF-16 code units and translates that.
    virtual Ref<IyBufferedInputStream> Translate(const Ref<IyInputStream> &InputStream) = 0;
    // Every "{{name}}" becomes the value of the parameter of exactly that
    // name (nothing for an unknown name); an unterminated "{{" stays literal.
    // The chain reads the values when it is read and holds them until then.
    virtual Ref<IyBufferedInputStream> Translate(const QString &Text) = 0;
    virtual int32_t getCount() = 0;
    // 0-based, in the ordinal order of the names.
    virtual QString getNames(int32_t Index) = 0;
    virtual Ref<IyBlob> getValues(int32_t Index) = 0;
};

class CyParameters : public CyObject, public virtual IyParameters {
public:
    CyParameters();

    void Add(const QString &Name, const Ref<IyBlob> &Blob) override;
    void Add(const QString &Name, const QString &Value) override;
    Ref<IyData> Translate(const Ref<IyData> &DataDecoded) override;
    Ref<IyBufferedInputStream> Translate(const Ref<IyInputStream> &InputStream) override;
    Ref<IyBufferedInputStream> Translate(const QString &Text) override;
    int32_t getCount() override { return _Parameters->getCount(); }
    QString getNames(int32_t Index) override { return _Parameters->getIDs(Index); }
    Ref<IyBlob> getValues(int32_t Index) override { return _Parameters->getValuesByIndex(Index); }

private:
    Ref<IyFastObjectMap<IyBlob>> _Parameters;
};
