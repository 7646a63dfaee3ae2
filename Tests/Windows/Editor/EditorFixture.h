#pragma once
// An editor window with a text, its file type set by ID, for the tests of
// the editor's operations.

#include "IO/Encoding_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Counts the paint events a widget receives.
class TyPaintCounter : public QObject {
public:
    explicit TyPaintCounter(QWidget *Widget) { Widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *Event) override {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
    int Paints = 0;
};

inline Ref<IyFiletype> FiletypeWithID(TyFiletypeID ID, bool BOM = false) {
    return New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/doc.xml")), true, ID,
                           TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileWithoutSchema, BOM,
                           New<CyUTF8Encoding>(), true, 3, nullptr);
}

struct TyEditorFixture {
    explicit TyEditorFixture(const QString &Text, TyFiletypeID ID = TyFiletypeID::idXML) {
        InstallFiletypeTextHooks();
        Editor = std::make_unique<TxEditor>();
        Editor->resize(640, 480);
        Editor->show();
        EXPECT_TRUE(Editor->LoadText(Text));
        Editor->getMarkupDocument()->setFiletype(FiletypeWithID(ID));
        RenewLayout();
    }
    // A load replaces the document's line list; the editor does not yet
    // renew its line mapper after a load, and a change of the whitespace
    // display does.
    void RenewLayout() {
        const TxTextOptions options = Editor->getTextOptions();
        const TxTextOption ws = TxTextOption::toWhitespaceVisible;
        Editor->setTextOptions(options.contains(ws) ? options - ws : options + ws);
        Editor->setTextOptions(options);
    }
    // The selection as (caret column, caret line, other column, other line).
    std::array<int32_t, 4> Selection() const {
        return {Editor->getLinepos1(), Editor->getLine1(), Editor->getLinepos2(), Editor->getLine2()};
    }
    void Select(int32_t C1, int32_t L1, int32_t C2, int32_t L2) { Editor->ExecMoveSelectionTo(C1, L1, C2, L2); }
    std::unique_ptr<TxEditor> Editor;
};
