#pragma once

#include <QHash>
#include <QString>

#include <mutex>

// What was made of a text, kept for the next ask with the same text: URLs
// parsed and paths found for the few folders and schemas that every settings
// file names. The texts themselves follow the environment (which tests
// change), so they are the key, never the first answer alone. Safe across
// threads; two threads asking at once may both make the value.
template <typename T> class TyTextKeyedCache {
public:
    template <typename Make> T Get(const QString &Text, Make &&MakeValue) {
        {
            const std::lock_guard<std::mutex> guard(_Lock);
            if (const auto found = _Values.constFind(Text); found != _Values.constEnd())
                return *found;
        }
        T value = MakeValue(Text);
        const std::lock_guard<std::mutex> guard(_Lock);
        _Values.insert(Text, value);
        return value;
    }

private:
    std::mutex _Lock;
    QHash<QString, T> _Values;
};
