// Cost of a late-bound call over the session bus: 1,000 calls of
// Documents.Count by name against 1,000 Peer.Ping calls on the same
// connection, both answered by this process's own loop while the caller
// waits, over a bus daemon of the benchmark's own. Counter x_ping: the
// median ratio of the two; goal at most 2.

#include "App/AutomationBus_y.h"
#include "App/Automation_y.h"
#include "App/Command_xT.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int cCalls = 1000;

struct TyBusBench {
    QProcess Daemon;
    std::unique_ptr<QDBusConnection> Service, Client;
    std::unique_ptr<TyAutomationBus> Bus;
    QString Unique;

    bool Start() {
        // libjsig, linked for the JVM, looks up the C library's signal() on
        // its first call; QProcess's vfork child calls it before exec, and a
        // lookup there overwrote this thread's stack. One call here first.
        std::signal(SIGPIPE, std::signal(SIGPIPE, SIG_IGN));
        Daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!Daemon.waitForStarted(5000) || !Daemon.waitForReadyRead(5000))
            return false;
        const QString address = QString::fromUtf8(Daemon.readLine()).trimmed();
        Service = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("bench-s")));
        Client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("bench-c")));
        Bus = std::make_unique<TyAutomationBus>(*Service);
        QString error;
        Unique = Service->baseService();
        return Bus->Start(true, error);
    }
    ~TyBusBench() {
        Bus.reset();
        Client.reset();
        Service.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("bench-c"));
        QDBusConnection::disconnectFromBus(QStringLiteral("bench-s"));
        Daemon.kill();
        Daemon.waitForFinished(5000);
    }
    double Seconds(const QDBusMessage &Call) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < cCalls; ++i)
            if (Client->call(Call, QDBus::BlockWithGui).type() != QDBusMessage::ReplyMessage)
                std::fprintf(stderr, "a call failed\n");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void BM_DocumentsCountAgainstPing(benchmark::State &State) {
    SetFiles(New<TxFiles>());
    RegisterAutomationClasses();
    {
        TyBusBench bench;
        if (!bench.Start()) {
            State.SkipWithError("no bus daemon");
            return;
        }
        QDBusMessage count = QDBusMessage::createMethodCall(
            AutomationServiceName(), TyAutomationBus::RootPath() + QStringLiteral("/Documents"),
            QStringLiteral("org.tarnwick.Tarnwick.Dispatch"), QStringLiteral("Call"));
        count.setArguments({QStringLiteral("Count"), QVariant::fromValue(QVariantList())});
        const QDBusMessage ping = QDBusMessage::createMethodCall(AutomationServiceName(), TyAutomationBus::RootPath(),
                                                                 QStringLiteral("org.freedesktop.DBus.Peer"),
                                                                 QStringLiteral("Ping"));
        std::vector<double> ratios;
        for (auto _ : State) {
            const double pings = bench.Seconds(ping);
            const double counts = bench.Seconds(count);
            State.SetIterationTime(counts);
            ratios.push_back(counts / pings);
        }
        std::sort(ratios.begin(), ratios.end());
        State.counters["x_ping"] = ratios[ratios.size() / 2];
    }
    UnregisterComClasses();
    SetFiles(nullptr);
}
BENCHMARK(BM_DocumentsCountAgainstPing)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
