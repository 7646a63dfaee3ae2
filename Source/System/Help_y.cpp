#include "System/Help_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/URLSyntax_y.h"
#include "System/Folders_y.h"
#include "System/WebBrowsers_y.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const ResourceString SHelpPageMissing("Help_y", "The help page \"%s\" is missing: the help of this installation "
                                                "is incomplete. Install Tarnwick again to bring it back.");

} // namespace

void CyHelp::ShowContents() { ShowTopic(56); }

void CyHelp::ShowSearch() { ShowCommand(QStringLiteral("search"), -1); }

void CyHelp::ShowTopic(int32_t TopicID) { ShowCommand(QStringLiteral("contents"), TopicID); }

void CyHelp::ShowCommand(const QString &Command, int32_t TopicID) { ShowURL(CommandURL(Command, TopicID)); }

QString CyHelp::CommandURL(const QString &Command, int32_t TopicID) {
    // The command is a value of the query: "&", "#" or a space in it must
    // not end it or start another part.
    QString url = QStringLiteral("Help.htm?command=") + QString::fromLatin1(QUrl::toPercentEncoding(Command));
    if (TopicID != -1)
        url += QStringLiteral("&topicID=") + QString::number(TopicID);
    return url;
}

QString CyHelp::HelpURL(const QString &URL) { return CyURLSyntax::Combine(AppURLHelp(), URL); }

void CyHelp::ShowURL(const QString &URL) {
    const QString url = HelpURL(URL);
    // A browser shows a missing local page as its own error, which tells
    // the user nothing about the help.
    const QString page = QUrl(url).toLocalFile();
    if (!QFileInfo(page).isFile())
        throw QuintleException(SHelpPageMissing.get(), {page});
    WebBrowsers()->getDefaultWebBrowser()->OpenNewTab(url, true);
}
