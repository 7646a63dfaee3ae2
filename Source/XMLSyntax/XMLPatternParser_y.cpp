#include "XMLSyntax/XMLPatternParser_y.h"

#include "Collections/ResourceStrings_y.h"

#include <libxml/xmlerror.h>
#include <libxml/xmlregexp.h>

#include <memory>

namespace {

const ResourceString SInvalidPattern("XMLPatternParser_y", "The pattern \"%s\" is not valid: %s");

struct TyRegexpFree {
    void operator()(xmlRegexpPtr P) const { xmlRegFreeRegexp(P); }
};
using TyRegexp = std::unique_ptr<xmlRegexp, TyRegexpFree>;

// Collects libxml2's reasons instead of letting them reach standard error,
// for the calling thread while it lives.
class TyRegexpErrorScope {
public:
    TyRegexpErrorScope()
        : _OldContext(xmlStructuredErrorContext), _Old(xmlStructuredError), _OldGenericContext(xmlGenericErrorContext),
          _OldGeneric(xmlGenericError) {
        xmlSetStructuredErrorFunc(this, &OnError);
        xmlSetGenericErrorFunc(this, &OnGeneric);
    }
    ~TyRegexpErrorScope() {
        xmlSetStructuredErrorFunc(_OldContext, _Old);
        xmlSetGenericErrorFunc(_OldGenericContext, _OldGeneric);
    }
    TyRegexpErrorScope(const TyRegexpErrorScope &) = delete;
    TyRegexpErrorScope &operator=(const TyRegexpErrorScope &) = delete;
    QString getReason() const { return _Reason.trimmed(); }

private:
    static void OnError(void *Context, xmlErrorPtr Error) {
        auto *self = static_cast<TyRegexpErrorScope *>(Context);
        if (self->_Reason.isEmpty() && Error && Error->message)
            self->_Reason = QString::fromUtf8(Error->message);
    }
    static void OnGeneric(void *, const char *, ...) {}

    void *_OldContext;
    xmlStructuredErrorFunc _Old;
    void *_OldGenericContext;
    xmlGenericErrorFunc _OldGeneric;
    QString _Reason;
};

class CyRegExpr : public CyObject, public virtual IyRegExpr {
public:
    CyRegExpr(const QString &Pattern, TyRegexp Regexp) : _Pattern(Pattern), _Regexp(std::move(Regexp)) {}
    bool Matches(const QString &Text) override {
        const QByteArray text = Text.toUtf8();
        return xmlRegexpExec(_Regexp.get(), reinterpret_cast<const xmlChar *>(text.constData())) == 1;
    }
    QString getPattern() override { return _Pattern; }

private:
    const QString _Pattern;
    TyRegexp _Regexp;
};

} // namespace

Ref<IyRegExpr> CyXMLPatternParser::Parse() {
    const QByteArray pattern = _Pattern.toUtf8();
    TyRegexpErrorScope errors;
    TyRegexp regexp(xmlRegexpCompile(reinterpret_cast<const xmlChar *>(pattern.constData())));
    if (!regexp)
        throw EXMLPatternException(yString::Format(SInvalidPattern, {_Pattern, errors.getReason()}));
    return New<CyRegExpr>(_Pattern, std::move(regexp));
}
