#pragma once
// One editor command with its parameters and outcome, the interpreters that
// map keys to commands and carry them out, and the null interpreter that
// stands where an editor has no completion.

#include "Collections/Quintle_y.h"
#include "Text/Editor_xI.h"

#include <QVariant>

#include <initializer_list>
#include <vector>

// The modifier flags of a key or mouse event: Shift 1, Alt 2, Ctrl 4.
enum class TShiftStateMember { ssShift, ssAlt, ssCtrl };
using TShiftState = TySet<TShiftStateMember>;

enum class TxEditorQuery {
    cmdCanCopyToClipboard,
    cmdCanCutToClipboard,
    cmdCanPasteFromClipboard,
    cmdCanCopyPathToClipboard,
    cmdCanCopyURLToClipboard,
    cmdCanSelectAll,
    cmdCanUndo,
    cmdCanRedo
};

// Parameters and results: integers, 64-bit integers, Booleans, strings and
// object references (held as Ref<IxObject>).
using TyVariant = QVariant;
Q_DECLARE_METATYPE(Ref<IxObject>)

TyVariant ObjectVariant(const Ref<IxObject> &Object);
// The object of a variant made by ObjectVariant, as T; null otherwise.
template <class T>
Ref<T> VariantObject(const TyVariant &Value) {
    if (!Value.canConvert<Ref<IxObject>>())
        return nullptr;
    return Value.value<Ref<IxObject>>().as<T>();
}

class IxEditorCMD : public virtual IxObject {
public:
    virtual TxEditorCommand getCommand() = 0;
    // 1-based; the integer 0 beyond the last parameter.
    virtual TyVariant getParams(int32_t Index) = 0;
    virtual QString getError() = 0;
    virtual void setError(const QString &Error) = 0;
    virtual bool getResult() = 0;
    virtual void setResult(bool Result) = 0;
};

class TxEditorCMD : public TxObject, public virtual IxEditorCMD {
public:
    TxEditorCMD(TxEditorCommand Command, std::initializer_list<TyVariant> Params = {});
    TxEditorCMD(TxEditorCommand Command, std::vector<TyVariant> Params);
    TxEditorCommand getCommand() override { return Command; }
    TyVariant getParams(int32_t Index) override;
    QString getError() override { return Error; }
    void setError(const QString &Value) override { Error = Value; }
    bool getResult() override { return Result; }
    void setResult(bool Value) override { Result = Value; }

    const TxEditorCommand Command;
    const std::vector<TyVariant> Params;
    QString Error;
    bool Result = false;
};

Ref<IxEditorCMD> NewEditorCMD(TxEditorCommand Command, std::initializer_list<TyVariant> Params = {});

class IxEditorCMDInterpreter : public virtual IxObject {
public:
    virtual Ref<IxEditorCMD> MapKeyDown(uint16_t CharCode, TShiftState Keys) = 0;
    virtual Ref<IxEditorCMD> MapKeyUp(uint16_t CharCode, TShiftState Keys) = 0;
    virtual Ref<IxEditorCMD> MapKeyPress(QChar Ch, TShiftState Keys) = 0;
    virtual Ref<IxEditorCMD> Exec(const Ref<IxEditorCMD> &EditorCMD) = 0;
    virtual Ref<IxEditorCMD> ExecAfter(const Ref<IxEditorCMD> &EditorCMD) = 0;
};

class TxEditorCMDInterpreterNIL : public TxObject, public virtual IxEditorCMDInterpreter {
public:
    Ref<IxEditorCMD> MapKeyDown(uint16_t CharCode, TShiftState Keys) override;
    Ref<IxEditorCMD> MapKeyUp(uint16_t CharCode, TShiftState Keys) override;
    Ref<IxEditorCMD> MapKeyPress(QChar Ch, TShiftState Keys) override;
    Ref<IxEditorCMD> Exec(const Ref<IxEditorCMD> &EditorCMD) override { return EditorCMD; }
    Ref<IxEditorCMD> ExecAfter(const Ref<IxEditorCMD> &EditorCMD) override { return EditorCMD; }
};
