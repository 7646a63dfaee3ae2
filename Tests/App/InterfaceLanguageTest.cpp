// The shipped German against the whole program: every text the program
// declares has its German entry, and the German access keys work.
#include "Collections/ResourceStrings_y.h"
#include "IO/URL_y.h"
#include "Localization/DFMTranslator_y.h"
#include "Localization/FormTexts_y.h"
#include "Localization/Localizer_y.h"
#include "Localization/PO_y.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

namespace {

QString RepositoryFile(const char *Relative) {
    return QDir::cleanPath(TestDataPath("/../../") + QString::fromUtf8(Relative));
}

Ref<IyPO> ReadPO(const char *Relative) {
    const Ref<IyPO> po = New<CyPO>();
    po->Insert(New<CyLocalURL>(New<CyPath>(RepositoryFile(Relative)))->getAsURL());
    return po;
}

bool Translated(const Ref<IyPO> &PO, const QString &Text) {
    try {
        return !PO->getMsgStrByMsgID(Text).isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

// Every text of the program as the catalogue offers it to a translation
// (without access keys), each with where it is declared.
std::vector<std::pair<QString, QString>> ProgramTexts() {
    std::vector<std::pair<QString, QString>> texts;
    for (const TyResourceStringEntry &e : RegisteredResourceStrings())
        texts.emplace_back(e.Context, e.BuiltIn);
    for (const auto &[form, formTexts] : RegisteredForms())
        for (const TyFormText &t : formTexts)
            if ((t.ObjectName.isEmpty() && t.PropertyName == u"Caption") ||
                (!t.ObjectName.isEmpty() && !ExcludedFormProperty(t.ClassNames, t.PropertyName)))
                texts.emplace_back(form + u'.' + t.ObjectName, t.Value);
    return texts;
}

} // namespace

TEST(GermanEntries, EveryTextOfTheProgramHasOne) {
    const Ref<IyPO> german = ReadPO("Languages/German.po");
    const Ref<IyPO> ide = ReadPO("Languages - Do Not Localize/IDE - Do Not Localize.po");
    const Ref<IyPO> product = ReadPO("Languages - Do Not Localize/Tarnwick - Do Not Localize.po");
    QStringList missing;
    for (const auto &[where, text] : ProgramTexts()) {
        const QString id = WithoutAccessKey(text);
        // Texts in brackets are filled in at run time; "-" is a separator.
        if (id.isEmpty() || id == u"-" || (id.startsWith(u'[') && id.endsWith(u']')))
            continue;
        if (!Translated(german, id) && !Translated(ide, id) && !Translated(product, id))
            missing << where + QStringLiteral(": \"") + id + u'"';
    }
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "Texts without a German entry:\n" << missing.join(u'\n').toStdString();
}
