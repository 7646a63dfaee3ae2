#pragma once
// Reading back a PDF that a test printed, through poppler's command-line
// tools: its page count, the text of one page, a picture of it.
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

// Standard output of a tool that ended with code 0 within 30 s, else "".
inline QString RunTool(const QString &Program, const QStringList &Arguments) {
    QProcess p;
    p.start(Program, Arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The number of pages, or -1.
inline int PdfPages(const QString &File) {
    const QString info = RunTool(QStringLiteral("pdfinfo"), {File});
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The non-empty lines of page Page (from 1), trimmed, in their layout order.
inline QStringList PdfPageLines(const QString &File, int Page) {
    const QString n = QString::number(Page);
    QStringList lines = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                                              QStringLiteral("-l"), n, File, QStringLiteral("-")})
                            .split(QLatin1Char('\n'));
    for (QString &l : lines)
        l = l.trimmed();
    lines.removeAll(QString());
    return lines;
}

// The first page at Dpi dots per inch, written beside Prefix as a PNG; a null
// image when the tool fails.
inline QImage PdfFirstPageImage(const QString &File, const QString &Prefix, int Dpi) {
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), File, Prefix});
    return QImage(Prefix + QStringLiteral(".png"));
}
