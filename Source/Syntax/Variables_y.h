#pragma once
// Variables of the simple language grammars: an open symbol that starts a
// token of its own (".note", "#main" in CSS) wherever the context lists it.

#include "Syntax/Keywords_y.h"

struct TyVariable {
    int32_t ID = 0;
    QString OpenSymbol;
    QString CloseSymbol; // kept and handed out; the parser does not use it
};
using TyArrayOfVariable = std::vector<TyVariable>;
using PyArrayOfVariable = TyGrammarArray<TyVariable> *;

class IyVariable : public virtual IyObject {
public:
    virtual int32_t getID() = 0;
    virtual QString getOpenSymbol() = 0;
    virtual void setOpenSymbol(const QString &Value) = 0;
    virtual QString getCloseSymbol() = 0;
    virtual void setCloseSymbol(const QString &Value) = 0;
};

// Lives only while its grammar is built.
class CyVariable : public CyObject, public virtual IyVariable {
public:
    CyVariable(PyArrayOfVariable Variables, int32_t ID) : _Variables(Variables), _ID(ID) {}
    int32_t getID() override { return _ID; }
    QString getOpenSymbol() override { return _Variables->get()[size_t(_ID)].OpenSymbol; }
    void setOpenSymbol(const QString &Value) override { _Variables->getForWrite()[size_t(_ID)].OpenSymbol = Value; }
    QString getCloseSymbol() override { return _Variables->get()[size_t(_ID)].CloseSymbol; }
    void setCloseSymbol(const QString &Value) override { _Variables->getForWrite()[size_t(_ID)].CloseSymbol = Value; }

private:
    PyArrayOfVariable _Variables;
    int32_t _ID;
};
