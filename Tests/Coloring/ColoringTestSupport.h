#pragma once
// Helpers of the colouring tests: scheme documents from files, the messages
// shown, a temporary folder named "Themes" (whose schema comes from the
// program's themes folder), and the editing of the active scheme in memory
// the way the colours dialog does it.

#include "Collections/Hooks_y.h"
#include "Coloring/ColoringManager_y.h"
#include "IO/URL_y.h"
#include "Support/TestPaths.h"
#include "System/Folders_y.h"
#include "System/SettingsLoader_y.h"
#include "System/Settings_y.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline QString ColoringTestData(const QString &Name) { return TestDataPath("/Coloring/") + Name; }

// The "TN:categories" element of a scheme file, prefix TN bound.
inline Ref<IyDOMNode> SchemeCategories(const QString &Path) {
    const Ref<IyDOMDocument> document = CySettingsLoader::LoadXMLDOMDocument(
        New<CyURL>(New<CyLocalURL>(New<CyPath>(Path))->getToStr()));
    return document->selectSingleNode(QStringLiteral("/TN:colors/TN:categories"));
}

// Collects the texts of the message boxes shown while it lives.
class TyMessageCollector {
public:
    TyMessageCollector() {
        SetMessageBoxHook([this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            Texts << Text;
            return idOK;
        });
    }
    ~TyMessageCollector() { SetMessageBoxHook(nullptr); }
    QStringList Texts;
};

// A fresh folder ".../Themes" with copies of the named test themes.
class TyThemesFolder {
public:
    explicit TyThemesFolder(const QStringList &Names) {
        QDir(_Root.path()).mkpath(QStringLiteral("Themes"));
        for (const QString &name : Names)
            QFile::copy(ColoringTestData(QStringLiteral("Themes/") + name), Path() + u'/' + name);
    }
    QString Path() const { return _Root.path() + QStringLiteral("/Themes"); }

private:
    QTemporaryDir _Root;
};

// The open copy of the default scheme, as the colours dialog edits it.
inline void SetSchemeColor(const QString &Category, const QString &Item, const QString &Which, const QString &Text) {
    const Ref<IyDOMNode> node =
        Settings()
            ->Open(QStringLiteral("Themes/Tarnwick%20Light.xml"), false)
            ->Open(QStringLiteral(
                       "/TN:colors/TN:categories/TN:category[TN:name='%1']/TN:items/TN:item[TN:name='%2']/TN:%3")
                       .arg(Category, Item, Which));
    ASSERT_TRUE(node);
    node->setText(Text);
}

// Activates the default scheme and, at the end, drops in-memory edits.
class TyDefaultSchemeFixture : public ::testing::Test {
protected:
    void SetUp() override { ColoringManager()->Activate(QStringLiteral("Tarnwick Light")); }
    void TearDown() override {
        ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
        ColoringManager()->Invalidate(true);
    }
};
