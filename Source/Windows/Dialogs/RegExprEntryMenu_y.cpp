#include "Windows/Dialogs/RegExprEntryMenu_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/NoFlicker_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"

#include <QScopeGuard>

namespace {
const ResourceString SAnyCharacter("RegExprEntryMenu_y", "Any character");
const ResourceString SNewline("RegExprEntryMenu_y", "Newline");
const ResourceString STab("RegExprEntryMenu_y", "Tab");
const ResourceString SHexCharacter("RegExprEntryMenu_y", "Hex character");
const ResourceString SWordCharacter("RegExprEntryMenu_y", "Word character");
const ResourceString SNonWordCharacter("RegExprEntryMenu_y", "Non-word character");
const ResourceString SWhitespaceCharacter("RegExprEntryMenu_y", "Whitespace character");
const ResourceString SNonWhitespaceCharacter("RegExprEntryMenu_y", "Non-whitespace character");
const ResourceString SDigitCharacter("RegExprEntryMenu_y", "Digit character");
const ResourceString SNonDigitCharacter("RegExprEntryMenu_y", "Non-digit character");
const ResourceString SAnyInSet("RegExprEntryMenu_y", "Any character in the set");
const ResourceString SAnyNotInSet("RegExprEntryMenu_y", "Any character not in the set");
const ResourceString SZeroOrMore("RegExprEntryMenu_y", "Zero or more");
const ResourceString SOneOrMore("RegExprEntryMenu_y", "One or more");
const ResourceString SOptional("RegExprEntryMenu_y", "Optional");
const ResourceString SAtLeastAtMost("RegExprEntryMenu_y", "At least m and at most n times");
const ResourceString SAtLeast("RegExprEntryMenu_y", "At least m times");
const ResourceString SExactly("RegExprEntryMenu_y", "Exactly n times");
const ResourceString SBeginningOfLine("RegExprEntryMenu_y", "Beginning of line");
const ResourceString SEndOfLine("RegExprEntryMenu_y", "End of line");
const ResourceString SBackreference1("RegExprEntryMenu_y", "1st backreference");
const ResourceString SBackreference2("RegExprEntryMenu_y", "2nd backreference");
const ResourceString SBackreference3("RegExprEntryMenu_y", "3rd backreference");
const ResourceString SBackreference3Dollar("RegExprEntryMenu_y", "3rd Backreference");
} // namespace

TRegExprEntryMenu::TRegExprEntryMenu(QWidget *Owner) : TActionPopupMenuW(Owner) {}

void TRegExprEntryMenu::setMenuType(TRegExprEntryMenuType Value) {
    if (_MenuType == Value)
        return;
    _MenuType = Value;
    clear();
}

void TRegExprEntryMenu::setRegExpr(bool Value) {
    if (_RegExpr == Value)
        return;
    _RegExpr = Value;
    clear();
}

void TRegExprEntryMenu::AddItem(const QString &Token, const QString &TextToInsert, const QString &Description) {
    auto *Item = new TRegExprEntryMenuItem(this);
    Item->setCaptionW(Token + u'\t' + Description);
    Item->setTextToInsert(TextToInsert);
    Item->OnExecute = [this, Item](TActionW *) { InsertText(Item); };
    addAction(Item);
}

void TRegExprEntryMenu::BuildItems() {
    if (!actions().isEmpty())
        return;
    const auto Escapes = [this] {
        AddItem(QStringLiteral("\\n"), QStringLiteral("\\n"), SNewline);
        AddItem(QStringLiteral("\\t"), QStringLiteral("\\t"), STab);
    };
    const auto Hex = [this] {
        AddItem(QStringLiteral("\\xhh"), QStringLiteral("\\x|"), SHexCharacter);
        AddItem(QStringLiteral("\\x{hhhh}"), QStringLiteral("\\x{|}"), SHexCharacter);
    };
    if (!_RegExpr) {
        Escapes();
        return;
    }
    switch (_MenuType) {
    case TRegExprEntryMenuType::mtSearch:
        AddItem(QStringLiteral("."), QStringLiteral("."), SAnyCharacter);
        Escapes();
        Hex();
        addSeparator();
        AddItem(QStringLiteral("\\w"), QStringLiteral("\\w"), SWordCharacter);
        AddItem(QStringLiteral("\\W"), QStringLiteral("\\W"), SNonWordCharacter);
        AddItem(QStringLiteral("\\s"), QStringLiteral("\\s"), SWhitespaceCharacter);
        AddItem(QStringLiteral("\\S"), QStringLiteral("\\S"), SNonWhitespaceCharacter);
        AddItem(QStringLiteral("\\d"), QStringLiteral("\\d"), SDigitCharacter);
        AddItem(QStringLiteral("\\D"), QStringLiteral("\\D"), SNonDigitCharacter);
        AddItem(QStringLiteral("[xyz]"), QStringLiteral("[|]"), SAnyInSet);
        AddItem(QStringLiteral("[^xyz]"), QStringLiteral("[^|]"), SAnyNotInSet);
        addSeparator();
        AddItem(QStringLiteral("*"), QStringLiteral("*"), SZeroOrMore);
        AddItem(QStringLiteral("+"), QStringLiteral("+"), SOneOrMore);
        AddItem(QStringLiteral("?"), QStringLiteral("?"), SOptional);
        AddItem(QStringLiteral("{m,n}"), QStringLiteral("{|,}"), SAtLeastAtMost);
        AddItem(QStringLiteral("{m,}"), QStringLiteral("{|,}"), SAtLeast);
        AddItem(QStringLiteral("{n}"), QStringLiteral("{|}"), SExactly);
        addSeparator();
        AddItem(QStringLiteral("^"), QStringLiteral("^"), SBeginningOfLine);
        AddItem(QStringLiteral("$"), QStringLiteral("$"), SEndOfLine);
        break;
    case TRegExprEntryMenuType::mtReplace:
        Escapes();
        Hex();
        addSeparator();
        AddItem(QStringLiteral("\\1"), QStringLiteral("\\1"), SBackreference1);
        AddItem(QStringLiteral("\\2"), QStringLiteral("\\2"), SBackreference2);
        AddItem(QStringLiteral("\\3"), QStringLiteral("\\3"), SBackreference3);
        AddItem(QStringLiteral("$1"), QStringLiteral("$1"), SBackreference1);
        AddItem(QStringLiteral("$2"), QStringLiteral("$2"), SBackreference2);
        AddItem(QStringLiteral("$3"), QStringLiteral("$3"), SBackreference3Dollar);
        break;
    default:
        throw CyShouldNeverHappenException();
    }
}

void TRegExprEntryMenu::Popup(int32_t X, int32_t Y) {
    BuildItems();
    TActionPopupMenuW::Popup(X, Y);
}

void TRegExprEntryMenu::InsertText(TRegExprEntryMenuItem *Sender) {
    TyComboBoxView *Box = _ComboBoxView;
    if (!Sender || !Box)
        return;
    const int32_t Start = Box->getSelectionStart();
    QString Text = Sender->getTextToInsert();
    const qsizetype Bar = Text.indexOf(u'|');
    const int32_t Caret = int32_t(Bar < 0 ? Text.size() : Bar);
    Text.remove(u'|');
    QWidget *Control = Box->getComboBoxW();
    __WinControl__::BeginNoFlicker(Control);
    const auto Done = qScopeGuard([Control] { __WinControl__::EndNoFlicker(Control); });
    Box->setSelectedText(Text);
    Box->getComboBoxW()->SetFocus();
    Box->setSelectionStart(Start + Caret);
    Box->setSelectionLength(0);
}
