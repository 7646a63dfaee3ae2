/*
 * Loads the factory settings into a DOM document and makes it the source of all preferences while
 * one object lives. The constructor installs a provider that answers XPath queries from that
 * document and a hook that records message boxes; the destructor clears both. Tests edit the
 * document directly and then compare what the options read.
 */
#pragma once
// The options of the processor choices over a fresh copy of the factory
// "Preferences.xml", with the boxes they show.

#include "Collections/Hooks_y.h"
#include "Support/TestPaths.h"
#include "XMLProcessor/ProcessorOptions_y.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

class TyPreferences {
public:
    TyPreferences() {
        QFile file(TestDataPath("/../../Settings/Preferences.xml"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        Document = CreateDOMDocument(true);
        EXPECT_TRUE(Document->loadXML(QString::fromUtf8(file.readAll())));
        Document->setProperty(QStringLiteral("SelectionNamespaces"),
                              QStringLiteral("xmlns:TN='http://tarnwick.example/settings/Preferences'"));
        // The provider holds its own reference to the document, so it does not depend on this
        // object.
        const Ref<IyDOMDocument> document = Document;
        SetPreferencesProvider([document](const QString &XPath) { return document->selectSingleNode(XPath); });
        SetMessageBoxHook([this](TyMessageKind Kind, TyMessageButtons, const QString &, const QString &Text) {
            Boxes << (Kind == TyMessageKind::mkWarning ? u"warning: "_qs : u"other: "_qs) + Text;
            return idOK;
        });
    }
    ~TyPreferences() {
        // Clears the hooks instead of restoring earlier ones: once a nested object ends, the outer
        // one serves no more.
        SetMessageBoxHook(nullptr);
        SetPreferencesProvider(nullptr);
    }
    QString Text(const QString &Group, const QString &Child) {
        const Ref<IyDOMNode> node = Document->selectSingleNode(u"/TN:preferences/TN:"_qs + Group + u"/TN:"_qs + Child);
        return node ? node->getText() : u"(absent)"_qs;
    }
    void Set(const QString &Group, const QString &Child, const QString &Text) {
        Document->selectSingleNode(u"/TN:preferences/TN:"_qs + Group + u"/TN:"_qs + Child)->setText(Text);
    }
    void Remove(const QString &Group, const QString &Child) {
        // The element must exist, as its parent is asked for without a check.
        const Ref<IyDOMNode> node = Document->selectSingleNode(u"/TN:preferences/TN:"_qs + Group + u"/TN:"_qs + Child);
        node->getParentNode()->removeChild(node);
    }
    Ref<IyDOMDocument> Document;
    QStringList Boxes;
};
