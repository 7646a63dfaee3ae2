// The translation catalogue: its file format, string-table blocks, form
// resources, translating a catalogue in place, and the lookups that consult
// a loaded catalogue before the built-in texts.
#include "Localization/Localizer_y.h"
#include "Localization/ResourceStreams_y.h"
#include "Localization/ResourcesRedirection_y.h"
#include "Localization/Resources_y.h"

#include "Collections/Exception_y.h"
#include "LocalizationTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <tuple>

namespace {

const ResourceString SSave("ResourceModuleTest", "&Save");
const ResourceString SSeparator("ResourceModuleTest", "-");
const ResourceString SCount("ResourceModuleTest", "%d files");
const ResourceString SUntranslated("ResourceModuleTest", "Left as it is");
// A title that shares its text with the menu entry &Save, and an entry whose
// access key stays untranslated.
const ResourceString SSaveTitle("ResourceModuleTest", "Save");
const ResourceString SOpen("ResourceModuleTest", "&Open");
// The same text declared twice, as two units may; and one that sorts first.
const ResourceString SSaveAgain("ResourceModuleTest", "&Save");
const ResourceString SFirst("AAResourceModuleTest", "First");

const TyFormDeclaration gFindForm("TyResourceModuleTestFindForm",
                                  {
                                      {"", &QDialog::staticMetaObject, "Caption", "Find"},
                                      {"FindButton", &QPushButton::staticMetaObject, "Caption", "&Find Next"},
                                  });

QByteArray FileBytes(const QString &Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Ref<IyPO> GermanTable() {
    Ref<IyPO> po = New<CyPO>();
    po->Insert(QStringLiteral("Save"), QString(), QStringLiteral("Spei&chern"));
    po->Insert(QStringLiteral("%d files"), QString(), QStringLiteral("%d Dateien"));
    po->Insert(QStringLiteral("Find"), QString(), QStringLiteral("Suchen"));
    po->Insert(QStringLiteral("Find Next"), QString(), QStringLiteral("Weitersuchen"));
    return po;
}

class ResourceModuleTest : public ::testing::Test {
protected:
    void SetUp() override { _Path = _Dir.filePath(QStringLiteral("tarnwick")); }
    void TearDown() override { FreeResourceModule(); }
    QTemporaryDir _Dir;
    QString _Path;
};

} // namespace

TEST(ResourceFormatTest, BlocksNamesAndFormsRoundTrip) {
    const QStringList values{QStringLiteral("a"), QString(), QStringLiteral("Größe")};
    const QByteArray block = EncodeStringBlock(values);
    QStringList expected = values;
    while (expected.size() < 16)
        expected << QString();
    EXPECT_EQ(DecodeStringBlock(block), expected);
    // Sixteen zero lengths for an empty block.
    EXPECT_EQ(EncodeStringBlock({}), QByteArray(32, '\0'));
    EXPECT_EQ(EncodeStringBlock({QStringLiteral("ab")}).left(6), QByteArray("\x02\x00"
                                                                            "a\x00"
                                                                            "b\x00",
                                                                            6));
    EXPECT_FALSE(MessageOf([] { EncodeStringBlock({QString(65536, u'x')}); }).isEmpty());
    EXPECT_TRUE(MessageOf([] { EncodeStringBlock({QString(65535, u'x')}); }).isEmpty());
    EXPECT_FALSE(MessageOf([&] { DecodeStringBlock(block.left(block.size() - 1)); }).isEmpty());

    const std::vector<TyResourceStringEntry> names{{QStringLiteral("Ctx"), QStringLiteral("Text")}};
    const auto decoded = DecodeStringNames(EncodeStringNames(names));
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].BuiltIn, QStringLiteral("Text"));

    const TyFormTexts texts = gFindForm.getBuiltInTexts();
    EXPECT_TRUE(IsFormTextsData(EncodeFormTexts(texts)));
    EXPECT_EQ(DecodeFormTexts(EncodeFormTexts(texts)), texts);
}

