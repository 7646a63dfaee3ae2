/*
 * Counts the users of each archive under its base URL's text; every Open needs one Close with the
 * archive it handed out, and the count reaching zero triggers the write.
 */
#include "Remote/ChilkatZipCache_y.h"

#include "Collections/Exception_y.h"

#include <exception>

void CyChilkatZipCache::Open(const Ref<IyURL> &URL, Ref<IyChilkatZip> &ChilkatZip,
                             Ref<IyChilkatZipLocation> &Location) {
    Location = New<CyChilkatZipLocation>(URL);
    const QString Key = Location->getBaseURL()->getToStr();
    auto It = _Items.find(Key);
    if (It == _Items.end())
        It = _Items.insert(Key, New<CyChilkatZipCacheItem>(Location->getBaseURL()));
    // Counted only once the item is in the map: when opening the archive throws above, nothing
    // stays behind.
    It.value()->setRefCount(It.value()->getRefCount() + 1);
    ChilkatZip = It.value()->getChilkatZip();
}

void CyChilkatZipCache::Close(const Ref<IyChilkatZip> &ChilkatZip) {
    if (!ChilkatZip)
        return;
    const auto It = _Items.find(ChilkatZip->getBaseURL()->getToStr());
    // An archive object the map no longer holds must not lower the count of its successor.
    if (It == _Items.end() || It.value()->getChilkatZip() != ChilkatZip)
        return;
    const Ref<IyChilkatZipCacheItem> Item = It.value();
    Item->setRefCount(Item->getRefCount() - 1);
    if (Item->getRefCount() > 0)
        return;
    // If this throws, the item stays at count 0; the next Open makes it 1.
    ChilkatZip->Write();
    // Only a written (or unchanged) archive leaves; the next use reads the
    // file again.
    _Items.remove(ChilkatZip->getBaseURL()->getToStr());
}

void CyChilkatZipCache::WriteAll() {
    std::exception_ptr First;
    for (const auto &Item : std::as_const(_Items)) {
        try {
            // Unlike Write, this tries to save a copy of the changes on failure.
            Item->getChilkatZip()->WriteAtEnd();
        } catch (const std::exception &) {
            // The others are still tried; the first failure is reported.
            if (!First)
                First = std::current_exception();
        }
    }
    if (First)
        std::rethrow_exception(First);
}

Ref<IyChilkatZipCache> ChilkatZipCache() {
    static const Ref<IyChilkatZipCache> Cache = New<CyChilkatZipCache>();
    return Cache;
}
