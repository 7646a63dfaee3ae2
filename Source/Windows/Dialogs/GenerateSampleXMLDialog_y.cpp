#include "Windows/Dialogs/GenerateSampleXMLDialog_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/LabelW_y.h"
#include "Dialogs/SchemaType_y.h"
#include "IO/PathSyntax_y.h"
#include "Services/Wait_y.h"
#include "System/Command_xI.h"
#include "System/Folders_y.h"
#include "Windows/Dialogs/AssignSchemaDialog_xT.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/XMLPreviewer_y.h"
#include "Windows/Editor/EditorPopupMenuW_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLNames_y.h"
#include "XMLSyntax/XMLFileGenerator_y.h"
#include "XMLSyntax/XMLSampleRandom_y.h"
#include "XMLSyntax/XMLSyntaxExpert_y.h"
#include "XMLSyntax/XMLSyntaxFormat_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const ResourceString SSampleCaption("GenerateSampleXMLDialog_y", "Generate Sample XML");
const ResourceString SSampleRoot("GenerateSampleXMLDialog_y", "&Root element:");
const ResourceString SSamplePrefix("GenerateSampleXMLDialog_y", "&Prefix (optional):");
const ResourceString SSampleElements("GenerateSampleXMLDialog_y", "Elements");
const ResourceString SSampleOptionalElements("GenerateSampleXMLDialog_y", "Add optional &elements");
const ResourceString SSamplePreferred("GenerateSampleXMLDialog_y", "Preferred &number of repetitions:");
const ResourceString SSampleChoice("GenerateSampleXMLDialog_y", "&Choice:");
const ResourceString SSampleChoiceFirst("GenerateSampleXMLDialog_y", "Choose first element");
const ResourceString SSampleChoiceLast("GenerateSampleXMLDialog_y", "Choose last element");
const ResourceString SSampleChoiceRandom("GenerateSampleXMLDialog_y", "Choose random element");
const ResourceString SSampleChoiceAll("GenerateSampleXMLDialog_y", "Choose all elements (invalid)");
const ResourceString SSampleRecursion("GenerateSampleXMLDialog_y", "Element recursion");
const ResourceString SSampleDepth("GenerateSampleXMLDialog_y", "&Maximum recursion depth:");
const ResourceString SSampleElementValues("GenerateSampleXMLDialog_y", "Element val&ues");
const ResourceString SSampleElementFirst("GenerateSampleXMLDialog_y", "Choose first element value");
const ResourceString SSampleElementLast("GenerateSampleXMLDialog_y", "Choose last element value");
const ResourceString SSampleElementRandom("GenerateSampleXMLDialog_y", "Choose random element value");
const ResourceString SSampleElementNone("GenerateSampleXMLDialog_y", "Choose no element value");
const ResourceString SSampleAttributes("GenerateSampleXMLDialog_y", "Attributes");
const ResourceString SSampleOptionalAttributes("GenerateSampleXMLDialog_y", "Add optional &attributes");
const ResourceString SSampleAttributeValues("GenerateSampleXMLDialog_y", "Attribute value&s");
const ResourceString SSampleAttributeFirst("GenerateSampleXMLDialog_y", "Choose first attribute value");
const ResourceString SSampleAttributeLast("GenerateSampleXMLDialog_y", "Choose last attribute value");
const ResourceString SSampleAttributeRandom("GenerateSampleXMLDialog_y", "Choose random attribute value");
const ResourceString SSampleAttributeNone("GenerateSampleXMLDialog_y", "Choose no attribute value");
const ResourceString SSamplePreview("GenerateSampleXMLDialog_y", "Preview:");
const ResourceString SSampleOK("GenerateSampleXMLDialog_y", "OK");
const ResourceString SSampleFinish("GenerateSampleXMLDialog_y", "Finish");
const ResourceString SSampleCancel("GenerateSampleXMLDialog_y", "Cancel");
const ResourceString SSampleUntitled("GenerateSampleXMLDialog_y", "Untitled");

