#pragma once
// Contexts of the simple language grammars (root text, comments, strings,
// blocks, tags) and the context stack: the nesting of contexts at a line's
// start, packed into one 64-bit word that the line records keep.

#include "Syntax/Variables_y.h"

enum class TyContextType : uint8_t { ctComment, ctString, ctText, ctError };

// A context's keyword lookup lists, built once by the grammar's first parser.
struct TyKeywordsCache {
    TyArrayOfInteger GroupIDs;          // parallel to Keywords
    TyArrayOfInteger GroupIDsLowercase; // parallel to KeywordsLowercase
    TyArrayOfString Keywords;           // sorted ordinally
    TyArrayOfString KeywordsLowercase;  // sorted ordinally by itself
};

struct TyContext {
    int32_t ID = 0;
    TyContextType Type_ = TyContextType::ctError;
    bool Indent = false;
    TyArrayOfInteger SubContexts;
    QString OpenSymbol;
    QString CloseSymbol;       // empty: the context ends with its line
    QString CloseEscapeSymbol; // empty: no escape
    QString Delimiters;        // a set of single characters
    QString Whitespace;        // a set of characters
    bool KeywordsCaseSensitive = false;
    TyArrayOfInteger KeywordGroups;
    TyArrayOfInteger Variables;
    TyKeywordsCache KeywordsCache;
};
using TyArrayOfContext = std::vector<TyContext>;
using PyArrayOfContext = TyGrammarArray<TyContext> *;
using PyContext = const TyContext *;

// Context IDs are 4-bit entries of the stack word.
constexpr int32_t cContextIDLimit = 16;

class IyContext : public virtual IyObject {
public:
    virtual Ref<IyContext> AddSubContext(const Ref<IyContext> &SubContext) = 0;
    virtual Ref<IyKeywordGroup> AddKeywordGroup(const Ref<IyKeywordGroup> &KeywordGroup) = 0;
    virtual Ref<IyVariable> AddVariable(const Ref<IyVariable> &Variable) = 0;
    virtual int32_t getID() = 0;
    virtual TyContextType getType_() = 0;
    virtual void setType_(TyContextType Value) = 0;
    virtual bool getIndent() = 0;
    virtual void setIndent(bool Value) = 0;
    virtual QString getOpenSymbol() = 0;
    virtual void setOpenSymbol(const QString &Value) = 0;
    virtual QString getCloseSymbol() = 0;
    virtual void setCloseSymbol(const QString &Value) = 0;
    virtual QString getCloseEscapeSymbol() = 0;
    virtual void setCloseEscapeSymbol(const QString &Value) = 0;
    virtual QString getDelimiters() = 0;
    virtual void setDelimiters(const QString &Value) = 0;
    virtual QString getWhitespace() = 0;
    virtual void setWhitespace(const QString &Value) = 0;
};

// Lives only while its grammar is built. An ID outside 0 to 15 is an
// assertion failure.
class CyContext : public CyObject, public virtual IyContext {
public:
    CyContext(PyArrayOfContext Contexts, int32_t ID);
    Ref<IyContext> AddSubContext(const Ref<IyContext> &SubContext) override;
    Ref<IyKeywordGroup> AddKeywordGroup(const Ref<IyKeywordGroup> &KeywordGroup) override;
    Ref<IyVariable> AddVariable(const Ref<IyVariable> &Variable) override;
    int32_t getID() override { return _ID; }
    TyContextType getType_() override { return Read().Type_; }
    void setType_(TyContextType Value) override { Write().Type_ = Value; }
    bool getIndent() override { return Read().Indent; }
    void setIndent(bool Value) override { Write().Indent = Value; }
    QString getOpenSymbol() override { return Read().OpenSymbol; }
    void setOpenSymbol(const QString &Value) override { Write().OpenSymbol = Value; }
    QString getCloseSymbol() override { return Read().CloseSymbol; }
    void setCloseSymbol(const QString &Value) override { Write().CloseSymbol = Value; }
    QString getCloseEscapeSymbol() override { return Read().CloseEscapeSymbol; }
    void setCloseEscapeSymbol(const QString &Value) override { Write().CloseEscapeSymbol = Value; }
    QString getDelimiters() override { return Read().Delimiters; }
    void setDelimiters(const QString &Value) override { Write().Delimiters = Value; }
    QString getWhitespace() override { return Read().Whitespace; }
    void setWhitespace(const QString &Value) override { Write().Whitespace = Value; }

private:
    const TyContext &Read() const { return _Contexts->get()[size_t(_ID)]; }
    TyContext &Write() { return _Contexts->getForWrite()[size_t(_ID)]; }

    PyArrayOfContext _Contexts;
    int32_t _ID;
};

class IyContextStack : public virtual IyObject {
public:
    // A push onto a full stack or a pop in the root sets the error state.
    virtual void Push(int32_t ContextID) = 0;
    virtual void Pop() = 0;
    virtual bool CanPush() = 0;
    virtual bool CanPop() = 0;
    virtual Int64 getContextStack() = 0;
    virtual Int64 getCurrentID() = 0;
    virtual Int64 getDeepestID() = 0;
};

// Sixteen 4-bit entries, the current context in the lowest; the root (0) is
// implied below the last entry. The error state is the word ErrorContext.
class CyContextStack : public CyObject, public virtual IyContextStack {
public:
    CyContextStack(Int64 ContextStack, Int64 ErrorContext) : _ContextStack(ContextStack), _ErrorContext(ErrorContext) {}
    void Push(int32_t ContextID) override;
    void Pop() override;
    bool CanPush() override;
    bool CanPop() override;
    Int64 getContextStack() override { return _ContextStack; }
    Int64 getCurrentID() override { return _ContextStack & 0xF; }
    Int64 getDeepestID() override { return Int64(UInt64(_ContextStack) & 0xF000000000000000ull); }

private:
    Int64 _ContextStack;
    Int64 _ErrorContext;
};
