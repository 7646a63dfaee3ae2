#pragma once
// The spelling of "http://" and "https://" URLs that the DOM layer reports
// back, brought to the program's escaping of the path.

#include <QString>

struct CyMSWeirdURL {
    CyMSWeirdURL() = delete;
    // Each folder name, the file name and the extension are unescaped and
    // escaped again as UTF-8; the other parts pass unchanged. Raises the URL
    // syntax errors of text that is no URL.
    static QString MSWeirdURLToURL(const QString &URL);
};

// The same canonical escaping for one path part.
QString MSReescapeURLPart(const QString &Part);