template <class T> T *SampleNamed(T *Control, const char *Name) {
    Control->setObjectName(QLatin1String(Name));
    return Control;
}

TLabelW *SampleLabel(QWidget *Owner, const QString &Caption, QWidget *Focus) {
    auto *label = new TLabelW(Owner);
    label->setCaptionW(Caption);
    if (Focus)
        label->setFocusControl(Focus);
    // A squeezed layout cuts the edit beside it, never the caption: the
    // caption's width is its least, measured in the font it ends up with.
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    return label;
}

TComboBoxW *SamplePickList(QWidget *Owner, const char *Name) {
    auto *box = SampleNamed(new TComboBoxW(Owner), Name);
    box->setStyle(TComboBoxWStyle::boxDropDownList);
    return box;
}

TCheckBoxW *SampleCheckBox(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *box = SampleNamed(new TCheckBoxW(Owner), Name);
    box->setCaptionW(Caption);
    return box;
}

void SampleDigitsOnly(TEditW *Edit) {
    Edit->OnFilter = [](TEditW *, int32_t, QChar Ch, bool &Accept) { Accept = Ch >= u'0' && Ch <= u'9'; };
}

// A digits-only field's number; Empty when it holds none.
int32_t SampleNumber(const TEditW *Edit, int32_t Empty) {
    bool ok = false;
    const int32_t value = Edit->getText().toInt(&ok);
    return ok ? value : Empty;
}

TyAddValueOption SampleValueOption(int32_t Index) {
    switch (Index) {
    case 1:
        return TyAddValueOption::avLast;
    case 2:
        return TyAddValueOption::avRandom;
    case 3:
        return TyAddValueOption::avNone;
    default:
        return TyAddValueOption::avFirst;
    }
}

TyAddElementInChoiceOption SampleChoiceOption(int32_t Index) {
    switch (Index) {
    case 1:
        return TyAddElementInChoiceOption::ecLast;
    case 2:
        return TyAddElementInChoiceOption::ecRandom;
    case 3:
        return TyAddElementInChoiceOption::ecAll_INVALID;
    default:
        return TyAddElementInChoiceOption::ecFirst;
    }
}

// The grammar of the schema; null when the manager builds none.
Ref<IxXMLSyntax> SampleGrammar(const QString &URL, TyXMLSyntaxManagerSchemaType &Kind) {
    Kind = TyXMLSyntaxManagerSchemaType::smInvalid;
    if (URL.isEmpty())
        return nullptr;
    try {
        return XMLSyntaxManager()->OpenSchema(URL, TyXMLSyntaxManagerBuild::smBuildIfNeeded, false, Kind);
    } catch (const std::exception &) {
        // No grammar: the root list stays empty and the preview shows the
        // template alone.
        Kind = TyXMLSyntaxManagerSchemaType::smInvalid;
        return nullptr;
    }
}

QPointer<TyGenerateSampleXMLDialog> GenerateSampleXMLDialog;
} // namespace

