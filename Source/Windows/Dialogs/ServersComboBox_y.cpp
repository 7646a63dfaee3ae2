/*
 * Turns a chosen server name or a typed path or URL into a current item, and tells the owner
 * through OnBrowse. Enter in the edit and a choice in the list both lead to OpenByServerName or
 * OpenByPathOrURL, which set the current item, then the shown text or row, and raise OnBrowse
 * last, so that a handler finds the new state in place. Items are snapshots: they do not follow
 * later edits of the server rows until ReopenByServerNameIfNeeded compares them. The current item
 * starts as an empty object, and the methods here use it without a null test.
 */
#include "Windows/Dialogs/ServersComboBox_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/StringList_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFURL_y.h"
#include "IO/UTFUser_y.h"
#include "ModelView/Model_y.h"
#include "Remote/LoginManager_y.h"
#include "System/Macros_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"

#include <QKeyEvent>

static const ResourceString SServersURLNotValid("ServersComboBox_y", "The URL is not valid.");
static const ResourceString SServersUnknown("ServersComboBox_y", "%s\r\n\r\nUnknown server.");

namespace {

using enum TyURLPart;

// The root folder of a web server, written with or without its "/".
bool IsWebRootURL(const Ref<IyURL> &URL) {
    const QString protocol = URL->getProtocol().toLower();
    return (protocol.startsWith(QLatin1String("http:")) || protocol.startsWith(QLatin1String("https:"))) &&
           URL->getParts({urlFolders, urlFileName, urlFileExt}).size() <= 1;
}

// A plain part in the URL's escaping; one that cannot be escaped is left out.
QString EscapedPart(const Ref<IyURL> &URL, const QString &Plain) {
    try {
        return CyUTFUserPart::__INPUT__(GetURLEncoding(URL->getToStr()), Plain);
    } catch (const std::exception &) {
        return QString();
    }
}

} // namespace

Ref<IyURL> CreateFolderURL(const QString &PathOrURL) {
    // The text as typed comes first, so an ending is only added when the plain text names no
    // folder. A candidate that raises is passed over like one that is no folder, and only when all
    // three fail does the caller get an exception.
    for (const QString &candidate : {PathOrURL, PathOrURL + u'/', PathOrURL + u'\\'}) {
        try {
            const Ref<IyURL> url = New<CyURL>(CyURLSyntax::GetLongURL(PathOrURLToURL(candidate)));
            if (url->getIsFolder() || IsWebRootURL(url))
                return url;
        } catch (const std::exception &) {
            // The next candidate.
        }
    }
    throw QuintleException(QStringLiteral("CreateFolderURL"));
}

// ---------------------------------------------------------------------------

CyServersComboBoxItem::CyServersComboBoxItem() = default;

// The valid flag is only kept together with a URL, so an item that claims to be valid never
// returns null from getValidFolderURL. Path text and password stay empty here.
CyServersComboBoxItem::CyServersComboBoxItem(const QString &Name, const Ref<IyURL> &URL, bool IsTemp,
                                             bool IsValidFolderURL)
    : _Name(Name), _URL(URL), _IsTemp(IsTemp), _IsValidFolderURL(IsValidFolderURL && URL) {}

// Reads columns 0 to 3 of a row as name, place, user name and password, so the order of columns
// must match the one the servers are stored in. A stored server is not temporary, which is what
// lets ReopenByServerNameIfNeeded consider it.
CyServersComboBoxItem::CyServersComboBoxItem(const Ref<IyStringList> &List, int32_t Index) : _IsTemp(false) {
    _Name = List->getValueByIndex(Index, 0);
    _PathOrURL = ExpandMacros(List->getValueByIndex(Index, 1));
    try {
        const Ref<IyURL> url = CreateFolderURL(_PathOrURL);
        // A place without a host (a local folder) has no user to log in as:
        // a user name stored with it is not put in its URL, which it would
        // spoil.
        const QString user = List->getValueByIndex(Index, 2);
        _URL = user.isEmpty() || url->getParts({urlHostName}).isEmpty()
                   ? url
                   : url->Replace(urlUserName, EscapedPart(url, user));
        _Password = List->getValueByIndex(Index, 3);
        _IsValidFolderURL = true;
    } catch (const std::exception &) {
        // A stored server without a usable folder: its owner says so.
        _URL = nullptr;
        if (_PathOrURL.isEmpty())
            _PathOrURL = _Name;
    }
}

