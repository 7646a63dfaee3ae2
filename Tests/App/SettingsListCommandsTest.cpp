// The XML catalogs command: only OK rewrites the catalog file, from the list
// as the dialog left it; Cancel answers false and leaves the file alone.
#include "App/Command_xT.h"
#include "Collections/Hooks_y.h"
#include "ModelView/ModelD_y.h"
#include "System/Folders_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/XMLCatalogsDialog_y.h"

#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace SettingsListCommandsTests {

// The test runs the catalogs command twice with a hook in place of the user, and the hook adds a
// catalog to the dialog's list each time. The first run is cancelled and the second accepted, and
// the catalog file is compared on disk after each.
QByteArray CatalogFile() {
    QFile file(UserPathXMLCatalog(TyTrailingDelimiter::tdInclude) + QStringLiteral("XMLCatalog.xml"));
    // A file that cannot be opened gives a text of its own, so it is not mistaken for an empty
    // one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(XMLCatalogsCommand, OnlyOKRewritesTheCatalogFile) {
    TyModelD catalogs;
    catalogs.setFileName(QStringLiteral("XMLCatalogs.xml"));
    catalogs.setXPath(QStringLiteral("TN:xml_catalogs"));
    // Asked afresh: Cancel puts the settings' own nodes back.
    const auto rows = [&catalogs] { return catalogs.GetAsMV(QStringLiteral("TN:xml_catalogs"))->getAsList(); };
    rows()->Clear(0);
    const Ref<TxFiles> files = New<TxFiles>();
    // Writes the file from the emptied list first, so that the comparison after Cancel starts from
    // a known state.
    files->UpdateXMLCatalog(&catalogs);
    const QByteArray before = CatalogFile();
    // Runs on a failed check too, so neither the hook nor the rows stay behind for other tests.
    const auto clear = qScopeGuard([&] {
        SetDialogAnswerHook(nullptr);
        rows()->Clear(0);
    });

    SetDialogAnswerHook([](QObject &Dialog) {
        qobject_cast<TyXMLCatalogsDialog *>(&Dialog)->AppendCatalog(QStringLiteral("file:///etc/xml/cancelled.xml"));
        return idCancel;
    });
    EXPECT_FALSE(files->CustomizeXMLCatalogs(nullptr, &catalogs));
    EXPECT_EQ(CatalogFile(), before);
    // The dialog had added a row before it was cancelled, so the list has to be put back as well
    // as the file left alone.
    EXPECT_EQ(rows()->getCount0(), 0);

    SetDialogAnswerHook([](QObject &Dialog) {
        qobject_cast<TyXMLCatalogsDialog *>(&Dialog)->AppendCatalog(QStringLiteral("file:///etc/xml/kept.xml"));
        return idOK;
    });
    EXPECT_TRUE(files->CustomizeXMLCatalogs(nullptr, &catalogs));
    // Compared as bytes, with the tab and the CRLF line end.
    EXPECT_TRUE(CatalogFile().contains("\t<nextCatalog catalog=\"file:///etc/xml/kept.xml\"/>\r\n"))
        << CatalogFile().toStdString();
    EXPECT_FALSE(CatalogFile().contains("cancelled"));
}

} // namespace SettingsListCommandsTests