TyGenerateSampleXMLDialog::TyGenerateSampleXMLDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("TyGenerateSampleXMLDialog"));
    setWindowTitle(SSampleCaption);
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    _RootElementCB = SamplePickList(this, "RootElementCB");
    _RootElementCB->setDropDownCount(32);
    _PrefixEditW = SampleNamed(new TEditW(this), "PrefixEditW");
    top->addWidget(SampleLabel(this, SSampleRoot, _RootElementCB));
    top->addWidget(_RootElementCB, 2);
    _PrefixLabel = SampleLabel(this, SSamplePrefix, _PrefixEditW);
    top->addWidget(_PrefixLabel);
    top->addWidget(_PrefixEditW, 1);
    layout->addLayout(top);

    auto *options = new QHBoxLayout;
    auto *elements = SampleNamed(new QGroupBox(SSampleElements.get(), this), "ElementsGB");
    auto *elementsGrid = new QGridLayout(elements);
    _AddOptionalElementsCB = SampleCheckBox(elements, SSampleOptionalElements, "AddOptionalElementsCB");
    _PreferredNumberOfRepeatingElementsE = SampleNamed(new TEditW(elements), "PreferredNumberOfRepeatingElementsE");
    _AddElementInChoiceCB = SamplePickList(elements, "AddElementInChoiceCB");
    elementsGrid->addWidget(_AddOptionalElementsCB, 0, 0, 1, 2);
    elementsGrid->addWidget(SampleLabel(elements, SSamplePreferred, _PreferredNumberOfRepeatingElementsE), 1, 0);
    elementsGrid->addWidget(_PreferredNumberOfRepeatingElementsE, 1, 1);
    elementsGrid->addWidget(SampleLabel(elements, SSampleChoice, _AddElementInChoiceCB), 2, 0);
    elementsGrid->addWidget(_AddElementInChoiceCB, 2, 1);
    options->addWidget(elements, 1);

    auto *right = new QVBoxLayout;
    auto *recursion = SampleNamed(new QGroupBox(SSampleRecursion.get(), this), "ElementRecursionGB");
    auto *recursionRow = new QHBoxLayout(recursion);
    _MaxRecursionDepthE = SampleNamed(new TEditW(recursion), "MaxRecursionDepthE");
    recursionRow->addWidget(SampleLabel(recursion, SSampleDepth, _MaxRecursionDepthE));
    recursionRow->addWidget(_MaxRecursionDepthE, 1);
    right->addWidget(recursion);
    auto *elementValues = SampleNamed(new QGroupBox(SSampleElementValues.get(), this), "ElementValuesGB");
    _AddElementValuesCB = SamplePickList(elementValues, "AddElementValuesCB");
    (new QHBoxLayout(elementValues))->addWidget(_AddElementValuesCB);
    right->addWidget(elementValues);
    options->addLayout(right, 1);

    auto *attributesColumn = new QVBoxLayout;
    auto *attributes = SampleNamed(new QGroupBox(SSampleAttributes.get(), this), "AttributesGB");
    _AddOptionalAttributesCB = SampleCheckBox(attributes, SSampleOptionalAttributes, "AddOptionalAttributesCB");
    (new QHBoxLayout(attributes))->addWidget(_AddOptionalAttributesCB);
    attributesColumn->addWidget(attributes);
    auto *attributeValues = SampleNamed(new QGroupBox(SSampleAttributeValues.get(), this), "AttributeValuesGB");
    _AddAttributeValuesCB = SamplePickList(attributeValues, "AddAttributeValuesCB");
    (new QHBoxLayout(attributeValues))->addWidget(_AddAttributeValuesCB);
    attributesColumn->addWidget(attributeValues);
    options->addLayout(attributesColumn, 1);
    layout->addLayout(options);

    _PreviewEditor = SampleNamed(new TxEditor(this), "PreviewEditor");
    layout->addWidget(SampleLabel(this, SSamplePreview, nullptr));
    layout->addWidget(_PreviewEditor, 1);
    _PreviewEditor->setIsReadOnly(true);
    _EditorPopupMenuW = SampleNamed(new TxEditorPopupMenuW(this), "EditorPopupMenuW");
    _EditorPopupMenuW->setEditor(_PreviewEditor);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = SampleNamed(new TPushButtonW(this), "NextOrFinishButton");
    ok->setCaptionW(SSampleOK);
    ok->setToolTip(SSampleFinish);
    ok->setDefault(true);
    auto *cancel = SampleNamed(new TPushButtonW(this), "CancelButton");
    cancel->setCaptionW(SSampleCancel);
    cancel->setCancel(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    _UpdatePreviewTimer = SampleNamed(new QTimer(this), "UpdatePreviewTimer");
    _UpdatePreviewTimer->setInterval(500);
    _UpdatePreviewTimer->setSingleShot(true);
    connect(_UpdatePreviewTimer, &QTimer::timeout, this, [this] { UpdatePreviewTimerTimer(); });
    ok->OnClick = [this](TWinControlW *) { EndModal(idOK); };
    cancel->OnClick = [this](TWinControlW *) { EndModal(idCancel); };

    // A prefix is a name without a colon; the numbers are digits.
    _PrefixEditW->OnFilter = [](TEditW *, int32_t Position, QChar Ch, bool &Accept) {
        Accept = CyXMLNames::IsPrefix_Char_(Position, Ch);
    };
    SampleDigitsOnly(_PreferredNumberOfRepeatingElementsE);
    SampleDigitsOnly(_MaxRecursionDepthE);
    for (TEditW *edit : {_PreferredNumberOfRepeatingElementsE, _MaxRecursionDepthE})
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                              edit->fontMetrics().height());
    for (TEditW *edit : {_PrefixEditW, _PreferredNumberOfRepeatingElementsE, _MaxRecursionDepthE})
        edit->OnChange = [this](TEditW *) { UpdatePreviewEditor(); };
    for (TComboBoxW *box : {_RootElementCB, _AddElementInChoiceCB, _AddElementValuesCB, _AddAttributeValuesCB})
        box->OnSelect = [this](TComboBoxW *) { UpdatePreviewEditor(); };
    for (TCheckBoxW *box : {_AddOptionalElementsCB, _AddOptionalAttributesCB})
        box->OnClick = [this](TWinControlW *) { UpdatePreviewEditor(); };
    resize(720, 560);
    FillChoiceBoxes();
    ClearOptions();
}