// A typed place stays temporary, the default of _IsTemp. Text that cannot be made into a folder
// gives an item without a URL instead of an exception.
CyServersComboBoxItem::CyServersComboBoxItem(const QString &PathOrURL, bool FullPath)
    : _Name(PathOrURL), _PathOrURL(PathOrURL) {
    try {
        _URL = CreateFolderURL(PathOrURL);
        _IsValidFolderURL = true;
        // The name is shown and remembered: never with the typed password.
        const Ref<IyURL> shown = _URL->getPassword().isEmpty() ? _URL : _URL->Replace(urlPassword, QString());
        // Without FullPath the folders are dropped: protocol, user name, host and port are joined
        // and closed with one "/".
        _Name = URLToPathOrURL(FullPath ? shown->getToStr()
                                        : shown->getParts({urlProtocol, urlUserName, urlHostName, urlPortNr}) + u'/');
    } catch (const std::exception &) {
        // Text that makes no folder keeps its own name.
    }
}

Ref<IyURL> CyServersComboBoxItem::getValidFolderURL() {
    if (!_IsValidFolderURL)
        throw QuintleException(SServersURLNotValid);
    return _URL;
}

// ---------------------------------------------------------------------------

TyServersComboBox::TyServersComboBox(QWidget *Owner)
    : TWinControlWrapper(Owner), _CurrentItem(New<CyServersComboBoxItem>()) {
    InitializeWrapper();
}

QWidget *TyServersComboBox::CreateWinControl() {
    _ComboBoxView = new TyComboBoxView(this);
    _ComboBoxView->setObjectName(QStringLiteral("ComboBoxView"));
    TComboBoxW *box = _ComboBoxView->getComboBoxW();
    // The key presses go to the inner edit and not to this control, so they have to be caught
    // there.
    box->getEditW()->installEventFilter(this);
    box->OnRollUp = [this](TComboBoxW *Sender) {
        // An index of -1 means that the list closed without a choice; the current item is then
        // left alone.
        if (const int32_t row = Sender->getItemIndex(); row >= 0)
            OpenByServerName(Sender->getItems(row));
    };
    return _ComboBoxView;
}

bool TyServersComboBox::eventFilter(QObject *Watched, QEvent *Event) {
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            _ComboBoxView->getComboBoxW()->getEditW()->SelectAll();
            Open();
            // Returning true stops the key here, so Enter opens the place and does not also press
            // the default button of a surrounding dialog.
            return true;
        }
    }
    return TWinControlWrapper::eventFilter(Watched, Event);
}

TyModel *TyServersComboBox::getModel() const { return _ComboBoxView->getModel(); }
void TyServersComboBox::setModel(TyModel *Model) { _ComboBoxView->setModel(Model); }
int32_t TyServersComboBox::getItemsCount() const { return _ComboBoxView->getItemsCount(); }

Ref<IyStringList> TyServersComboBox::Rows() { return _ComboBoxView->GetAsMV()->getAsList(); }

// Builds a new item on each call, expanding the macros and making the URL again, so the result
// shows the row as it is now.
Ref<IyServersComboBoxItem> TyServersComboBox::getItems(int32_t Index) {
    return New<CyServersComboBoxItem>(Rows(), Index);
}

// The comparison is exact, case included, and the first of several equal names wins. Where is left
// untouched when nothing matches.
bool TyServersComboBox::FindServer(const QString &ServerName, int32_t &Where) {
    const Ref<IyStringList> rows = Rows();
    for (int32_t i = 0; i < rows->getCount0(); ++i)
        if (rows->getValueByIndex(i, 0) == ServerName) {
            Where = i;
            return true;
        }
    return false;
}

