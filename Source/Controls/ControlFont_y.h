#pragma once
// The font of a widget as an object with properties of its own, so that a
// dotted name ("Font.Name") reaches it by reflection. A QFont is a value:
// this object reads the widget's font and writes a changed copy back.

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

class TyControlFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ getName WRITE setName)
    Q_PROPERTY(int Size READ getSize WRITE setSize)
    Q_PROPERTY(bool Bold READ getBold WRITE setBold)
    Q_PROPERTY(bool Italic READ getItalic WRITE setItalic)
public:
    // Belongs to Control and lives as long as it.
    explicit TyControlFont(QWidget *Control);

    QString getName() const;
    void setName(const QString &Value);
    // Points; a size below 1 leaves the font as it is.
    int getSize() const;
    void setSize(int Value);
    bool getBold() const;
    void setBold(bool Value);
    bool getItalic() const;
    void setItalic(bool Value);

private:
    QPointer<QWidget> _Control;
};

// The font object of Control, made on first request.
TyControlFont *ControlFontOf(QWidget *Control);