void TyGenerateSampleXMLDialog::setActionManagerW(TActionManagerW *Value) {
    _ActionManagerW = Value;
    _EditorPopupMenuW->setActionManagerW(Value);
    // The menu runs on the main action manager: without it the preview has none.
    _PreviewEditor->PopupMenu = Value ? _EditorPopupMenuW : nullptr;
}

void TyGenerateSampleXMLDialog::FillChoiceBoxes() {
    const auto fill = [](TComboBoxW *Box, std::initializer_list<const ResourceString *> Items) {
        if (Box->getItemsCount() > 0)
            return;
        int width = 0;
        for (const ResourceString *item : Items) {
            Box->ItemsAdd(item->get());
            width = std::max(width, Box->fontMetrics().horizontalAdvance(item->get()));
        }
        Box->setItemIndex(0);
        // The box's text and its button, however the layout squeezes.
        Box->setMinimumWidth(width + Box->fontMetrics().height() * 3);
    };
    fill(_AddElementInChoiceCB, {&SSampleChoiceFirst, &SSampleChoiceLast, &SSampleChoiceRandom, &SSampleChoiceAll});
    fill(_AddElementValuesCB, {&SSampleElementFirst, &SSampleElementLast, &SSampleElementRandom, &SSampleElementNone});
    fill(_AddAttributeValuesCB,
         {&SSampleAttributeFirst, &SSampleAttributeLast, &SSampleAttributeRandom, &SSampleAttributeNone});
}

void TyGenerateSampleXMLDialog::setSchemaURL(const Ref<IyURL> &Value) {
    if (!Value || !_SchemaURL || !_SchemaURL->IsSameAsObject(Value))
        ClearOptions();
    _SchemaURL = Value;
}

void TyGenerateSampleXMLDialog::ClearOptions() {
    const bool ignore = _IgnoreUpdatePreviewEditor;
    _IgnoreUpdatePreviewEditor = true;
    _PrefixEditW->setText(QString());
    _AddOptionalElementsCB->setChecked(false);
    _PreferredNumberOfRepeatingElementsE->setText(QStringLiteral("1"));
    _AddElementInChoiceCB->setItemIndex(0);
    _MaxRecursionDepthE->setText(QStringLiteral("1"));
    _AddElementValuesCB->setItemIndex(0);
    _AddOptionalAttributesCB->setChecked(false);
    _AddAttributeValuesCB->setItemIndex(0);
    _IgnoreUpdatePreviewEditor = ignore;
}

void TyGenerateSampleXMLDialog::RepeatRandomSeed() { SetSampleRandomSeed(_RandSeed); }

