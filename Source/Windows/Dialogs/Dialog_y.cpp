/*
 * Builds a modal dialog from an XML description, runs it and gives its controls' texts back. The
 * constructor escapes the arguments, parses the text, makes a control per child element and hands
 * each attribute to an object wrapper as a property or an event. Execute places the form, takes
 * the answer from the hook or from a modal run that OK or Cancel ends, then stores the form's
 * place under the dialog's GUID. The places live in one set shared by the dialogs. Problems in the
 * description or in a control's name are raised as QuintleException.
 */
#include "Windows/Dialogs/Dialog_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Controls/PanelW_y.h"
#include "Controls/WinControl_y.h"
#include "DOM/MSXML/DOM.h"
#include "Windows/Dialogs/DialogForm_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/ObjectWrapper_y.h"
#include "Workbench/FontManager_y.h"
#include "Workbench/WindowLocation_y.h"
#include "XML/MSXMLFactory_y.h"

#include <QWidget>

#include <iterator>
#include <memory>

static const ResourceString SClassNotRegistered("Dialog_y", "Class not registered: \"%s\".");
static const ResourceString SMethodDoesNotExist("Dialog_y", "Method does not exist: \"%s\".");
static const ResourceString SCannotFindControl("Dialog_y", "Cannot find control: \"%s\".");
static const ResourceString SUnsupportedControl("Dialog_y", "Unsupported control: \"%s\".");

namespace {

using TyControlMaker = QWidget *(*)(QWidget *Owner);

// Gives constructors of different classes one function type, so that they fit in a constant table.
template <class T> QWidget *MakeControl(QWidget *Owner) { return new T(Owner); }

// The control classes a description may name, by their class name.
struct TyDialogControlClass {
    const char *Name;
    TyControlMaker Make;
};
// The constructor puts a T before the element's name and looks the result up here, so a control
// class can be used in a description only once it has a row.
constexpr TyDialogControlClass DialogControlClasses[] = {
    {"TCheckBoxW", MakeControl<TCheckBoxW>},
    {"TComboBoxW", MakeControl<TComboBoxW>},
    {"TEditW", MakeControl<TEditW>},
    {"TGroupBoxW", MakeControl<TGroupBoxW>},
    {"TLabelW", MakeControl<TLabelW>},
    {"TPanelW", MakeControl<TPanelW>},
    {"TPushButtonW", MakeControl<TPushButtonW>},
    {"TRadioButtonW", MakeControl<TRadioButtonW>},
};

// The match is exact, case included. An unknown name gives null, which the constructor turns into
// an exception.
TyControlMaker ControlMakerOf(const QString &ClassName) {
    for (const TyDialogControlClass &Class : DialogControlClasses)
        if (ClassName == QLatin1String(Class.Name))
            return Class.Make;
    return nullptr;
}

// The arguments go into markup: each is escaped so that it stays the text it
// is, whatever characters it holds.
QString EscapedForXML(const QString &Text) {
    // One pass over the source text: the ampersands of the entities written to Result are not read
    // again and so not escaped twice.
    QString Result;
    Result.reserve(Text.size());
    for (const QChar C : Text) {
        switch (C.unicode()) {
        case u'&':
            Result += QLatin1String("&amp;");
            break;
        case u'<':
            Result += QLatin1String("&lt;");
            break;
        case u'>':
            Result += QLatin1String("&gt;");
            break;
        case u'"':
            Result += QLatin1String("&quot;");
            break;
        case u'\'':
            Result += QLatin1String("&apos;");
            break;
        default:
            Result += C;
        }
    }
    return Result;
}

// The line breaks and indentation between elements can arrive as text nodes. Text that is not
// blank does not count here: the DOM names such a node #text, so the constructor refuses it as an
// unregistered class.
bool IsBlankText(const Ref<IyDOMNode> &Node) {
    return Node->getNodeType() == TyDOMNodeType::ntText && Node->getNodeValue().trimmed().isEmpty();
}

} // namespace

