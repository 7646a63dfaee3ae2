// The global parameters of a stylesheet run: stored texts, stylesheet
// defaults against outside values, and the filtered text.
#include "XML/MSXMLHexDecoder_y.h"
#include "XML/MSXMLHexEncoder_y.h"
#include "XMLProcessor/XSLTParameters_y.h"

#include <gtest/gtest.h>

namespace {

// Checks how a set of parameters is merged from stored text, from the declarations of a stylesheet
// and from scenario values, and what it writes back. The constructor reads stored text,
// AddForcedFromXSLT brings in declarations, and AddNotForcedFromScenario and setValues bring in
// values from outside. The order of these calls is part of what is tested. Two texts come out: the
// unfiltered one has every value, and the filtered one leaves out defaults, static parameters and
// undeclared ones. Entries builds such texts, both as input and as expectation.
QString Entries(std::initializer_list<std::pair<const char16_t *, const char16_t *>> Pairs) {
    QString data;
    // Each entry is name, U+D800, value, U+D801. Both separators are lone high surrogates, which
    // well-formed text cannot contain, so names and values need no escaping here.
    for (const auto &[name, value] : Pairs)
        data += QString::fromUtf16(name) + QChar(0xD800) + QString::fromUtf16(value) + QChar(0xD801);
    return data;
}

// Builds a dictionary of declarations as the analysis would deliver it. In each record the two
// arrays run in parallel: the attribute at one index has the value at the same index.
Ref<IyXSLTElementDictionary> Declarations(std::initializer_list<std::pair<TyArrayOfString, TyArrayOfString>> Records) {
    Ref<IyXSLTElementDictionary> d = New<CyFastObjectDictionary<IyXSLTElement>>();
    for (const auto &[names, values] : Records)
        d->Insert(New<CyXSLTElementFixed>(names, values, QString()));
    return d;
}

// Declares a single parameter p with the given select. A null argument leaves that attribute out
// altogether, which is not the same as an empty one.
Ref<IyXSLTElementDictionary> P(const char16_t *Select, const char16_t *Static = nullptr,
                               const char16_t *ShadowStatic = nullptr) {
    TyArrayOfString names{u"name"_qs, u"select"_qs}, values{u"p"_qs, QString::fromUtf16(Select)};
    if (Static) {
        names.push_back(u"static"_qs);
        values.push_back(QString::fromUtf16(Static));
    }
    if (ShadowStatic) {
        names.push_back(u"_static"_qs);
        values.push_back(QString::fromUtf16(ShadowStatic));
    }
    return Declarations({{names, values}});
}

TEST(XSLTParameters, StoredTexts) {
    // A text without a terminator holds no complete entry, so it gives as little as an empty text
    // does.
    for (const QString &nothing : {QString(), u"no terminator"_qs}) {
        const Ref<IyXSLTParameters> set = New<CyXSLTParameters>(nothing);
        EXPECT_EQ(set->getCount(), 0);
        EXPECT_TRUE(set->getDataFiltered().isEmpty());
        EXPECT_TRUE(set->getDataUnfiltered().isEmpty());
    }
    const QString stored = Entries({{u"{urn:x}a", u"'v'"}, {u"b", u"2"}});
    const Ref<IyXSLTParameters> set = New<CyXSLTParameters>(stored);
    ASSERT_EQ(set->getCount(), 2);
    // The set sorts by full name, and "b" comes before "{", so the entry stored second is at index
    // 0. The text written back follows this order and not the stored one.
    EXPECT_EQ(set->getClarkNames(0), u"b"_qs);
    EXPECT_EQ(set->getLocalNames(1), u"a"_qs);
    EXPECT_EQ(set->getNamespaces(1), u"urn:x"_qs);
    EXPECT_TRUE(set->getNamespaces(0).isEmpty());
    EXPECT_EQ(set->getValues(1), u"'v'"_qs);
    EXPECT_EQ(set->getDataUnfiltered(), Entries({{u"b", u"2"}, {u"{urn:x}a", u"'v'"}}));
    EXPECT_FALSE(set->getDataIsUnreadable());

    // A later entry of one name wins; text after the last terminator goes.
    const Ref<IyXSLTParameters> twice = New<CyXSLTParameters>(Entries({{u"a", u"1"}, {u"a", u"2"}}) + u"tail"_qs);
    EXPECT_EQ(twice->getCount(), 1);
    EXPECT_EQ(twice->getValues(0), u"2"_qs);
}

// The settings cell of a stored text writes each separator as an escape.
TEST(XSLTParameters, StoredTextInASettingsCell) {
    const QString stored = Entries({{u"b", u"'x y'"}});
    const QString cell = CyMSXMLHexEncoder::Encode(stored);
    // The space becomes an escape as well, ~0020, while letters and quotes stay as they are.
    EXPECT_EQ(cell, u"b~D800'x~0020y'~D801"_qs);
    EXPECT_EQ(New<CyXSLTParameters>(CyMSXMLHexDecoder::Decode(cell))->getDataUnfiltered(), stored);
}

// A text that cannot be read is not the same as no parameters.
TEST(XSLTParameters, UnreadableTextSaysSo) {
    const Ref<IyXSLTParameters> empty = New<CyXSLTParameters>(QString());
    EXPECT_FALSE(empty->getDataIsUnreadable());
    EXPECT_FALSE(New<CyXSLTParameters>()->getDataIsUnreadable());

    // A good entry for a, then b with an end mark but no separator before it. The count of 0 shows
    // that one bad entry discards the whole text, including a.
    const QString malformed = Entries({{u"a", u"1"}}) + u"b"_qs + QChar(0xD801);
    const Ref<IyXSLTParameters> broken = New<CyXSLTParameters>(malformed);
    EXPECT_EQ(broken->getCount(), 0);
    EXPECT_TRUE(broken->getDataIsUnreadable());
    EXPECT_TRUE(New<CyXSLTParameters>(u"no terminator"_qs)->getDataIsUnreadable());
}

TEST(XSLTParameters, DefaultsAgainstOutsideValues) {
    struct {
        const char16_t *Restored; // null: nothing restored
        const char16_t *Value;
        bool IsDefault;
        const char16_t *Filtered; // null: empty
    } rows[] = {
        {u"2", u"2", false, u"2"},
        {u"1", u"1", true, nullptr},
        {u"", u"", true, nullptr},
        {nullptr, u"1", true, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Restored ? QString::fromUtf16(row.Restored).toStdString() : "none");
        // The stored value goes in before the declaration, as when a saved scenario is opened; the
        // case after the loop uses the other order.
        const Ref<IyXSLTParameters> set = New<CyXSLTParameters>(row.Restored ? Entries({{u"p", row.Restored}})
                                                                             : QString());
        set->AddForcedFromXSLT(P(u"1"));
        ASSERT_EQ(set->getCount(), 1);
        EXPECT_EQ(set->getValues(0), QString::fromUtf16(row.Value));
        EXPECT_EQ(set->getDefaultValues(0), u"1"_qs);
        EXPECT_EQ(set->getIsDefaultValues(0), row.IsDefault);
        EXPECT_EQ(set->getDataFiltered(), row.Filtered ? Entries({{u"p", row.Filtered}}) : QString());
        // The unfiltered text contains p in every row, so a value equal to the default is not lost
        // when it is saved.
        EXPECT_EQ(set->getDataUnfiltered(), Entries({{u"p", row.Value}}));
    }

    // Declarations added first are overwritten by scenario values.
    const Ref<IyXSLTParameters> dialog = New<CyXSLTParameters>();
    dialog->AddForcedFromXSLT(P(u"1"));
    dialog->AddNotForcedFromScenario(u"p"_qs, u"5"_qs);
    EXPECT_EQ(dialog->getDataFiltered(), Entries({{u"p", u"5"}}));

    // An edited default counts as set from outside.
    const Ref<IyXSLTParameters> edited = New<CyXSLTParameters>();
    edited->AddForcedFromXSLT(P(u"1"));
    edited->setValues(0, u"3"_qs);
    EXPECT_EQ(edited->getDataFiltered(), Entries({{u"p", u"3"}}));
}

TEST(XSLTParameters, StaticAndUndeclaredParameters) {
    // The second declaration has _static="x": a shadow attribute makes the parameter static
    // whatever its value says.
    for (const auto &declaration : {P(u"1", u"yes"), P(u"1", nullptr, u"x")}) {
        const Ref<IyXSLTParameters> fresh = New<CyXSLTParameters>();
        fresh->AddForcedFromXSLT(declaration);
        // A static parameter that was not stored before is not added to the set at all.
        EXPECT_EQ(fresh->getCount(), 0);

        const Ref<IyXSLTParameters> restored = New<CyXSLTParameters>(Entries({{u"p", u"2"}}));
        restored->AddForcedFromXSLT(declaration);
        // A stored value of a parameter that is now static is not passed to the run, but it stays
        // in the unfiltered text and so survives saving.
        EXPECT_TRUE(restored->getDataFiltered().isEmpty());
        EXPECT_EQ(restored->getDataUnfiltered(), Entries({{u"p", u"2"}}));
    }

    // q is stored, but the stylesheet declares only p. It stays in the set, sorted after p, with
    // no default to compare with.
    const Ref<IyXSLTParameters> stale = New<CyXSLTParameters>(Entries({{u"q", u"9"}}));
    stale->AddForcedFromXSLT(P(u"1"));
    ASSERT_EQ(stale->getCount(), 2);
    EXPECT_EQ(stale->getClarkNames(1), u"q"_qs);
    EXPECT_FALSE(stale->getIsDefaultValues(1));
    EXPECT_TRUE(stale->getDefaultValues(1).isEmpty());
    // Empty for two reasons: p has its default value, and q is not declared.
    EXPECT_EQ(stale->getDataFiltered(), QString());
    EXPECT_EQ(stale->getDataUnfiltered(), Entries({{u"p", u"1"}, {u"q", u"9"}}));
}

// Two declarations of one name: the later default is in force, the first
// declaration is the one compared with.
TEST(XSLTParameters, TwoDeclarationsOfOneName) {
    const Ref<IyXSLTParameters> set = New<CyXSLTParameters>();
    set->AddForcedFromXSLT(P(u"1"));
    set->AddForcedFromXSLT(P(u"2"));
    ASSERT_EQ(set->getCount(), 1);
    // The value comes from the second declaration and the default from the first. So 2 is compared
    // with 1, and the parameter does not count as default although nobody has set it.
    EXPECT_EQ(set->getValues(0), u"2"_qs);
    EXPECT_EQ(set->getDefaultValues(0), u"1"_qs);
    EXPECT_FALSE(set->getIsDefaultValues(0));
    // The value set is the one already there and equals the later default, and it is still passed
    // on.
    set->setValues(0, u"2"_qs);
    EXPECT_EQ(set->getDataFiltered(), Entries({{u"p", u"2"}}));
}

} // namespace
