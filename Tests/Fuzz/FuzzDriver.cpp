// A plain driver for the fuzz targets, so that they run with any compiler:
// with file arguments it runs each file as one input (a reproducer a fuzzer
// saved); otherwise it runs --runs=N inputs (default 500) of a fixed seeded
// sequence, the same on every run.
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size);

int main(int argc, char **argv) {
    long runs = 500;
    std::vector<const char *> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::strtol(argv[i] + 7, nullptr, 10);
        else
            files.push_back(argv[i]);
    }
    for (const char *name : files) {
        QFile file(QString::fromLocal8Bit(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", name);
            return 2;
        }
        const QByteArray input = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
    }
    if (!files.empty())
        return 0;
    std::mt19937 random(20261214);
    std::vector<uint8_t> input;
    for (long run = 0; run < runs; ++run) {
        input.resize(1 + random() % 32);
        for (uint8_t &byte : input)
            byte = uint8_t(random());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld inputs\n", runs);
    return 0;
}