// A child's bounds are relative to its parent, so one factor for every level keeps the
// arrangement: at 144 pixels per inch a left of 20 becomes 30 and a width of 80 becomes 120.
// Children that are windows of their own are left out.
void ScaleDialogControl(QWidget *Control, int32_t PixelsPerInch) {
    const QRect G = Control->geometry();
    Control->setGeometry(MulDiv(G.left(), PixelsPerInch, 96), MulDiv(G.top(), PixelsPerInch, 96),
                         MulDiv(G.width(), PixelsPerInch, 96), MulDiv(G.height(), PixelsPerInch, 96));
    FontManager()->AdjustFontsOfControl(Control);
    for (QObject *Child : Control->children())
        if (auto *Widget = qobject_cast<QWidget *>(Child); Widget && !Widget->isWindow())
            ScaleDialogControl(Widget, PixelsPerInch);
}

CyDialog::CyDialog(const TyGUID &GUID, const QString &Caption, const QString &Format, const TyArrayOfString &Args)
    : _GUID(GUID) {
    // Held here until everything has succeeded: an exception on the way frees the form together
    // with the controls made so far.
    std::unique_ptr<TyDialogForm> Form(new TyDialogForm());

    // Escaping has to come before formatting, since afterwards an argument's characters could not
    // be told from the description's own markup.
    TyArgs Escaped;
    for (const QString &Arg : Args)
        Escaped.emplace_back(EscapedForXML(Arg));
    const Ref<IyDOMDocument> Document = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    Document->setProperty(QStringLiteral("NewParser"), true);
    if (!Document->loadXML(yString::Format(Format, Escaped)))
        throw QuintleException(Document->getParseError()->getReason());

    // The event attributes name one of the two methods of this object.
    const auto Apply = [this](const Ref<IyDOMNode> &Node, QObject *Target) {
        const Ref<IyObjectWrapper> Wrapper = New<CyObjectWrapper>(Target);
        const Ref<IyDOMNamedNodeMap> Attributes = Node->getAttributes();
        for (int32_t i = 0; Attributes && i < Attributes->getLength(); ++i) {
            const Ref<IyDOMNode> Attribute = Attributes->getItem(i);
            const QString Name = Attribute->getNodeName();
            const QString Value = Attribute->getNodeValue();
            // The prefix alone decides, so a property whose name starts with On cannot be set from
            // a description.
            if (!Name.startsWith(QLatin1String("On"))) {
                Wrapper->setValue(Name, Value);
            } else if (Value == QLatin1String("OK")) {
                // The handler holds a plain pointer to this object. The destructor deletes the
                // form and its controls, so the handlers go with them.
                Wrapper->setMethod(Name, [this](TWinControlW *Sender) { OK(Sender); });
            } else if (Value == QLatin1String("Cancel")) {
                Wrapper->setMethod(Name, [this](TWinControlW *Sender) { Cancel(Sender); });
            } else {
                throw QuintleException(SMethodDoesNotExist, {Value});
            }
        }
    };

    const Ref<IyDOMNode> Root = Document->getDocumentElement();
    Apply(Root, Form.get());
    // One level of controls, all placed on the form.
    for (Ref<IyDOMNode> Node = Root->getFirstChild(); Node; Node = Node->getNextSibling()) {
        if (IsBlankText(Node))
            continue;
        const QString ClassName = QLatin1Char('T') + Node->getNodeName();
        const TyControlMaker Make = ControlMakerOf(ClassName);
        if (!Make)
            throw QuintleException(SClassNotRegistered, {ClassName});
        // The form is the control's parent from the start and owns it even when one of its
        // attributes raises.
        Apply(Node, Make(Form.get()));
    }

    // The caller's caption wins over any caption of the description.
    Form->setCaptionW(Caption);
    // Has to wait until all controls exist and have their bounds, because the scaling visits the
    // children present at that moment. Sizes in a description are therefore meant for 96 pixels
    // per inch.
    ScaleDialogControl(Form.get(), GetPrimaryMonitorPixelsPerInch());
    _Dialog = Form.release();
}

// The pointer clears itself if the form was destroyed elsewhere, and deleting null does nothing.
CyDialog::~CyDialog() { delete _Dialog.data(); }

bool CyDialog::Execute() {
    const Ref<IyDialog> Self(this);
    DialogLocations()->Position(_GUID, Self);
    // Placed already: showing must not move it again.
    _Dialog->setPosition(TyDialogForm::poDesigned);
    // A run that ends without a button (the close box, Alt+F4) is no OK,
    // whatever an earlier run answered.
    _ExecResult = false;
    if (const auto &Hook = DialogAnswerHook())
        _ExecResult = Hook(*_Dialog) == idOK;
    else
        _Dialog->ShowModal();
    // The place is stored whatever the answer was, after Cancel too.
    DialogLocations()->Remember(_GUID, Self);
    return _ExecResult;
}

