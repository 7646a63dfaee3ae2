#pragma once
// The table of translation entries of the user interface and the program's
// dialect of the gettext PO format: one "msgid" and one "msgstr" line per
// entry (continuation lines joined), comment lines kept verbatim, no message
// contexts, no plural forms, CR LF line ends, UTF-8 without byte-order mark.
//
// Rows are unique by MsgID and sorted by it (ordinal, case-sensitive). Stored
// texts are unescaped and hold CR LF line breaks. The entry with the empty
// MsgID is the header. Every entry with a MsgID is checked against the rules
// for translatable texts (Validate) before it is stored.

#include "Collections/StringDictionary_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"

enum class TyOption : uint8_t { opEmpty, opText };
// opEmpty selects the entries without translation, opText those with one.
using TyOptions = TySet<TyOption>;

class IyPO : public virtual IyObject {
public:
    // Reads a whole PO file (UTF-8) and replaces the table with its entries.
    virtual void ReadFromInputStream(const Ref<IyInputStream> &InputStream) = 0;
    virtual void WriteToOutputStream(const Ref<IyOutputStream> &OutputStream, Cardinal CodePage, TyOptions Options) = 0;
    // Validates and merges one entry; see the conflict rule in PO_y.cpp.
    virtual void Insert(const QString &MsgID, const QString &MsgProperties, const QString &MsgStr) = 0;
    virtual void Remove(const QString &MsgID) = 0;
    // Files are opened through the file-system registry (FileSystem_y).
    // Merges every entry of the PO file at URL, in its order; stops at the
    // first failing entry, keeping those merged before it.
    virtual void Insert(const Ref<IyURL> &URL) = 0;
    // Removes every MsgID of the PO file at URL from this table.
    virtual void Remove(const Ref<IyURL> &URL) = 0;
    virtual void Validate(const QString &MsgID, const QString &MsgProperties, const QString &MsgStr) = 0;
    virtual int32_t getCount() = 0;
    virtual QString getMsgIDByIndex(int32_t Index) = 0;
    virtual QString getMsgPropertiesByIndex(int32_t Index) = 0;
    virtual QString getMsgStrByIndex(int32_t Index) = 0;
    virtual bool getMsgStrFuzzyByIndex(int32_t Index) = 0;
    // The lookups by MsgID raise "PO error: Cannot find" for an absent MsgID.
    virtual QString getMsgPropertiesByMsgID(const QString &MsgID) = 0;
    virtual QString getMsgStrByMsgID(const QString &MsgID) = 0;
    virtual bool getMsgStrFuzzyByMsgID(const QString &MsgID) = 0;
    virtual QString getText() = 0;
    virtual void setText(const QString &Text) = 0;
};

class CyPO : public CyObject, public virtual IyPO {
public:
    CyPO();

    void ReadFromInputStream(const Ref<IyInputStream> &InputStream) override;
    void WriteToOutputStream(const Ref<IyOutputStream> &OutputStream, Cardinal CodePage, TyOptions Options) override;
    void Insert(const QString &MsgID, const QString &MsgProperties, const QString &MsgStr) override;
    void Remove(const QString &MsgID) override;
    void Insert(const Ref<IyURL> &URL) override;
    void Remove(const Ref<IyURL> &URL) override;
    void Validate(const QString &MsgID, const QString &MsgProperties, const QString &MsgStr) override;
    int32_t getCount() override;
    QString getMsgIDByIndex(int32_t Index) override;
    QString getMsgPropertiesByIndex(int32_t Index) override;
    QString getMsgStrByIndex(int32_t Index) override;
    bool getMsgStrFuzzyByIndex(int32_t Index) override;
    QString getMsgPropertiesByMsgID(const QString &MsgID) override;
    QString getMsgStrByMsgID(const QString &MsgID) override;
    bool getMsgStrFuzzyByMsgID(const QString &MsgID) override;
    QString getText() override;
    void setText(const QString &Text) override;

private:
    int32_t IndexOfMsgID(const QString &MsgID);
    Ref<IyStringDictionary> _Entries;
};