TEST_F(ResourceModuleTest, ProgramCatalogueHoldsEveryDeclaredText) {
    WriteProgramResources(_Path);
    const TyResourceEntries entries = ReadResourceModule(_Path);
    std::vector<TyResourceStringEntry> names;
    QStringList strings;
    bool form = false;
    for (const TyResourceEntry &e : entries) {
        if (!e.Type->getIsNumber())
            names = DecodeStringNames(e.Data);
        else if (e.Type->getNumber() == cResourceTypeString)
            strings += DecodeStringBlock(e.Data);
        else if (e.ID->getName() == u"TyResourceModuleTestFindForm")
            form = DecodeFormTexts(e.Data) == gFindForm.getBuiltInTexts();
    }
    EXPECT_TRUE(form);
    const std::vector<TyResourceStringEntry> registered = RegisteredResourceStrings();
    ASSERT_EQ(names.size(), registered.size());
    ASSERT_GE(strings.size(), qsizetype(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i].Context, registered[i].Context);
        EXPECT_EQ(strings[qsizetype(i)], registered[i].BuiltIn);
    }
    // Texts declared inside function bodies are registered too.
    (void)RESOURCE_STRING("ResourceModuleTest", "Declared in a function");
    bool found = false;
    for (const TyResourceStringEntry &e : registered)
        found = found || e.BuiltIn == u"Declared in a function";
    EXPECT_TRUE(found);
}

// The catalogue numbers the texts in this order: a repeat or a step out of
// order would shift every translation after it.
TEST(RegisteredResourceStringsTest, ListEachTextOnceByContextThenText) {
    const std::vector<TyResourceStringEntry> registered = RegisteredResourceStrings();
    ASSERT_FALSE(registered.empty());
    int saves = 0;
    for (size_t i = 0; i < registered.size(); ++i) {
        saves += registered[i].Context == u"ResourceModuleTest" && registered[i].BuiltIn == u"&Save";
        if (i > 0) {
            EXPECT_LT(std::tie(registered[i - 1].Context, registered[i - 1].BuiltIn),
                      std::tie(registered[i].Context, registered[i].BuiltIn))
                << i;
        }
    }
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(std::any_of(registered.begin(), registered.end(),
                            [](const TyResourceStringEntry &E) { return E.BuiltIn == SFirst.getBuiltIn(); }));
}

TEST_F(ResourceModuleTest, ResourcesAreListedReadAndRewritten) {
    WriteProgramResources(_Path);
    Ref<IyResources> resources = New<CyResources>(_Path);
    ASSERT_GT(resources->getCount(), 2);
    int strings = 0, forms = 0, unknown = 0;
    for (int32_t i = 0; i < resources->getCount(); ++i) {
        switch (resources->getResources(i)->getType_()) {
        case TyResourceType::rtString:
            ++strings;
            break;
        case TyResourceType::rtData:
            ++forms;
            break;
        case TyResourceType::rtUnknown:
            ++unknown;
            break;
        }
    }
    EXPECT_GE(strings, 1);
    EXPECT_GE(forms, 1);
    EXPECT_EQ(unknown, 1); // the names of the resource strings

    // Data of type 10 without the form signature is not a form.
    const QByteArray original = FileBytes(_Path);
    Ref<IyResourcesHandles> handles = New<CyResourcesHandles>(_Path);
    const Ref<IyResourceID> data = New<CyResourceID>(cResourceTypeData);
    handles->UpdateResource(data, New<CyResourceID>(QStringLiteral("PICTURE")), QByteArray("\x89PNG"));
    // Nothing reaches the file before Finish.
    EXPECT_EQ(FileBytes(_Path), original);
    handles->Finish();
    EXPECT_NE(FileBytes(_Path), original);
    Ref<IyResource> picture = New<CyResource>(New<CyResourcesHandles>(_Path),
                                              New<CyResourceID>(QStringLiteral("PICTURE")), data);
    EXPECT_EQ(picture->getType_(), TyResourceType::rtUnknown);

    EXPECT_FALSE(MessageOf([&] {
                     New<CyResourceInputStream>(New<CyResourcesHandles>(_Path), New<CyResourceID>(999u),
                                                New<CyResourceID>(cResourceTypeString));
                 }).isEmpty());
}

