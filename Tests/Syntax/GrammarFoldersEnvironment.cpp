// The colouring of XSLT, Schematron and XProc learns which attributes hold
// XPath from the program's own schemas, through the grammar manager. As the
// program's start-up does, this binary gives the manager a per-user Syntax
// folder (below the temporary home) and the redirector the shipped
// Frameworks copies, also of the W3C schemas they import.
#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XML/XMLFootprintRootSchema_y.h"

#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class TyGrammarFolders : public testing::Environment {
public:
    void SetUp() override {
        const QString syntax =
            QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("Tarnwick 22/Syntax"));
        QDir().mkpath(syntax);
        const QString syntaxURL = QUrl::fromLocalFile(syntax).toString(QUrl::FullyEncoded) + u'/';
        SetFootprintFoldersHook([syntaxURL] { return TyFootprintFolders{QString(), QString(), syntaxURL}; });
        InstallRedirectorAsMSXMLURLOpener();
        SetRedirectorFrameworksFolder(
            QUrl::fromLocalFile(QDir(TestDataPath("/../../Frameworks")).absolutePath()).toString() + u'/');
    }
    void TearDown() override {
        SetRedirectorFrameworksFolder(QString());
        UninstallRedirectorAsMSXMLURLOpener();
        SetFootprintFoldersHook(nullptr);
    }
};

const testing::Environment *const GrammarFolders = testing::AddGlobalTestEnvironment(new TyGrammarFolders);

} // namespace
