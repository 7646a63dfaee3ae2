#include "XMLProcessor/XPathProcessor_y.h"

#include "XMLProcessor/XMLErr_y.h"

#include <algorithm>
#include <vector>

namespace {

// The position map of AdjustXPath: its IDs arrive in ascending order, so
// entering one appends; the general operations keep the sorted order.
class CyXPathErrAssoc : public CyObject, public virtual IyFastIntegerAssoc {
public:
    explicit CyXPathErrAssoc(size_t Capacity) {
        _IDs.reserve(Capacity);
        _Values.reserve(Capacity);
    }
    // For the scan: ID above every present one.
    void Append(int32_t ID, int32_t Value) {
        _IDs.push_back(ID);
        _Values.push_back(Value);
    }

    bool Find(int32_t ID, int32_t &Where) override {
        const auto it = std::lower_bound(_IDs.begin(), _IDs.end(), ID);
        Where = int32_t(it - _IDs.begin());
        return it != _IDs.end() && *it == ID;
    }
    bool Find(int32_t ID) override {
        int32_t where;
        return Find(ID, where);
    }
    void Remove(int32_t ID) override {
        int32_t where;
        yAssert(Find(ID, where), FAST_ASSOC_MODULE, 480);
        _IDs.erase(_IDs.begin() + where);
        _Values.erase(_Values.begin() + where);
    }
    void Clear() override {
        _IDs.clear();
        _Values.clear();
    }
    int32_t getCount() override { return int32_t(_IDs.size()); }
    int32_t getIDs(int32_t Index) override { return _IDs.at(size_t(Index)); }
    int32_t getValuesByID(int32_t ID) override {
        int32_t where;
        yAssert(Find(ID, where), FAST_ASSOC_MODULE, 506);
        return _Values[size_t(where)];
    }
    void setValuesByID(int32_t ID, int32_t Value) override {
        int32_t where;
        if (Find(ID, where)) {
            _Values[size_t(where)] = Value;
        } else {
            _IDs.insert(_IDs.begin() + where, ID);
            _Values.insert(_Values.begin() + where, Value);
        }
    }
    int32_t getValuesByIndex(int32_t Index) override { return _Values.at(size_t(Index)); }
    void setValuesByIndex(int32_t Index, int32_t Value) override { _Values.at(size_t(Index)) = Value; }
    bool getIsMember(int32_t ID) override { return Find(ID); }
    QString getText(const QString &Separator) override {
        QString text;
        for (size_t i = 0; i < _IDs.size(); ++i)
            text += QString::number(_IDs[i]) + u'>' + QString::number(_Values[i]) + Separator;
        return text;
    }

private:
    std::vector<int32_t> _IDs;
    std::vector<int32_t> _Values;
};

struct TyReference {
    QStringView Text;
    char16_t Character;
};

// The only references an attribute's XPath is decoded for.
constexpr TyReference References[] = {
    {u"&lt;", u'<'},    {u"&gt;", u'>'},    {u"&amp;", u'&'},   {u"&apos;", u'\''}, {u"&quot;", u'"'},
    {u"&#34;", u'"'},   {u"&#39;", u'\''},  {u"&#x9;", u'\t'},  {u"&#xA;", u'\n'},  {u"&#xD;", u'\r'},
};

// The reference that starts at P (an "&"), or null.
const TyReference *MatchReference(const char16_t *P, const char16_t *End) {
    const QStringView rest(P, End - P);
    for (const TyReference &r : References)
        if (rest.startsWith(r.Text))
            return &r;
    return nullptr;
}

} // namespace

