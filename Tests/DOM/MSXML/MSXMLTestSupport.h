#pragma once
// Shared helpers of the DOM layer's tests.

#include "DOM/MSXML/DOM.h"
#include "DOM/MSXML/Fetch.h"
#include "IO/MemoryStreams_y.h"
#include "Support/TestPaths.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

inline QString MSXMLDataPath(const QString &Name) { return TestDataPath("/MSXML/") + Name; }

inline QString MSXMLDataURL(const QString &Name) { return QUrl::fromLocalFile(MSXMLDataPath(Name)).toString(); }

inline QByteArray MSXMLDataBytes(const QString &Name) {
    QFile f(MSXMLDataPath(Name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Name.toStdString();
    return f.readAll();
}

inline Ref<IyInputStream> MSXMLDataStream(const QString &Name) {
    return New<CyMemoryInputStream>(MSXMLDataBytes(Name));
}

// A test data file loaded under its own URL.
inline Ref<IyDOMDocument> MSXMLLoadData(const QString &Name) {
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    EXPECT_TRUE(doc->Load(MSXMLDataStream(Name), MSXMLDataURL(Name)))
        << doc->getParseError()->getReason().toStdString();
    return doc;
}

inline Ref<IyDOMDocument> ParseXML(const QString &XML) {
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    EXPECT_TRUE(doc->loadXML(XML)) << doc->getParseError()->getReason().toStdString();
    return doc;
}

// Installs an opener that records every URL asked for and reads local files;
// the previous opener comes back at the end of the test.
class TyRecordingOpener {
public:
    TyRecordingOpener() : _Previous(GetMSXMLURLOpener()) {
        SetMSXMLURLOpener([this](const QString &URL, const QString &DoctypeSystemID) {
            URLs.push_back(URL);
            DoctypeSystemIDs.push_back(DoctypeSystemID);
            return OpenLocalMSXMLURL(URL, DoctypeSystemID);
        });
    }
    ~TyRecordingOpener() { SetMSXMLURLOpener(_Previous); }
    std::vector<QString> URLs;
    std::vector<QString> DoctypeSystemIDs;

private:
    TyMSXMLURLOpener _Previous;
};
