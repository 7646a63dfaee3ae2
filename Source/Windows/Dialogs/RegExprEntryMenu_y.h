#pragma once
// The popup of the find and replace boxes that fills in the tokens of the
// find engine's patterns and replacement texts. Each item shows its token and
// a description in two columns; choosing one replaces the box's selection
// with the token and puts the caret where the token wants it (inside the
// brackets of "[]", after "\x").

#include "Controls/ActionBars_y.h"
#include "Controls/EditWPopupMenu_y.h"

#include <QPointer>

#include "Windows/BoundViews/ComboBoxView_y.h"

enum class TRegExprEntryMenuType { mtSearch, mtReplace };

class TRegExprEntryMenuItem : public TMenuItemW {
    Q_OBJECT
public:
    explicit TRegExprEntryMenuItem(QObject *Owner = nullptr) : TMenuItemW(Owner) {}
    // A "|" marks where the caret goes; it is never inserted.
    QString getTextToInsert() const { return _TextToInsert; }
    void setTextToInsert(const QString &Value) { _TextToInsert = Value; }

private:
    QString _TextToInsert;
};

class TRegExprEntryMenu : public TActionPopupMenuW {
    Q_OBJECT
public:
    explicit TRegExprEntryMenu(QWidget *Owner = nullptr);

    TyComboBoxView *getComboBoxView() const { return _ComboBoxView; }
    void setComboBoxView(TyComboBoxView *Value) { _ComboBoxView = Value; }
    TRegExprEntryMenuType getMenuType() const { return _MenuType; }
    // A different value empties the menu; the next popup builds it again.
    void setMenuType(TRegExprEntryMenuType Value);
    bool getRegExpr() const { return _RegExpr; }
    void setRegExpr(bool Value);

    // Builds the items when the menu is empty, then shows it at the screen
    // point.
    void Popup(int32_t X, int32_t Y) override;
    // The items of the current type, built when the menu is empty.
    void BuildItems();
    // Inserts the item's token into the combo box.
    void InsertText(TRegExprEntryMenuItem *Sender);

private:
    void AddItem(const QString &Token, const QString &TextToInsert, const QString &Description);

    QPointer<TyComboBoxView> _ComboBoxView;
    TRegExprEntryMenuType _MenuType = TRegExprEntryMenuType::mtSearch;
    bool _RegExpr = false;
};
