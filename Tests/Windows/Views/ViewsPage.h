#pragma once
// An editor page as the editor tool window lays it out: the element
// navigator above the editor, the error bar below it with the three severity
// icons; and the mouse and keys as the window system delivers them.

#include "Drawing/SVGImageList_y.h"
#include "IO/Encoding_y.h"
#include "IO/URL_y.h"
#include "Text/MarkupMarkers_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLElementNavigator_y.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

// Warning triangle, error disc with a cross, success disc with a tick.
inline const char *const SeverityIcons[] = {
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><path d='M8 1L15.5 15H0.5z' fill='#E8B000'/>"
    "<rect x='7' y='5' width='2' height='6' fill='#000000'/><rect x='7' y='12' width='2' height='2' "
    "fill='#000000'/></svg>",
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><circle cx='8' cy='8' r='7.5' fill='#D02020'/>"
    "<path d='M5 5L11 11M11 5L5 11' stroke='#FFFFFF' stroke-width='2'/></svg>",
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><circle cx='8' cy='8' r='7.5' fill='#20A040'/>"
    "<path d='M4.5 8.5L7 11L11.5 5.5' fill='none' stroke='#FFFFFF' stroke-width='2'/></svg>",
};
// A point inside each icon's colour and off its white or black mark.
inline const QPoint IconInkPoint(4, 12);
inline const QRgb IconInk[] = {qRgb(0xE8, 0xB0, 0x00), qRgb(0xD0, 0x20, 0x20), qRgb(0x20, 0xA0, 0x40)};

class TyViewsPage {
public:
    explicit TyViewsPage(const QString &Text) {
        InstallFiletypeTextHooks();
        for (const char *Icon : SeverityIcons)
            Images.AddSVG(QString::fromLatin1(Icon));
        Page.resize(640, 240);
        auto *Layout = new QVBoxLayout(&Page);
        Layout->setContentsMargins(0, 0, 0, 0);
        Layout->setSpacing(0);
        Navigator = new TyXMLElementNavigator(&Page);
        Editor = new TxEditor(&Page);
        ErrorBar = new TyXMLErrorBar(&Page);
        for (TWinControlW *Bar : {static_cast<TWinControlW *>(Navigator), static_cast<TWinControlW *>(ErrorBar)}) {
            Bar->setBorderStyle(TBorderStyle::bsNone);
            Bar->setColorGroup(TyColorGroup::colGroupB);
            Bar->setTabStop(false);
        }
        ErrorBar->setSeverityImages(&Images);
        Layout->addWidget(Navigator);
        Layout->addWidget(Editor, 1);
        Layout->addWidget(ErrorBar);
        Page.show();
        EXPECT_TRUE(Editor->LoadText(Text));
        Editor->getMarkupDocument()->setFiletype(
            New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/page.xml")), true, TyFiletypeID::idXML,
                            TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileWithoutSchema, false,
                            New<CyUTF8Encoding>(), true, 3, nullptr));
        QApplication::processEvents();
    }
    // Other tests find the mouse where it was.
    ~TyViewsPage() { QCursor::setPos(_Mouse); }

    void Caret(int32_t C, int32_t L) { Editor->ExecMoveSelectionTo(C, L, C, L); }

    Ref<IxMarkupMarker> AddMarker(int32_t L, int32_t C1, int32_t C2, TyXMLErrSeverity Severity, const QString &Reason,
                                  bool Visible = true) {
        return Editor->getMarkupMarkers()->CreateMarker(C1, L, C2, L, Visible,
                                                        CreateXMLErr(nullptr, Reason, QString(), QString(), Severity));
    }

    // The node at a position of the editor text, its tree kept alive until
    // the next call (the tree's links upward do not hold it).
    Ref<IxXMLNode> NodeAt(int32_t C, int32_t L) {
        Ref<IxXMLNode> Current;
        New<CyXMLUAEditorFront>(New<TxXMLParser>(), Editor->getTextItems(), C, L)
            ->GetAxisAncestorsWithCurrent(false, THeadInfo::hiBrief, TTailInfo::tiNone, _Root, Current);
        return Current;
    }

    // Declared first: the error bar holds the list without owning it.
    TySVGImageList Images;
    QWidget Page;
    TyXMLElementNavigator *Navigator = nullptr;
    TxEditor *Editor = nullptr;
    TyXMLErrorBar *ErrorBar = nullptr;

private:
    Ref<IxXMLNode> _Root;
    const QPoint _Mouse = QCursor::pos();
};

// The pointer moved over a point of the widget: the platform sends the enter
// and move events as it would for a real mouse.
inline void MouseTo(QWidget *Widget, QPoint At) {
    QCursor::setPos(Widget->mapToGlobal(At));
    QApplication::processEvents();
}

// A left click there, pressed and released.
inline void Click(QWidget *Widget, QPoint At) {
    MouseTo(Widget, At);
    for (QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent Event(Type, At, Widget->mapToGlobal(At), Qt::LeftButton,
                          Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Widget, &Event);
    }
}

// A navigation key as X11 reports it: key, no text, X key code and keysym.
struct TyX11Key {
    int Key;
    uint32_t ScanCode;
    uint32_t Keysym;
};
inline constexpr TyX11Key kHome{Qt::Key_Home, 110, 0xff50}, kEnd{Qt::Key_End, 115, 0xff57},
    kLeft{Qt::Key_Left, 113, 0xff51}, kUp{Qt::Key_Up, 111, 0xff52}, kRight{Qt::Key_Right, 114, 0xff53},
    kDown{Qt::Key_Down, 116, 0xff54}, kPageDown{Qt::Key_PageDown, 117, 0xff56};

inline void SendKey(QWidget *Widget, const TyX11Key &K) {
    for (QEvent::Type Type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent Event(Type, K.Key, Qt::NoModifier, K.ScanCode, K.Keysym, 0, QString());
        QApplication::sendEvent(Widget, &Event);
    }
}

// The widget as it paints itself now.
inline QImage Picture(QWidget *Widget) { return Widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline QRect ToQRect(const TyRect &R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }
