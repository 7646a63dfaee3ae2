#pragma once
// A stack of strings over a fast string list: the bottom is index 0, the top
// the last element. Pop and getCurrent need a non-empty stack.

#include "Collections/Fast/FastList_y.h"

class IyFastStringStack : public virtual IyObject {
public:
    virtual Ref<IyFastStringStack> Clone() = 0;
    virtual void Push(const QString &Value) = 0;
    // The same for the Count UTF-16 code units at P.
    virtual void Push(const QChar *P, int32_t Count) = 0;
    virtual void Pop() = 0;
    virtual int32_t getCount() = 0;
    virtual QString getCurrent() = 0;
    // Bottom to top, each string followed by Separator, the last one too.
    virtual QString getText(const QString &Separator) = 0;
    virtual QString getTextReverse(const QString &Separator) = 0;
};

class CyFastStringStack : public CyObject, public virtual IyFastStringStack {
public:
    // Takes FastStringList as its own, without copying.
    explicit CyFastStringStack(const Ref<IyFastStringList> &FastStringList) : _List(FastStringList) {}
    CyFastStringStack();

    Ref<IyFastStringStack> Clone() override;
    void Push(const QString &Value) override { _List->InsertAtEnd(Value); }
    void Push(const QChar *P, int32_t Count) override { _List->InsertAtEnd(P, Count); }
    void Pop() override { _List->RemoveAtEnd(); }
    int32_t getCount() override { return _List->getCount(); }
    QString getCurrent() override { return _List->getValues(_List->getCount() - 1); }
    QString getText(const QString &Separator) override { return _List->getText(Separator); }
    QString getTextReverse(const QString &Separator) override { return _List->getTextReverse(Separator); }
    QString getToStr() override { return _List->getToStr(); }

private:
    Ref<IyFastStringList> _List;
};
