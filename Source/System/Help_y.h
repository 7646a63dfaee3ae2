#pragma once
// The help pages: "Help.htm" of the program's Help folder, opened in the
// default web browser with a command and a topic number in its query.

#include <QString>

#include <cstdint>

class CyHelp {
public:
    static void ShowContents();
    static void ShowSearch();
    static void ShowTopic(int32_t TopicID);
    // TopicID -1 leaves the topic out.
    static void ShowCommand(const QString &Command, int32_t TopicID);
    // URL is relative to the Help folder. Raises when the page is missing
    // or no browser can show it.
    static void ShowURL(const QString &URL);

    // "Help.htm?command=…&topicID=…", the command escaped for a query.
    static QString CommandURL(const QString &Command, int32_t TopicID);
    // The URL relative to the Help folder made absolute.
    static QString HelpURL(const QString &URL);
};
