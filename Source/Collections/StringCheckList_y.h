#pragma once
// Rows of a string table read as items with a check box: the text in column
// 0, the flag in column 1 ("true" or "false"). Changes are reported by the table.

#include "Collections/StringList_y.h"

class IyStringCheckList : public virtual IyStringContainer {
public:
    virtual int32_t getCount() = 0;
    virtual QString getValues(int32_t Index) = 0;
    // True only for the exact text "true".
    virtual bool getValueChecked(int32_t Index) = 0;
    virtual void setValueChecked(int32_t Index, bool ValueChecked) = 0;
};

class CyStringCheckList : public CyStringContainer, public virtual IyStringCheckList {
public:
    // Without a table, makes one of two columns.
    explicit CyStringCheckList(const Ref<IyStringList> &List = nullptr);

    int32_t getCount() override;
    QString getValues(int32_t Index) override;
    bool getValueChecked(int32_t Index) override;
    void setValueChecked(int32_t Index, bool ValueChecked) override;

private:
    Ref<IyStringList> _List;
};