TEST_F(ResourceModuleTest, CollectingLeavesTheCatalogueUnchanged) {
    WriteProgramResources(_Path);
    const QByteArray before = FileBytes(_Path);
    Ref<IyPO> po = New<CyPO>();
    New<CyResourcesTranslator>()->Translate(_Path, New<CyDFMTranslatorListenerCollector>(po));
    EXPECT_EQ(FileBytes(_Path), before);
    // Texts come without "&"; separators are not offered.
    EXPECT_TRUE(po->getMsgPropertiesByMsgID(QStringLiteral("Save")).isEmpty());
    EXPECT_TRUE(po->getMsgPropertiesByMsgID(QStringLiteral("Find Next")).isEmpty());
    EXPECT_FALSE(MessageOf([&] { po->getMsgStrByMsgID(QStringLiteral("-")); }).isEmpty());
}

TEST_F(ResourceModuleTest, TranslatedCatalogueAnswersLookups) {
    WriteProgramResources(_Path);
    New<CyResourcesTranslator>()->Translate(_Path, New<CyDFMTranslatorListenerTranslator>(GermanTable()));

    // Before loading: the built-in texts.
    EXPECT_EQ(SSave.get(), QStringLiteral("&Save"));
    ASSERT_TRUE(LoadResourceModule(_Path));
    EXPECT_EQ(SSave.get(), QStringLiteral("Spei&chern"));
    EXPECT_EQ(SSaveTitle.get(), QStringLiteral("Speichern"));
    EXPECT_EQ(SOpen.get(), QStringLiteral("&Open"));
    EXPECT_EQ(SCount.get(), QStringLiteral("%d Dateien"));
    EXPECT_EQ(SUntranslated.get(), QStringLiteral("Left as it is"));
    EXPECT_EQ(SSeparator.get(), QStringLiteral("-"));
    EXPECT_EQ(gFindForm.Text("", "Caption"), QStringLiteral("Suchen"));
    EXPECT_EQ(gFindForm.Text("FindButton", "Caption"), QStringLiteral("Weitersuchen"));

    // QCoreApplication::translate answers for declared texts only.
    RedirectResourceFunctions();
    EXPECT_EQ(QCoreApplication::translate("ResourceModuleTest", "&Save"), QStringLiteral("Spei&chern"));
    EXPECT_EQ(QCoreApplication::translate("ResourceModuleTest", "Undeclared"), QStringLiteral("Undeclared"));
    EXPECT_EQ(QCoreApplication::translate("OtherContext", "&Save"), QStringLiteral("&Save"));

    QDialog form;
    auto *button = new QPushButton(QStringLiteral("&Find Next"), &form);
    button->setObjectName(QStringLiteral("FindButton"));
    gFindForm.Translate(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Suchen"));
    EXPECT_EQ(button->text(), QStringLiteral("Weitersuchen"));

    FreeResourceModule();
    EXPECT_EQ(SSave.get(), QStringLiteral("&Save"));
    EXPECT_EQ(QCoreApplication::translate("ResourceModuleTest", "&Save"), QStringLiteral("&Save"));
}

TEST_F(ResourceModuleTest, MissingOrDamagedCataloguesAreNotLoaded) {
    EXPECT_FALSE(LoadResourceModule(_Path));
    EXPECT_FALSE(getIsResourceModuleLoaded());
    EXPECT_TRUE(MessageOf([&] { ReadResourceModule(_Path); }).startsWith(QStringLiteral("Cannot open \"") + _Path));

    WriteProgramResources(_Path);
    const QByteArray whole = FileBytes(_Path);
    for (const QByteArray &bad : {whole.left(whole.size() - 1), QByteArray("TWRM"), whole + 'x', QByteArray("MZ")}) {
        QFile f(_Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bad);
        f.close();
        EXPECT_EQ(MessageOf([&] { ReadResourceModule(_Path); }),
                  QStringLiteral("The file \"%1\" is not a valid translation catalogue.").arg(_Path));
        EXPECT_FALSE(LoadResourceModule(_Path));
        EXPECT_EQ(SSave.get(), QStringLiteral("&Save"));
    }
}
