#pragma once
// One page per open editor, keyed by the GUID of the editor's page: switching
// editors brings another page to the front, so each document's view keeps
// its own scroll position, selection and expanded rows, and is refilled only
// when its document changed since it was last filled.

#include "Collections/Quintle_y.h"

#include <QWidget>

#include <map>

class QStackedLayout;

// A page: its editor's GUID, the version of the document its view shows
// (-1 for nothing current) and the panel that holds the view.
class IyXMLStackPage : public virtual IyObject {
public:
    virtual void BringToFront() = 0;
    // Frees the panel and its view.
    virtual void Close() = 0;
    virtual QString getGUID() = 0;
    virtual Int64 getUniqueCurrentID() = 0;
    virtual void setUniqueCurrentID(Int64 Value) = 0;
    virtual QWidget *getPanel() = 0;
};

class CyXMLStackPage : public CyObject, public virtual IyXMLStackPage {
public:
    CyXMLStackPage(const QString &GUID, QWidget *Panel);
    void BringToFront() override;
    void Close() override;
    QString getGUID() override { return _GUID; }
    Int64 getUniqueCurrentID() override { return _UniqueCurrentID; }
    void setUniqueCurrentID(Int64 Value) override { _UniqueCurrentID = Value; }
    QWidget *getPanel() override { return _Panel; }

private:
    const QString _GUID;
    Int64 _UniqueCurrentID = -1;
    QWidget *_Panel;
};

class TyXMLPageStack : public QWidget {
    Q_OBJECT
public:
    explicit TyXMLPageStack(QWidget *Owner = nullptr);

    // Makes the page of GUID when the stack is shown, the GUID is not empty
    // and no page has it; it is not selected.
    virtual void RegisterPageIfNeeded(const QString &GUID);
    virtual void UnregisterPageIfNeeded(const QString &GUID);
    // Empties every view; the pages stay.
    virtual void CloseAll();
    // Brings the page of GUID to the front; a GUID without a page (the
    // stack was hidden when its editor came) is logged and ignored.
    virtual void Select(const QString &GUID);
    int32_t getCount() const { return int32_t(_Pages.size()); }
    Ref<IyXMLStackPage> FindPage(const QString &GUID) const;
    // The page in front; null when none.
    Ref<IyXMLStackPage> getCurrentPage() const;
    bool getIsActuallyVisible() const { return isVisible(); }

protected:
    // The member's page over a new panel.
    virtual Ref<IyXMLStackPage> MakePage(const QString &GUID, QWidget *Panel) = 0;
    // Empties the view of one page.
    virtual void ClosePage(const Ref<IyXMLStackPage> &Page) = 0;
    template <class F> void ForEachPage(F &&Each) const {
        for (const auto &[guid, page] : _Pages)
            Each(page);
    }

private:
    QStackedLayout *_Layout;
    std::map<QString, Ref<IyXMLStackPage>> _Pages;
};
