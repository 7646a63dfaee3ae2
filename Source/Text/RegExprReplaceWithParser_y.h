#pragma once
// Replacement templates of regular-expression replace: the replace-with text
// parsed once against a searcher into fixed texts and group references
// ($n, $nn, ${name}, \n..., \g<name>), filled from each match.

#include "Text/Searcher_y.h"

#include <vector>

class IyRegExprReplaceWithPart : public virtual IyObject {
public:
    virtual QString Translate(const Ref<IySearcher> &Searcher) = 0;
};

class IyRegExprReplaceWithParts : public virtual IyObject {
public:
    virtual QString Translate(const Ref<IySearcher> &Searcher) = 0;
};

using TyRegExprReplaceWithParts = std::vector<Ref<IyRegExprReplaceWithPart>>;

class CyLiteral : public CyObject, public virtual IyRegExprReplaceWithPart {
public:
    CyLiteral(const char16_t *P, Int64 PCount);
    explicit CyLiteral(const QString &Text);
    QString Translate(const Ref<IySearcher> &Searcher) override;
    const QString &getText() const { return _Text; }

private:
    QString _Text;
};

class CyBackreference : public CyObject, public virtual IyRegExprReplaceWithPart {
public:
    explicit CyBackreference(int32_t Index) : _Index(Index) {}
    QString Translate(const Ref<IySearcher> &Searcher) override;

private:
    int32_t _Index;
};

class CyNamedBackreference : public CyObject, public virtual IyRegExprReplaceWithPart {
public:
    // Index: the group number the name resolved to while parsing.
    explicit CyNamedBackreference(int32_t Index) : _Index(Index) {}
    QString Translate(const Ref<IySearcher> &Searcher) override;

private:
    int32_t _Index;
};

class CyRegExprReplaceWithParts : public CyObject, public virtual IyRegExprReplaceWithParts {
public:
    // Raises ReplaceWithException (offset in the typed text) for any error;
    // Searcher is asked only for its groups while parsing.
    CyRegExprReplaceWithParts(const Ref<IySearcher> &Searcher, const QString &ReplaceWith, const QString &NL);
    QString Translate(const Ref<IySearcher> &Searcher) override;
    // True, with the text, when the template holds no group reference.
    bool IsFixed(QString &Text) const;

private:
    TyRegExprReplaceWithParts _Parts;
};