QString CyXPathProcessor::AdjustXPath(const QString &XPath, Ref<IyFastIntegerAssoc> &XPathErrAssoc) {
    const char16_t *const begin = reinterpret_cast<const char16_t *>(XPath.constData());
    const char16_t *end = begin + XPath.size();
    // A U+0000 ends the text as its end does.
    end = std::find(begin, end, u'\0');
    const Ref<CyXPathErrAssoc> map = New<CyXPathErrAssoc>(size_t(end - begin) + 3);
    map->Append(-1, -1);
    QString adjusted(end - begin, Qt::Uninitialized);
    char16_t *const out = reinterpret_cast<char16_t *>(adjusted.data());
    int32_t q = 0;
    const char16_t *p = begin;
    while (p < end) {
        map->Append(q, int32_t(p - begin));
        if (*p == u'&') {
            if (const TyReference *r = MatchReference(p, end)) {
                out[q++] = r->Character;
                p += r->Text.size();
                continue;
            }
        }
        out[q++] = *p++;
    }
    map->Append(q, int32_t(p - begin));
    map->Append(q + 1, int32_t(p - begin) + 1);
    adjusted.truncate(q);
    XPathErrAssoc = map;
    return adjusted;
}

Ref<IyXMLErr> CyXPathProcessor::AdjustXPathErr(const Ref<IyXMLErr> &XPathErr,
                                               const Ref<IyFastIntegerAssoc> &XPathErrAssoc) {
    const Ref<IyXMLLocation> location = XPathErr->getLocation();
    const auto mapped = [&](int32_t Linepos) {
        int32_t where;
        return XPathErrAssoc->Find(Linepos, where) ? XPathErrAssoc->getValuesByIndex(where) : Linepos;
    };
    const Ref<IyXMLLocation> adjusted =
        New<CyXMLLocation>(location->getURL(), location->getLine(), mapped(location->getLinepos()),
                           location->getLine2(), mapped(location->getLinepos2()), location->getXMLAddressWithText(),
                           location->getXPath());
    return New<CyXMLErr>(XPathErr->getProcessorInfo(), adjusted, XPathErr->getReason(), XPathErr->getReasonDoc(),
                         XPathErr->getReasonID(), XPathErr->getReasonParameters(), XPathErr->getSeverity());
}

Ref<IXMLDOMXPathList> CyXPathProcessor::EvaluateFromXMLInputData(const QString &Expression,
                                                                 const Ref<IyXMLInputData> &XMLInputData,
                                                                 Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErr> &XPathErr) {
    return EvaluateFromXMLInputData(Expression, XMLInputData,
                                    XMLInputData->getFiletype()->getAsXML()->getXMLPrefixMappings(), XMLErrs,
                                    XPathErr);
}

Ref<IXMLDOMXPathList> CyXPathProcessor::EvaluateFromXMLInputData(
    const QString &Expression, const Ref<IyXMLInputData> &XMLInputData,
    const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace, Ref<IyXMLErrs> &XMLErrs,
    Ref<IyXMLErr> &XPathErr) {
    const Ref<IyXOMInputTree> tree = OpenXOMProcessor()->OpenXOMInputTreeFromXMLInputData(XMLInputData, XMLErrs);
    if (!tree) {
        XPathErr = nullptr;
        return nullptr;
    }
    return EvaluateFromXOMInputTree(Expression, tree, XMLPrefixMappingsWithPrefixDefaultNamespace, XPathErr);
}

Ref<IXMLDOMXPathList> CyXPathProcessor::EvaluateFromXMLInputTree(
    const QString &Expression, const Ref<IyObject> &XMLInputTree,
    const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace, Ref<IyXMLErr> &XPathErr) {
    return EvaluateFromXMLInputTree(Expression, XMLInputTree, XMLPrefixMappingsWithPrefixDefaultNamespace,
                                    New<CyXSLTParameters>(), XPathErr);
}

Ref<IXMLDOMXPathList> CyXPathProcessor::EvaluateFromXOMInputTree(
    const QString &Expression, const Ref<IyXOMInputTree> &XOMInputTree,
    const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace, Ref<IyXMLErr> &XPathErr) {
    return EvaluateFromXOMInputTree(Expression, XOMInputTree, XMLPrefixMappingsWithPrefixDefaultNamespace,
                                    New<CyXSLTParameters>(), XPathErr);
}
