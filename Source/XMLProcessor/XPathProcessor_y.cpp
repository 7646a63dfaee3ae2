/*
 * Supplies the engine-independent half of XPath evaluation: the shorter overloads fill in prefix
 * mappings, a parsed tree or empty parameters and forward to fuller ones. For an XPath written
 * inside an attribute, AdjustXPath comes first and yields both the plain expression and a position
 * map. If evaluating that expression fails, AdjustXPathErr takes the error and the same map and
 * gives positions in the attribute's source text.
 */
#include "XMLProcessor/XPathProcessor_y.h"

#include "XMLProcessor/XMLErr_y.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// The position map of AdjustXPath. The scan enters the IDs -1, 0, 1, ... in
// order, so the map starts dense: the value of ID i at index i + 1, the IDs
// implied. A change that breaks that order turns it into sorted pairs.
class CyXPathErrAssoc : public CyObject, public virtual IyFastIntegerAssoc {
public:
    // Room for Count values, written by the scan through Values() (left
    // uninitialised: the scan writes each one); Finish gives the count used.
    explicit CyXPathErrAssoc(size_t Count) : _Dense(new int32_t[Count]) {}
    int32_t *Values() { return _Dense.get(); }
    void Finish(size_t Count) { _DenseCount = Count; }

    // Where is set even when the ID is absent: it is then the place where the ID would be
    // inserted, which setValuesByID relies on. In a dense map of 6 entries (IDs -1 to 4), ID 2
    // gives 3, ID -5 gives 0 and ID 10 gives 6.
    bool Find(int32_t ID, int32_t &Where) override {
        if (_Dense) {
            // Widened before adding, since the largest int32_t plus one would overflow.
            Where = std::clamp<Int64>(Int64(ID) + 1, 0, Int64(_DenseCount));
            return ID >= -1 && Int64(ID) + 1 < Int64(_DenseCount);
        }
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
        // The index found in the dense form stays right, because the conversion keeps the entries
        // in the same order.
        MakeSparse();
        _IDs.erase(_IDs.begin() + where);
        _Values.erase(_Values.begin() + where);
    }
    void Clear() override {
        MakeSparse();
        _IDs.clear();
        _Values.clear();
    }
    int32_t getCount() override { return _Dense ? int32_t(_DenseCount) : int32_t(_IDs.size()); }
    int32_t getIDs(int32_t Index) override { return _Dense ? Index - 1 : _IDs.at(size_t(Index)); }
    int32_t getValuesByID(int32_t ID) override {
        int32_t where;
        yAssert(Find(ID, where), FAST_ASSOC_MODULE, 506);
        return getValuesByIndex(where);
    }
    void setValuesByID(int32_t ID, int32_t Value) override {
        int32_t where;
        if (Find(ID, where))
            return setValuesByIndex(where, Value);
        // Only a new ID forces the sparse form; replacing the value of a present one leaves the
        // map dense.
        MakeSparse();
        _IDs.insert(_IDs.begin() + where, ID);
        _Values.insert(_Values.begin() + where, Value);
    }
    int32_t getValuesByIndex(int32_t Index) override {
        return _Dense ? _Dense[size_t(Index)] : _Values.at(size_t(Index));
    }
    void setValuesByIndex(int32_t Index, int32_t Value) override {
        (_Dense ? _Dense[size_t(Index)] : _Values.at(size_t(Index))) = Value;
    }
    bool getIsMember(int32_t ID) override { return Find(ID); }
    QString getText(const QString &Separator) override {
        QString text;
        for (int32_t i = 0; i < getCount(); ++i)
            text += QString::number(getIDs(i)) + u'>' + QString::number(getValuesByIndex(i)) + Separator;
        return text;
    }

private:
    // A non-null _Dense is what marks the dense form, so it is released last, after its values are
    // copied and the implied IDs written out. Nothing turns the map dense again.
    void MakeSparse() {
        if (!_Dense)
            return;
        _IDs.resize(_DenseCount);
        _Values.assign(_Dense.get(), _Dense.get() + _DenseCount);
        for (size_t i = 0; i < _DenseCount; ++i)
            _IDs[i] = int32_t(i) - 1;
        _Dense.reset();
    }

    std::unique_ptr<int32_t[]> _Dense;
    size_t _DenseCount = 0;
    std::vector<int32_t> _IDs;
    std::vector<int32_t> _Values;
};

// The character of the reference that starts at P (an "&") and its length,
// for exactly "&lt;", "&gt;", "&amp;", "&apos;", "&quot;", "&#34;", "&#39;",
// "&#x9;", "&#xA;" and "&#xD;"; length 0 for anything else.
int MatchReference(const char16_t *P, const char16_t *End, char16_t &Character) {
    // The length is compared first, so a reference cut off by the end of the text is never read
    // past it.
    const auto is = [&](std::u16string_view Text) {
        return size_t(End - P) >= Text.size() && std::u16string_view(P, Text.size()) == Text;
    };
    // Character is written only on a full match; AdjustXPath depends on this to keep a lone "&" as
    // it is.
    const auto match = [&](std::u16string_view Text, char16_t C) {
        if (!is(Text))
            return 0;
        Character = C;
        return int(Text.size());
    };
    // The shortest reference has four characters, so P[1] to P[3] can be read below without
    // further tests.
    if (End - P < 4)
        return 0;
    // The switch only picks the one candidate worth comparing, and match then checks the whole
    // text. "&abc;" is therefore tried as "&apos;" and gives 0.
    switch (P[1]) {
    case u'l':
        return match(u"&lt;", u'<');
    case u'g':
        return match(u"&gt;", u'>');
    case u'a':
        return P[2] == u'm' ? match(u"&amp;", u'&') : match(u"&apos;", u'\'');
    case u'q':
        return match(u"&quot;", u'"');
    case u'#':
        switch (P[2]) {
        case u'3':
            return P[3] == u'4' ? match(u"&#34;", u'"') : match(u"&#39;", u'\'');
        case u'x':
            return P[3] == u'9'   ? match(u"&#x9;", u'\t')
                   : P[3] == u'A' ? match(u"&#xA;", u'\n')
                                  : match(u"&#xD;", u'\r');
        default:
            return 0;
        }
    default:
        return 0;
    }
}

} // namespace