namespace {

// The document element a person most likely wants among Candidates (the
// roots no other element contains, else all roots), where more than one is
// left: the longest one the grammar's file is named after ("svg" of
// svg11.dtd, "book" of docbook.rng), else the one that directly holds the
// most other roots; the first when neither tells.
QString LikelyDocumentElement(const Ref<IxXMLSyntax> &Grammar, const QString &SchemaURL, const QStringList &Candidates,
                              const QStringList &Roots, const QString &Universal) {
    if (Candidates.size() <= 1)
        return Candidates.isEmpty() ? QString() : Candidates.first();
    const QString file = QFileInfo(QUrl(SchemaURL).path()).completeBaseName();
    QString named;
    for (const QString &name : Candidates)
        if (name.size() >= 3 && name.size() > named.size() && file.contains(name, Qt::CaseInsensitive))
            named = name;
    if (!named.isEmpty())
        return named;
    const Ref<IyDOMNode> elements = Grammar->getGlobalElements();
    const QSet<QString> candidates(Candidates.begin(), Candidates.end()), roots(Roots.begin(), Roots.end());
    QString widest = Candidates.first();
    qsizetype widestCount = 0;
    for (Ref<IyDOMNode> element = elements ? elements->getFirstChild() : nullptr; element;
         element = element->getNextSibling()) {
        const QString name = QString(GetXMLSyntaxAttribute(element, QStringLiteral("name"))).remove(Universal);
        const Ref<IyDOMNode> type = candidates.contains(name) ? Grammar->FindElementType(element) : nullptr;
        if (!type)
            continue;
        QSet<QString> held;
        for (const Ref<IyDOMNode> &ref : SelectXMLSyntaxDescendants(type, QStringLiteral("elementRef")))
            if (const QString child = QString(GetXMLSyntaxAttribute(ref, QStringLiteral("name"))).remove(Universal);
                child != name && roots.contains(child))
                held.insert(child);
        if (held.size() > widestCount) {
            widest = name;
            widestCount = held.size();
        }
    }
    return widest;
}

} // namespace

void TyGenerateSampleXMLDialog::FormShow() {
    FillChoiceBoxes();
    _IgnoreUpdatePreviewEditor = true;
    struct TyAllowPreview {
        bool &Ignore;
        ~TyAllowPreview() { Ignore = false; }
    } allow{_IgnoreUpdatePreviewEditor};
    IndentPreviewAsTheDocuments(_PreviewEditor);
    _RootElementCB->ItemsClear();
    _PreviewEditor->setIsReadOnly(false);
    _PreviewEditor->LoadText(QString());
    _PreviewEditor->setIsReadOnly(true);

    _SchemaURLText = _SchemaURL ? _SchemaURL->getToStr() : QString();
    QStringList roots;
    QString preferred;
    {
        TyWaitScope wait;
        const Ref<IxXMLSyntax> grammar = SampleGrammar(_SchemaURLText, _SchemaType);
        const bool valid = grammar && grammar->getIsValid();
        switch (_SchemaType) {
        case TyXMLSyntaxManagerSchemaType::smRelaxNGSchema:
        case TyXMLSyntaxManagerSchemaType::smXMLSchema:
            _Namespace = valid ? grammar->getNamespace() : QString();
            _PrefixLabel->setEnabled(true);
            _PrefixEditW->setEnabled(true);
            _PrefixLabel->setVisible(!_Namespace.isEmpty());
            _PrefixEditW->setVisible(!_Namespace.isEmpty());
            _PrefixEditW->setText(valid ? CyXMLSyntaxExpert::GetGlobalElementPrefix(grammar) : QString());
            break;
        default:
            _Namespace.clear();
            _PrefixLabel->setEnabled(false);
            _PrefixEditW->setEnabled(false);
            _PrefixLabel->setVisible(false);
            _PrefixEditW->setVisible(false);
            break;
        }
        if (valid) {
            const QString universal = u'{' + _Namespace + u'}';
            if (const Ref<IyFastStringDictionary> names = grammar->getGlobalElementsInTargetNamespace())
                for (int32_t i = 0; i < names->getCount(); ++i)
                    roots << QString(names->getValues(i)).remove(universal);
            QStringList unreferenced;
            if (const Ref<IyFastStringDictionary> preferredRoots = grammar->getPreferredRootElements())
                for (int32_t i = 0; i < preferredRoots->getCount(); ++i)
                    if (const QString name = QString(preferredRoots->getValues(i)).remove(universal);
                        roots.contains(name))
                        unreferenced << name;
            preferred = LikelyDocumentElement(grammar, _SchemaURLText, unreferenced.isEmpty() ? roots : unreferenced,
                                              roots, universal);
        }
    }
    _RootElementCB->ItemsAssign(roots);
    if (!roots.isEmpty())
        _RootElementCB->setItemIndex(std::max<int32_t>(0, int32_t(roots.indexOf(preferred))));
    _IgnoreUpdatePreviewEditor = false;
    UpdatePreviewEditor();
}