QWidget *CyDialog::FindWinControl(const QString &Name) {
    // An empty name is turned away first, because findChild takes a null name to match any child.
    // Searching direct children is enough: the constructor puts all controls straight on the form.
    QWidget *Control = Name.isEmpty() ? nullptr : _Dialog->findChild<QWidget *>(Name, Qt::FindDirectChildrenOnly);
    if (!Control)
        throw QuintleException(SCannotFindControl, {Name});
    return Control;
}

TyDialogForm *CyDialog::getForm() { return _Dialog.data(); }

// The text is read from the live control, so it can be asked for before a run as well as after it.
QString CyDialog::getValue(const QString &Name) {
    QWidget *Control = FindWinControl(Name);
    if (auto *Edit = qobject_cast<TEditW *>(Control))
        return Edit->getText();
    if (auto *Combo = qobject_cast<TComboBoxW *>(Control))
        return Combo->getText();
    if (auto *Label = qobject_cast<TLabelW *>(Control))
        return Label->getCaptionW();
    throw QuintleException(SUnsupportedControl, {QString::fromLatin1(Control->metaObject()->className())});
}

// Handles the same three control classes as getValue. Support for another one belongs in both
// methods.
void CyDialog::setValue(const QString &Name, const QString &Value) {
    QWidget *Control = FindWinControl(Name);
    if (auto *Edit = qobject_cast<TEditW *>(Control))
        Edit->setText(Value);
    else if (auto *Combo = qobject_cast<TComboBoxW *>(Control))
        Combo->setText(Value);
    else if (auto *Label = qobject_cast<TLabelW *>(Control))
        Label->setCaptionW(Value);
    else
        throw QuintleException(SUnsupportedControl, {QString::fromLatin1(Control->metaObject()->className())});
}

// Setting the result after close is in time: closing hides the form, which tells the modal loop to
// quit, but ShowModal returns only once this handler has finished.
void CyDialog::OK(QObject *) {
    _Dialog->close();
    _ExecResult = true;
}

void CyDialog::Cancel(QObject *) {
    _Dialog->close();
    _ExecResult = false;
}

// ---------------------------------------------------------------------------

CyDialogLocations::CyDialogLocations() : _Locations(New<CyFastObjectAssoc<IyGUID, IyDialogLocation>>()) {}

void CyDialogLocations::Position(const TyGUID &GUID, const Ref<IyDialog> &Dialog) {
    QWidget *Form = Dialog->getForm();
    if (const Ref<IyDialogLocation> Location = getLocation(GUID))
        SetFormLocation(Form, Location->getMonitorName(), Location->getLeft(), Location->getTop(), Location->getWidth(),
                        Location->getHeight());
    else
        CenterFormOnMainMonitor(Form);
}

void CyDialogLocations::Remember(const TyGUID &GUID, const Ref<IyDialog> &Dialog) {
    QString MonitorName;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    GetFormLocation(Dialog->getForm(), MonitorName, Left, Top, Width, Height);
    // A location cannot change once made, so a new one replaces the old, and a caller still
    // holding the old one keeps its values.
    setLocation(GUID, New<CyDialogLocation>(MonitorName, Left, Top, Width, Height));
}

Ref<IyDialogLocation> CyDialogLocations::getLocation(const TyGUID &GUID) {
    // A new key object is made for each lookup, so entries are matched by the GUID's value and not
    // by the object.
    const Ref<IyGUID> Key = New<CyGUID>(GUID);
    // Asking Find first lets an unknown GUID give null, which Position takes as the sign to centre
    // the form.
    return _Locations->Find(Key) ? _Locations->getValuesByID(Key) : nullptr;
}

void CyDialogLocations::setLocation(const TyGUID &GUID, const Ref<IyDialogLocation> &Location) {
    _Locations->setValuesByID(New<CyGUID>(GUID), Location);
}

Ref<IyDialogLocations> DialogLocations() {
    static const Ref<IyDialogLocations> Locations = New<CyDialogLocations>();
    return Locations;
}