QString CyXPathProcessor::AdjustXPath(const QString &XPath, Ref<IyFastIntegerAssoc> &XPathErrAssoc) {
    const char16_t *const begin = reinterpret_cast<const char16_t *>(XPath.constData());
    // A U+0000 ends the text as its end does.
    const char16_t *const end = std::find(begin, begin + XPath.size(), u'\0');
    const size_t length = size_t(end - begin);
    // One pair per output character, -1, the end and one past it.
    const Ref<CyXPathErrAssoc> map = New<CyXPathErrAssoc>(length + 3);
    int32_t *values = map->Values();
    *values++ = -1;
    // The length of the source is enough, as a reference always shrinks to one character; the
    // excess is cut off after the scan.
    QString adjusted(qsizetype(length), Qt::Uninitialized);
    char16_t *const out = reinterpret_cast<char16_t *>(adjusted.data());
    int32_t q = 0;
    // p walks the source and q the output. For "a&lt;b" the output is "a<b" and the map's values
    // are -1, 0, 1, 5, 6, 7 for the IDs -1 to 4, so "b" at 2 leads back to 5. A replaced character
    // is not scanned again: "&amp;lt;" becomes "&lt;", not "<".
    for (const char16_t *p = begin; p < end; ++q) {
        *values++ = int32_t(p - begin);
        char16_t c = *p;
        int n = c == u'&' ? MatchReference(p, end, c) : 0;
        out[q] = c;
        p += n ? n : 1;
    }
    *values++ = int32_t(length);
    *values++ = int32_t(length) + 1;
    // The q output characters plus the three extra entries; this may be fewer than the room
    // reserved, and Find must not reach the unwritten rest.
    map->Finish(size_t(q) + 3);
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
    // The error and its location are built anew, so the engine's own objects stay unchanged. Only
    // the two line positions are mapped; the line numbers are carried over.
    const Ref<IyXMLLocation> adjusted = New<CyXMLLocation>(
        location->getURL(), location->getLine(), mapped(location->getLinepos()), location->getLine2(),
        mapped(location->getLinepos2()), location->getXMLAddressWithText(), location->getXPath());
    return New<CyXMLErr>(XPathErr->getProcessorInfo(), adjusted, XPathErr->getReason(), XPathErr->getReasonDoc(),
                         XPathErr->getReasonID(), XPathErr->getReasonParameters(), XPathErr->getSeverity());
}

Ref<IXMLDOMXPathList> CyXPathProcessor::EvaluateFromXMLInputData(const QString &Expression,
                                                                 const Ref<IyXMLInputData> &XMLInputData,
                                                                 Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErr> &XPathErr) {
    return EvaluateFromXMLInputData(Expression, XMLInputData,
                                    XMLInputData->getFiletype()->getAsXML()->getXMLPrefixMappings(), XMLErrs, XPathErr);
}

Ref<IXMLDOMXPathList>
CyXPathProcessor::EvaluateFromXMLInputData(const QString &Expression, const Ref<IyXMLInputData> &XMLInputData,
                                           const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                                           Ref<IyXMLErrs> &XMLErrs, Ref<IyXMLErr> &XPathErr) {
    // The document is parsed on every call; a caller with several expressions for one document can
    // open the tree once and use EvaluateFromXOMInputTree.
    const Ref<IyXOMInputTree> tree = OpenXOMProcessor()->OpenXOMInputTreeFromXMLInputData(XMLInputData, XMLErrs);
    if (!tree) {
        // Cleared so that an error left from an earlier call is not taken for a fault in the
        // expression; the reason for the null result is in XMLErrs.
        XPathErr = nullptr;
        return nullptr;
    }
    return EvaluateFromXOMInputTree(Expression, tree, XMLPrefixMappingsWithPrefixDefaultNamespace, XPathErr);
}

Ref<IXMLDOMXPathList>
CyXPathProcessor::EvaluateFromXMLInputTree(const QString &Expression, const Ref<IyObject> &XMLInputTree,
                                           const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                                           Ref<IyXMLErr> &XPathErr) {
    // The overload with parameters does the evaluation; an empty set means that no variables are
    // supplied.
    return EvaluateFromXMLInputTree(Expression, XMLInputTree, XMLPrefixMappingsWithPrefixDefaultNamespace,
                                    New<CyXSLTParameters>(), XPathErr);
}

Ref<IXMLDOMXPathList>
CyXPathProcessor::EvaluateFromXOMInputTree(const QString &Expression, const Ref<IyXOMInputTree> &XOMInputTree,
                                           const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
                                           Ref<IyXMLErr> &XPathErr) {
    return EvaluateFromXOMInputTree(Expression, XOMInputTree, XMLPrefixMappingsWithPrefixDefaultNamespace,
                                    New<CyXSLTParameters>(), XPathErr);
}
