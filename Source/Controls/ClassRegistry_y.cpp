/*
 * Maps class names to factories that make QObjects, so that an object can be created from its
 * class name as text. The map is shared state behind Registry(): RegisterClass fills it, and both
 * creation and type lookup go through Registered, which raises for an unknown name.
 * RegisterControlClasses must therefore run before a control of this library is asked for by name.
 */
#include "Controls/ClassRegistry_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ColorBoxW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/Hyperlinks_y.h"
#include "Controls/LabelW_y.h"
#include "Controls/ListViewW_y.h"
#include "Controls/PageControl_y.h"
#include "Controls/PanelW_y.h"
#include "Controls/PathOrURLEditW_y.h"
#include "Controls/StatusBar_y.h"
#include "Controls/XMLTagsListBox_xT.h"

#include <QHash>

#include <utility>

namespace {

const ResourceString SClassNotFound("ClassRegistry_y", "Class \"%s\" not found.");
const ResourceString SClassExists("ClassRegistry_y", "A class named \"%s\" already exists.");
const ResourceString SClassNeedsWidgetOwner("ClassRegistry_y",
                                            "A control of the class \"%s\" can only be owned by a control.");

// Type is kept beside the factory because two std::function objects can't be compared; it is what
// tells a repeated registration from a clash.
struct TyRegisteredClass {
    std::type_index Type;
    TyClassFactory Factory;
};

// Filled on the UI thread at start-up and read there.
QHash<QString, TyRegisteredClass> &Registry() {
    // Built on the first call, so a registration made during static initialisation still finds a
    // live map.
    static QHash<QString, TyRegisteredClass> registry;
    return registry;
}

// The reference points into the map, so don't hold it across a RegisterClass call, which may move
// the entries.
const TyRegisteredClass &Registered(const QString &Name) {
    const auto it = Registry().constFind(Name);
    if (it == Registry().cend())
        throw QuintleException(SClassNotFound.get(), {Name});
    return *it;
}

} // namespace

void RegisterClass(const QString &Name, std::type_index Type, TyClassFactory Factory) {
    const auto it = Registry().constFind(Name);
    if (it != Registry().cend()) {
        // On a repeat with the same type the first factory stays and the new one is dropped.
        if (it->Type != Type)
            throw QuintleException(SClassExists.get(), {Name});
        return;
    }
    Registry().insert(Name, {Type, std::move(Factory)});
}

bool IsClassRegistered(const QString &Name) { return Registry().contains(Name); }

QObject *CreateRegisteredClass(const QString &Name, QObject *Owner) { return Registered(Name).Factory(Owner); }

std::type_index RegisteredClassType(const QString &Name) { return Registered(Name).Type; }

QStringList RegisteredClassNames() {
    QStringList names = Registry().keys();
    // QHash gives its keys in no fixed order.
    names.sort();
    return names;
}

// Kept out of line so that the factory template in the header can raise without seeing the message
// string.
void RaiseClassNeedsWidgetOwner(const QString &Name) { throw QuintleException(SClassNeedsWidgetOwner.get(), {Name}); }

void RegisterControlClasses() {
    RegisterClass<TActionMainMenuBarW>(QStringLiteral("TActionMainMenuBarW"));
    RegisterClass<TActionManagerW>(QStringLiteral("TActionManagerW"));
    RegisterClass<TActionToolBarW>(QStringLiteral("TActionToolBarW"));
    RegisterClass<TBackground>(QStringLiteral("TBackground"));
    RegisterClass<TCheckBoxW>(QStringLiteral("TCheckBoxW"));
    RegisterClass<TColorBoxW>(QStringLiteral("TColorBoxW"));
    RegisterClass<TComboBoxW>(QStringLiteral("TComboBoxW"));
    RegisterClass<TyCopyright>(QStringLiteral("TyCopyright"));
    RegisterClass<TGroupBoxW>(QStringLiteral("TGroupBoxW"));
    RegisterClass<THyperlinks>(QStringLiteral("THyperlinks"));
    RegisterClass<TListViewW>(QStringLiteral("TListViewW"));
    RegisterClass<TPageControlW>(QStringLiteral("TPageControlW"));
    // A page made for a page control becomes one of its pages.
    RegisterClass(QStringLiteral("TPageW"), typeid(TPageW), [](QObject *Owner) -> QObject * {
        if (auto *pages = qobject_cast<TPageControlW *>(Owner))
            return new TPageW(pages);
        // With no owner at all, parent is null and the page is made free-standing; only an owner
        // that is not a widget raises.
        auto *parent = qobject_cast<QWidget *>(Owner);
        if (Owner && !parent)
            RaiseClassNeedsWidgetOwner(QStringLiteral("TPageW"));
        // setParent makes the other widget merely the Qt parent; no page control takes part.
        auto *page = new TPageW(nullptr);
        page->setParent(parent);
        return page;
    });
    RegisterClass<TPanelW>(QStringLiteral("TPanelW"));
    RegisterClass<TPathOrURLEditW>(QStringLiteral("TPathOrURLEditW"));
    RegisterClass<TRadioButtonW>(QStringLiteral("TRadioButtonW"));
    RegisterClass<TSpeedButtonW>(QStringLiteral("TSpeedButtonW"));
    RegisterClass<TxStatusBar>(QStringLiteral("TxStatusBar"));
    RegisterClass<TTextPreviewW>(QStringLiteral("TTextPreviewW"));
    RegisterClass<TyVersion>(QStringLiteral("TyVersion"));
    RegisterClass<TWrappedTextW>(QStringLiteral("TWrappedTextW"));
    RegisterClass<TxXMLTagsListBox>(QStringLiteral("TxXMLTagsListBox"));
}