bool TyServersComboBox::FindServer(const QString &ServerName) {
    int32_t where = 0;
    return FindServer(ServerName, where);
}

void TyServersComboBox::SetText(const QString &Text) { _ComboBoxView->setCurrentText(Text); }

void TyServersComboBox::Browse() {
    if (OnBrowse)
        OnBrowse(this);
}

// Item must not be null, as its name is read at once.
void TyServersComboBox::OpenByItem(const Ref<IyServersComboBoxItem> &Item) {
    _CurrentItem = Item;
    SetText(Item->getName());
    Browse();
}

void TyServersComboBox::OpenByPathOrURL(const QString &PathOrURL) {
    OpenByItem(New<CyServersComboBoxItem>(PathOrURL, _FullPath));
}

void TyServersComboBox::OpenByServerName(const QString &ServerName) {
    int32_t where = 0;
    if (!FindServer(ServerName, where)) {
        // A name no longer in the list empties the box, and the owner hears of it through the
        // OnBrowse that Close raises.
        Close();
        return;
    }
    _CurrentItem = getItems(where);
    // The stored password goes to the log-on beside the URL, which never
    // holds one.
    if (_CurrentItem->getIsValidFolderURL())
        LoginManager()->Offer(_CurrentItem->getURL(), _CurrentItem->getPassword());
    _ComboBoxView->setCurrentIndex(where);
    Browse();
}

// A stored name wins over a path of the same spelling. Text that is neither changes nothing and
// raises no OnBrowse.
void TyServersComboBox::OpenByServerNameOrPathOrURL(const QString &Text) {
    if (FindServer(Text))
        OpenByServerName(Text);
    else if (IsValidPathOrURL(Text))
        OpenByPathOrURL(Text);
}

void TyServersComboBox::ReopenByServerNameIfNeeded() {
    if (_CurrentItem->getIsTemp())
        return;
    int32_t where = 0;
    // A server that was renamed or deleted is not found by its old name, and the current item then
    // stays open as it was.
    if (!FindServer(_CurrentItem->getName(), where))
        return;
    const Ref<IyServersComboBoxItem> stored = getItems(where);
    const Ref<IyURL> now = stored->getURL(), was = _CurrentItem->getURL();
    // Two missing URLs count as the same, one missing URL as a change. The user name is part of
    // the URL, so a change of it shows here, while the password needs its own comparison.
    const bool same = now && was ? now->getToStr() == was->getToStr() : !now && !was;
    if (!same || stored->getPassword() != _CurrentItem->getPassword())
        OpenByServerName(_CurrentItem->getName());
}

void TyServersComboBox::Close() {
    _CurrentItem = New<CyServersComboBoxItem>();
    SetText(QString());
    Browse();
}

// The index alone is not enough, since a row can stay current while the user types something else
// over its name.
bool TyServersComboBox::RowSelected() {
    const int32_t row = _ComboBoxView->getCurrentIndex();
    return row >= 0 && row < getItemsCount() && _ComboBoxView->getItems(row) == _ComboBoxView->getCurrentText();
}

bool TyServersComboBox::CanOpen() {
    const QString text = _ComboBoxView->getCurrentText();
    if (RowSelected())
        return true;
    try {
        // Makes the URL only to see whether it can be made; the current item is not changed.
        return bool(CreateFolderURL(text));
    } catch (const std::exception &) {
        return false;
    }
}

void TyServersComboBox::Open() {
    const QString text = _ComboBoxView->getCurrentText();
    try {
        if (RowSelected())
            OpenByServerName(text);
        else if (!IsValidPathOrURL(text))
            throw QuintleException(yString::Format(SServersUnknown, {text}));
        else
            OpenByPathOrURL(text);
    } catch (const QuintleException &E) {
        ShowException(E);
    }
}
