#pragma once
// The update check as the main window sees it: it starts a check and is told
// the answer through two events on the UI thread. The command layer makes
// the object (see SetAutoUpdateMaker).

#include "Collections/Object_xI.h"
#include "Collections/Quintle_y.h"

#include <functional>

class IxAutoUpdate;

// Silent: the check was started without the user asking (the start-up timer).
using TxAutoUpdateReadyEvent = std::function<void(IxAutoUpdate *Sender, bool Silent)>;
using TxAutoUpdateErrorEvent = std::function<void(IxAutoUpdate *Sender, bool Silent, const QString &Error)>;

class IxAutoUpdate : public virtual IxObject {
public:
    // Wait: the call returns after the events were raised, and the check is
    // not silent; otherwise it returns at once and the events follow later.
    virtual void Check(bool Wait) = 0;
    // The text of the answer's element of that name; empty without one.
    virtual QString getProperties(const QString &Name) = 0;
    // The answer's "show" is "true" in any letter case.
    virtual bool getMustShow() = 0;
    // The announcement as plain text.
    virtual QString getText() = 0;
    // "major.minor" of the answer.
    virtual QString getVersion() = 0;
    virtual QString getUpdateHostName() = 0;
    virtual QString getUpdatePath() = 0;
    virtual TxAutoUpdateReadyEvent getOnReady() = 0;
    virtual void setOnReady(const TxAutoUpdateReadyEvent &Value) = 0;
    virtual TxAutoUpdateErrorEvent getOnError() = 0;
    virtual void setOnError(const TxAutoUpdateErrorEvent &Value) = 0;
};

// Makes the update checker of the main window; none until the command layer
// installs a maker (the main window then checks nothing).
using TyAutoUpdateMaker = std::function<Ref<IxAutoUpdate>()>;
void SetAutoUpdateMaker(const TyAutoUpdateMaker &Maker);
Ref<IxAutoUpdate> NewAutoUpdate();