void TyGenerateSampleXMLDialog::UpdatePreviewEditor() {
    if (_IgnoreUpdatePreviewEditor)
        return;
    _UpdatePreviewTimer->start();
}

void TyGenerateSampleXMLDialog::hideEvent(QHideEvent *Event) {
    _UpdatePreviewTimer->stop();
    TyDialogWindow::hideEvent(Event);
}

void TyGenerateSampleXMLDialog::UpdatePreviewTimerTimer() {
    _UpdatePreviewTimer->stop();
    try {
        LoadTemplatePreview(_PreviewEditor, getTemplateURL(), getParameters(true), false, getXMLFormattingOptions(),
                            getXMLLayoutOptions(), SSampleUntitled.get(), false);
    } catch (const std::exception &E) {
        // A generator failure is told as every unexpected error is; it
        // must not leave the timer's event.
        ShowException(E);
    }
}

Ref<IyURL> TyGenerateSampleXMLDialog::getTemplateURL() const {
    return New<SchemaType_y::CySchemaType>(_SchemaType, _Namespace, _PrefixEditW->getText())->getTemplateURL();
}

TyXMLFormattingOptions TyGenerateSampleXMLDialog::getXMLFormattingOptions() const {
    TyXMLFormattingOptions options;
    if (const Ref<IxFiles> files = Files())
        options = files->getXMLFormattingOptions();
    return options + TyXMLFormattingOption::xfoClearWhitespaceOnlyElements;
}

TyXMLLayoutOptions TyGenerateSampleXMLDialog::getXMLLayoutOptions() const {
    TyXMLLayoutOptions options;
    if (const Ref<IxFiles> files = Files())
        options = files->getXMLLayoutOptions();
    return options;
}

TyXMLFileGeneratorOptions TyGenerateSampleXMLDialog::getGeneratorOptions(bool IsPreview) const {
    TyXMLFileGeneratorOptions options = DefaultXMLFileGeneratorOptions();
    options.AddAttributeValues = SampleValueOption(_AddAttributeValuesCB->getItemIndex());
    options.AddOptionalAttributes = _AddOptionalAttributesCB->getChecked();
    options.AddElementValues = SampleValueOption(_AddElementValuesCB->getItemIndex());
    const bool optional = _AddOptionalElementsCB->getChecked();
    options.AddOptionalElements = optional ? TyOptionalElementOption::opYes : TyOptionalElementOption::opNo;
    options.AddOptionalRepetitions = optional ? TyOptionalRepetitionOption::orYes : TyOptionalRepetitionOption::orNo;
    options.AddElementInChoice = SampleChoiceOption(_AddElementInChoiceCB->getItemIndex());
    options.AddAny = true;
    options.PreferredNumberOfRepeatingElements = SampleNumber(_PreferredNumberOfRepeatingElementsE, 0);
    options.MaxRecursionDepth = SampleNumber(_MaxRecursionDepthE, 1);
    options.IsPreview = IsPreview;
    return options;
}

