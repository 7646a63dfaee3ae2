// The application commands of the help menu and the XML catalog file. The
// preference dialogs and the About box are not built yet: their commands
// stay unavailable (Command_xT.h).
#include "App/AutoUpdate_xT.h"
#include "App/Command_xT.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "IO/PathOrURL_y.h"
#include "ModelView/ModelD_y.h"
#include "Services/Wait_y.h"
#include "System/Folders_y.h"
#include "System/Help_y.h"
#include "System/Macros_y.h"
#include "System/WebBrowsers_y.h"
#include "XML/XMLCatalog_y.h"
#include "XML/XMLDOMNodeList_y.h"

namespace {

const ResourceString SNoCatalogsModel("Command_xT", "The XML catalogs have no settings.");

// A failure (no browser, a browser that cannot start) reaches the action,
// which shows it.
void ShowWebPage(const QString &Action) {
    const QString address = GetActionURL(Action);
    CyWait::BeginWait(false);
    TyScopeGuard endWait([] { CyWait::EndWait(); });
    WebBrowsers()->getDefaultWebBrowser()->OpenNewTab(address, true);
}

} // namespace

void TxFiles::UpdateXMLCatalog(TyModel *XMLCatalogsModel) {
    auto *model = dynamic_cast<TyModelD *>(XMLCatalogsModel);
    if (!model)
        throw QuintleException(SNoCatalogsModel.get());
    // Both are read before anything changes: a settings failure leaves the
    // catalog and its file as they were.
    const bool used = model->GetAsMV()->getAsObject(QStringLiteral("."))->getProperties(QStringLiteral("enabled")) ==
                      QLatin1String("true");
    // Only read, and both columns are plain values in a fixed order: the
    // rows need no declarations, whose schema would start the schema model
    // on the way to the first paint.
    const Ref<IyDOMNode> list = model->GetAsMV(QStringLiteral("TN:xml_catalogs"))->getXMLData();
    const Ref<IyStringList> rows = list ? Ref<IyStringList>(New<CyXMLDOMNodeList>(list, nullptr))
                                        : Ref<IyStringList>(New<CyNilStringList>());
    TyArrayOfString urls;
    if (used)
        for (int32_t i = 0; i < rows->getCount0(); ++i) {
            if (rows->getValueByIndex(i, 1) != QLatin1String("true"))
                continue;
            const QString url = PathOrURLToURL(ExpandMacros(rows->getValueByIndex(i, 0)));
            if (!url.isEmpty())
                urls.push_back(url);
        }
    RebuildXMLCatalog(urls, used,
                      UserPathXMLCatalog(TyTrailingDelimiter::tdInclude) + QStringLiteral("XMLCatalog.xml"));
}

bool TxFiles::CanShowHelpContents() { return true; }

void TxFiles::ShowHelpContents() { CyHelp::ShowContents(); }

bool TxFiles::CanShowHelpSearch() { return true; }

void TxFiles::ShowHelpSearch() { CyHelp::ShowSearch(); }

bool TxFiles::CanShowOnlineContactUs() { return true; }

void TxFiles::ShowOnlineContactUs() { ShowWebPage(QStringLiteral("feedback")); }

bool TxFiles::CanShowOnlineFAQ() { return true; }

void TxFiles::ShowOnlineFAQ() { ShowWebPage(QStringLiteral("faq")); }
