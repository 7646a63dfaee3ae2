#pragma once
// Shared pieces of the URL and path tests: readable strings for gtest, the
// message of the exception a call raises, and a back end for the tests' own
// protocol "tfs://" with narrow name rules that ignores letter case.

#include "Support/TestStrings.h"

#include "Collections/Exception_y.h"
#include "IO/FileSystem_y.h"
#include "IO/UTF_y.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace urltest {

using testsupport::S;

constexpr auto UTF8 = TyUTFEncoding::enUTF8Encoding;

// The message of the QuintleException the call raises; "<none>" when it returns.
template <class F> std::string RaisedMessage(F Call) {
    try {
        Call();
    } catch (const QuintleException &E) {
        return E.getMessageW().toStdString();
    }
    return "<none>";
}

// File names must not hold "*", folder names not "|"; names differing only in
// letter case are the same file.
class CyTestFileSystem : public CyFileSystem {
public:
    bool IsValidFileNameExtCharacter(QChar Ch) override { return Ch != u'*'; }
    bool IsValidFolderCharacter(QChar Ch) override { return Ch != u'|'; }
    bool getCaseSenstive() override { return false; }
};

inline void RegisterTestFileSystem() {
    static const bool registered = [] {
        FileSystems()->setFileSystems(QStringLiteral("tfs://"), New<CyTestFileSystem>());
        return true;
    }();
    (void)registered;
}

} // namespace urltest