QString TyGenerateSampleXMLDialog::getSchemaReference() const {
    return _SchemaType == TyXMLSyntaxManagerSchemaType::smInvalid ? QString() : AssignSchemaLocation(_SchemaURLText);
}

Ref<IyParameters> TyGenerateSampleXMLDialog::getParameters(bool IsPreview) {
    const TyXMLFileGeneratorOptions options = getGeneratorOptions(IsPreview);
    const QString root = _RootElementCB->getText();
    QString prefix, ns, schemaURL, relaxNG, xmlSchema;
    if (_SchemaType != TyXMLSyntaxManagerSchemaType::smInvalid)
        schemaURL = _SchemaURLText;
    if (_SchemaType == TyXMLSyntaxManagerSchemaType::smRelaxNGSchema ||
        _SchemaType == TyXMLSyntaxManagerSchemaType::smXMLSchema) {
        if (!_Namespace.isEmpty()) {
            ns = _Namespace;
            prefix = QString(_PrefixEditW->getText()).remove(u':');
        }
        const bool relax = _SchemaType == TyXMLSyntaxManagerSchemaType::smRelaxNGSchema;
        TyXMLSyntaxManagerSchemaType kind;
        (relax ? relaxNG : xmlSchema) = AssignSchemaAssociations(SampleGrammar(_SchemaURLText, kind), prefix, ns,
                                                                 relax ? QStringLiteral(" ") : QStringLiteral("\r\n"));
    }

    QString attributes, content, value;
    {
        TyWaitScope wait;
        TyXMLSyntaxManagerSchemaType kind;
        const Ref<IxXMLSyntax> grammar = SampleGrammar(_SchemaURLText, kind);
        if (grammar && grammar->getIsValid()) {
            // A preview starts from a seed of its own; the document made on
            // OK starts from the last preview's (RepeatRandomSeed), so that
            // it shows the same values.
            if (IsPreview)
                SetSampleRandomSeed(QRandomGenerator::global()->generate64());
            _RandSeed = CurrentSampleRandomSeed();
            SetSampleRandomSeed(_RandSeed);
            GenerateSampleXMLForGlobalElement(grammar, options, prefix, ns, root, true, QString(), QString(), false,
                                              attributes, content, value);
        }
    }
    QString childNodes;
    if (!content.isEmpty())
        childNodes = QStringLiteral("\r\n") + content;
    else
        childNodes = value;

    const Ref<IyParameters> parameters = New<CyParameters>();
    parameters->Add(QStringLiteral("ROOT"), prefix.isEmpty() ? root : prefix + u':' + root);
    parameters->Add(QStringLiteral("ROOT-ATTRIBUTES"), attributes);
    parameters->Add(QStringLiteral("ROOT-CHILDNODES"), childNodes);
    parameters->Add(QStringLiteral("PREFIX"), prefix);
    parameters->Add(QStringLiteral("NAMESPACE"), AssignSchemaAttributeValue(ns));
    parameters->Add(QStringLiteral("TAB"), _PreviewEditor->getIndentation());
    parameters->Add(QStringLiteral("URL"), AssignSchemaLocation(schemaURL));
    parameters->Add(QStringLiteral("RELAXNGSCHEMA-ASSOCIATIONS"), relaxNG);
    parameters->Add(QStringLiteral("XMLSCHEMA-ASSOCIATIONS"), xmlSchema);
    return parameters;
}

int TyGenerateSampleXMLDialog::ShowModal() {
    FormShow();
    _RootElementCB->setFocus();
    return TyDialogWindow::ShowModal();
}

TyGenerateSampleXMLDialog *GetGenerateSampleXMLDialog(TActionManagerW *ActionManager, TyModel *ServersModel,
                                                      const Ref<IyURL> &SchemaURL) {
    TyGenerateSampleXMLDialog *Dialog = FormMadeOnce(GenerateSampleXMLDialog, TyDialogKind::dkSizeable, [&](auto &D) {
        D.setActionManagerW(ActionManager);
        D.setServersModel(ServersModel);
    });
    Dialog->setSchemaURL(SchemaURL);
    return Dialog;
}
