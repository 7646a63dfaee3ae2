// Names of one document rewritten into another's prefixes by namespace.
#include "Windows/Completion/XMLPrefixMappingsTranslator_y.h"

#include "XML/XMLPrefixMappings_y.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using TyBindings = std::initializer_list<std::pair<const char *, const char *>>;

Ref<IyXMLPrefixMappings> TranslatorMappings(TyBindings Bindings) {
    const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    for (const auto &[prefix, uri] : Bindings)
        mappings->setNamespaceURIByPrefix(QString::fromUtf8(prefix), QString::fromUtf8(uri));
    return mappings;
}

} // namespace

TEST(XMLPrefixMappingsTranslator, NamesTakeTheTargetsPrefixOfTheirNamespace) {
    const struct {
        TyBindings Source, Target;
        const char *Name;
        bool Attribute;
        const char *Translated; // null: no translation
    } cases[] = {
        {{{"a", "urn:n"}}, {{"b", "urn:n"}}, "a:x", false, "b:x"},
        {{{"a", "urn:n"}}, {{"b", "urn:n"}}, "a:x", true, "b:x"},
        // Of two target prefixes the ordinally first; a default namespace
        // comes before every prefix.
        {{{"a", "urn:n"}}, {{"d", "urn:n"}, {"c", "urn:n"}}, "a:x", false, "c:x"},
        {{{"a", "urn:n"}}, {{"c", "urn:n"}, {"", "urn:n"}}, "a:x", false, "x"},
        // Unprefixed attributes are in no namespace on either side.
        {{{"", "urn:n"}}, {{"b", "urn:n"}}, "x", true, "x"},
        // Unprefixed elements: themselves when neither side has a default
        // namespace, the target's prefix of the source's default one, and
        // nothing when only the target has one.
        {{{"a", "urn:n"}}, {{"b", "urn:n"}}, "x", false, "x"},
        {{{"", "urn:n"}}, {{"b", "urn:n"}}, "x", false, "b:x"},
        {{{"a", "urn:n"}}, {{"", "urn:m"}}, "x", false, nullptr},
        // A prefix the source does not bind, or one without a counterpart.
        {{{"a", "urn:n"}}, {{"b", "urn:n"}}, "z:x", false, nullptr},
        {{{"a", "urn:n"}}, {{"b", "urn:m"}}, "a:x", true, nullptr},
        // A name with two colons is left out without an error.
        {{{"a", "urn:n"}}, {{"b", "urn:n"}}, "a:x:y", false, nullptr},
    };
    for (const auto &c : cases) {
        const Ref<IyXMLPrefixMappingsTranslator> translator = New<CyXMLPrefixMappingsTranslator>(
            TranslatorMappings(c.Source), TranslatorMappings(c.Target));
        QString translated = QStringLiteral("unchanged");
        const QString name = QString::fromUtf8(c.Name);
        const bool found = c.Attribute ? translator->TranslateAttributeQName(name, translated)
                                       : translator->TranslateElementQName(name, translated);
        SCOPED_TRACE(std::string(c.Name) + (c.Attribute ? " as attribute" : " as element"));
        EXPECT_EQ(found, c.Translated != nullptr);
        EXPECT_EQ(translated, c.Translated ? QString::fromUtf8(c.Translated) : QStringLiteral("unchanged"));
    }
}
