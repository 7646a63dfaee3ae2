/*
 * Keeps the program's forms and their built-in texts in one process-wide map and puts texts on
 * live Qt objects. A TyFormDeclaration converts its literals to a TyFormTexts list and enters it
 * in the map; afterwards getTexts asks LookupFormTexts first and falls back on that list. Text
 * reads one value from the result, while Translate hands the whole of it to ApplyFormTexts, which
 * finds the objects by name and lets ApplyText choose the property. The map is reached only under
 * its lock.
 */
#include "Localization/FormTexts_y.h"

#include "Collections/Assert_y.h"
#include "Localization/ResourcesRedirection_y.h"

#include <QComboBox>
#include <QListWidget>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

#include <map>
#include <mutex>

namespace {

constexpr const char *cModule = "Source/Localization/FormTexts_y.cpp";

struct TyFormRegistry {
    std::mutex Lock;
    std::map<QString, TyFormTexts> Forms;
};

// Made on first use and never destroyed: forms register during static
// initialisation, in no fixed order with the rest of the program.
TyFormRegistry &Registry() {
    static TyFormRegistry *r = new TyFormRegistry;
    return *r;
}

bool HasProperty(QObject *Object, const char *Name) { return Object->metaObject()->indexOfProperty(Name) >= 0; }

void SetProperty(QObject *Object, const char *Name, const QString &Value) {
    // QObject::setProperty with an undeclared name would quietly add a dynamic property that shows
    // nothing, so such a name is dropped here.
    if (HasProperty(Object, Name))
        Object->setProperty(Name, Value);
}

// "Items[3]" gives "Items" and 3; -1 when the name has no index.
int SplitIndex(const QString &Property, QString &Base) {
    static const QRegularExpression cIndexed(QStringLiteral("^(\\w+)\\[(\\d+)\\]$"));
    const QRegularExpressionMatch m = cIndexed.match(Property);
    if (!m.hasMatch()) {
        Base = Property;
        return -1;
    }
    Base = m.captured(1);
    return m.captured(2).toInt();
}

void ApplyText(QObject *Object, bool Root, const QString &Property, const QString &Value) {
    QString base;
    const int index = SplitIndex(Property, base);
    if (index >= 0) {
        if (base == u"Items") {
            if (auto *combo = qobject_cast<QComboBox *>(Object)) {
                if (index < combo->count())
                    combo->setItemText(index, Value);
            } else if (auto *list = qobject_cast<QListWidget *>(Object)) {
                // QListWidget::item gives null for a row out of range, so the list needs no test
                // against its count as the combo box does.
                if (QListWidgetItem *item = list->item(index))
                    item->setText(Value);
            }
        } else if (base == u"Tabs") {
            if (auto *tabs = qobject_cast<QTabWidget *>(Object)) {
                if (index < tabs->count())
                    tabs->setTabText(index, Value);
            } else if (auto *bar = qobject_cast<QTabBar *>(Object)) {
                if (index < bar->count())
                    bar->setTabText(index, Value);
            }
        }
        return;
    }
    // The title is tried before the text: a QGroupBox has a title, a QPushButton a text. A child
    // with neither gets its window title set, if it has one.
    if (Property == u"Caption") {
        if (Root)
            SetProperty(Object, "windowTitle", Value);
        else if (HasProperty(Object, "title"))
            SetProperty(Object, "title", Value);
        else if (HasProperty(Object, "text"))
            SetProperty(Object, "text", Value);
        else
            SetProperty(Object, "windowTitle", Value);
    } else if (Property == u"Hint") {
        SetProperty(Object, "toolTip", Value);
    } else {
        SetProperty(Object, Property.toUtf8().constData(), Value);
    }
}

} // namespace

QString ClassNamesOf(const QMetaObject *Class) {
    QStringList names;
    // For QPushButton this gives "QPushButton QAbstractButton QWidget QObject", the most derived
    // class first.
    for (const QMetaObject *m = Class; m; m = m->superClass())
        names << QString::fromLatin1(m->className());
    return names.join(u' ');
}

TyFormDeclaration::TyFormDeclaration(const char *FormName, std::initializer_list<TyFormTextDeclaration> Texts)
    : _FormName(QString::fromUtf8(FormName)) {
    for (const TyFormTextDeclaration &t : Texts)
        _Texts.push_back({QString::fromUtf8(t.ObjectName), ClassNamesOf(t.Class), QString::fromUtf8(t.PropertyName),
                          QString::fromUtf8(t.Value)});
    TyFormRegistry &r = Registry();
    const std::lock_guard<std::mutex> lock(r.Lock);
    // The map gets its own copy, so _Texts must be complete by now; emplace reports false for a
    // name already present, which the assertion catches.
    yAssert(r.Forms.emplace(_FormName, _Texts).second, cModule, __LINE__);
}

TyFormTexts TyFormDeclaration::getTexts() const {
    TyFormTexts texts;
    if (LookupFormTexts(_FormName, texts))
        return texts;
    return _Texts;
}

QString TyFormDeclaration::Text(const char *ObjectName, const char *PropertyName) const {
    const QString object = QString::fromUtf8(ObjectName);
    const QString property = QString::fromUtf8(PropertyName);
    for (const TyFormText &t : getTexts())
        if (t.ObjectName == object && t.PropertyName == property)
            return t.Value;
    return QString();
}

void TyFormDeclaration::Translate(QObject *Form) const { ApplyFormTexts(Form, getTexts()); }

std::vector<std::pair<QString, TyFormTexts>> RegisteredForms() {
    TyFormRegistry &r = Registry();
    const std::lock_guard<std::mutex> lock(r.Lock);
    // The copy is made before the lock is released, so the caller can walk it while further forms
    // register.
    return {r.Forms.begin(), r.Forms.end()};
}

void ApplyFormTexts(QObject *Form, const TyFormTexts &Texts) {
    for (const TyFormText &t : Texts) {
        const bool root = t.ObjectName.isEmpty();
        // findChild searches all levels below Form, so nested objects are found without naming
        // their parents.
        QObject *object = root ? Form : Form->findChild<QObject *>(t.ObjectName);
        if (object)
            ApplyText(object, root, t.PropertyName, t.Value);
    }
}
