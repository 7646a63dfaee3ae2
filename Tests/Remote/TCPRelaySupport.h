#pragma once
// A TCP relay on 127.0.0.1 in front of a loopback server, each client
// connection on a thread of its own: it holds each chunk for a delay before passing it on
// (a far server, as a probe would see one), and counts round trips as the
// wire shows them: the times the server answers after the client sent
// something. Requests sent together before an answer count once. It also
// keeps every byte the clients sent, as the wire carried it. A connection
// lasts until either side closes it or the relay ends.

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace relaytest {

class TyTCPRelay {
public:
    using TClock = std::chrono::steady_clock;

    TyTCPRelay(int TargetPort, std::chrono::microseconds Delay) : _TargetPort(TargetPort), _Delay(Delay) {
        _Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in Address = LoopbackAt(0);
        socklen_t Length = sizeof Address;
        if (_Listener < 0 || ::bind(_Listener, reinterpret_cast<sockaddr *>(&Address), sizeof Address) != 0 ||
            ::listen(_Listener, 4) != 0 ||
            ::getsockname(_Listener, reinterpret_cast<sockaddr *>(&Address), &Length) != 0)
            return;
        Port = ntohs(Address.sin_port);
        _Thread = std::thread([this] { Serve(); });
    }
    ~TyTCPRelay() {
        _Stop = true;
        if (_Thread.joinable())
            _Thread.join();
        for (std::thread &Connection : _Connections)
            Connection.join();
        if (_Listener >= 0)
            ::close(_Listener);
    }
    TyTCPRelay(const TyTCPRelay &) = delete;
    TyTCPRelay &operator=(const TyTCPRelay &) = delete;

    // The round trips since the last call.
    int TakeRoundTrips() { return _RoundTrips.exchange(0); }
    // All the clients sent so far, the connections one after another.
    std::string Sent() {
        std::lock_guard Guard(_SentLock);
        return _Sent;
    }

    int Port = 0;

private:
    struct TyChunk {
        TClock::time_point Due;
        std::string Bytes;
    };
    // One direction: what was read from From, waiting to go to To.
    struct TyWay {
        int From = -1;
        int To = -1;
        std::deque<TyChunk> Held;
        bool Closed = false;
    };

    static sockaddr_in LoopbackAt(int Port) {
        sockaddr_in Address{};
        Address.sin_family = AF_INET;
        Address.sin_port = htons(quint16(Port));
        Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return Address;
    }

    void Serve() {
        while (!_Stop) {
            pollfd Listen{_Listener, POLLIN, 0};
            if (::poll(&Listen, 1, 50) != 1)
                continue;
            const int Client = ::accept4(_Listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (Client >= 0)
                _Connections.emplace_back([this, Client] { Connect(Client); });
        }
    }

    void Connect(int Client) {
        const int Server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in Target = LoopbackAt(_TargetPort);
        if (Server >= 0 && ::connect(Server, reinterpret_cast<const sockaddr *>(&Target), sizeof Target) == 0) {
            for (const int Socket : {Client, Server}) {
                const int On = 1;
                ::setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &On, sizeof On);
            }
            Relay(Client, Server);
        }
        if (Server >= 0)
            ::close(Server);
        ::close(Client);
    }

    void Relay(int Client, int Server) {
        TyWay Up{Client, Server, {}, false}, Down{Server, Client, {}, false};
        bool ClientSpoke = false;
        while (!_Stop && !(Up.Closed && Up.Held.empty()) && !(Down.Closed && Down.Held.empty())) {
            const TClock::time_point Now = TClock::now();
            for (TyWay *Way : {&Up, &Down})
                while (!Way->Held.empty() && Way->Held.front().Due <= Now) {
                    const std::string &Bytes = Way->Held.front().Bytes;
                    for (size_t Done = 0; Done < Bytes.size();) {
                        const ssize_t Put = ::send(Way->To, Bytes.data() + Done, Bytes.size() - Done, MSG_NOSIGNAL);
                        if (Put <= 0)
                            return;
                        Done += size_t(Put);
                    }
                    Way->Held.pop_front();
                }
            int Wait = 50;
            for (TyWay *Way : {&Up, &Down})
                if (!Way->Held.empty())
                    Wait = std::min<int>(
                        Wait, int(std::chrono::ceil<std::chrono::milliseconds>(Way->Held.front().Due - TClock::now())
                                      .count()));
            pollfd Ready[2] = {{Up.Closed ? -1 : Client, POLLIN, 0}, {Down.Closed ? -1 : Server, POLLIN, 0}};
            if (::poll(Ready, 2, std::max(Wait, 0)) <= 0)
                continue;
            for (int I = 0; I < 2; ++I) {
                if (!(Ready[I].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                TyWay &Way = I == 0 ? Up : Down;
                char Buffer[65536];
                const ssize_t Got = ::recv(Way.From, Buffer, sizeof Buffer, 0);
                if (Got <= 0) {
                    Way.Closed = true;
                    continue;
                }
                if (I == 0) {
                    ClientSpoke = true;
                    std::lock_guard Guard(_SentLock);
                    _Sent.append(Buffer, size_t(Got));
                } else if (ClientSpoke) {
                    ClientSpoke = false;
                    ++_RoundTrips;
                }
                Way.Held.push_back({TClock::now() + _Delay, std::string(Buffer, size_t(Got))});
            }
        }
    }

    int _TargetPort;
    std::chrono::microseconds _Delay;
    int _Listener = -1;
    std::atomic<bool> _Stop{false};
    std::atomic<int> _RoundTrips{0};
    std::mutex _SentLock;
    std::string _Sent;
    std::thread _Thread;
    std::vector<std::thread> _Connections;
};

} // namespace relaytest
