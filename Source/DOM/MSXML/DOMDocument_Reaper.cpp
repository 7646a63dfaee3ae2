// Documents of the DOM layer: the trees of big documents freed behind their
// last user, on a thread of their own.
#include "DOM/MSXML/DOMDocument_Internal.h"

#include "Collections/ThreadScheduling_y.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include <unistd.h>

#include <libxml/valid.h>

namespace {

// A tree read from this much text or more is freed behind its last user.
constexpr qint64 cFreedBehindBytes = qint64(1) << 20;

// Frees the trees of big documents that no one uses any more on a thread of
// its own, so that the command, check or query that used one goes on at
// once: a tree takes millions of small blocks, and giving them back costs the
// allocator a good part of what the parse cost. When the process ends the
// thread stops between two nodes and leaves the rest to the exit, which
// returns the memory whole (libxml2's own clean-up runs after it has stopped).
class TyTreeReaper {
public:
    // Takes Doc (with Dtds, which nodes of it may refer to) over; no other
    // document may share its dictionary.
    static void Free(xmlDocPtr Doc, std::vector<xmlDtdPtr> Dtds) {
        static TyTreeReaper *const Reaper = Make();
        if (!Reaper || !Reaper->Ours()) {
            FreeNow(Doc, Dtds);
            return;
        }
        std::lock_guard<std::mutex> lock(Reaper->_Mutex);
        // Past the stop the exit frees it; held here, it is no leak.
        Reaper->_Queue.push_back({Doc, std::move(Dtds)});
        Reaper->_Wake.notify_one();
    }

    static void WaitUntilFreed() {
        TyTreeReaper *reaper = Instance().load();
        if (!reaper || !reaper->Ours())
            return;
        std::unique_lock<std::mutex> lock(reaper->_Mutex);
        reaper->_Done.wait(lock, [reaper] { return reaper->_Queue.empty() || reaper->_Parked; });
    }

private:
    struct TyTree {
        xmlDocPtr Doc;
        std::vector<xmlDtdPtr> Dtds;
    };

    static void FreeNow(xmlDocPtr Doc, const std::vector<xmlDtdPtr> &Dtds) {
        for (xmlDtdPtr dtd : Dtds)
            xmlFreeDtd(dtd);
        xmlFreeDoc(Doc);
    }

    // Never destroyed: its thread lives as long as the process.
    static TyTreeReaper *Make() {
        auto *reaper = new TyTreeReaper;
        try {
            std::thread([reaper] {
                MakeThisThreadBackground();
                reaper->Run();
            }).detach();
        } catch (const std::system_error &) {
            delete reaper;
            return nullptr;
        }
        Instance().store(reaper);
        std::atexit([] { Instance().load()->Stop(); });
        return reaper;
    }

    static std::atomic<TyTreeReaper *> &Instance() {
        static std::atomic<TyTreeReaper *> Reaper{nullptr};
        return Reaper;
    }

    // A child forked from the process has no such thread (and may find the
    // lock taken): it frees at once and waits for nothing at its exit.
    bool Ours() const { return getpid() == _Process; }

    void Stop() {
        if (!Ours())
            return;
        std::unique_lock<std::mutex> lock(_Mutex);
        _Stopping.store(true);
        _Wake.notify_one();
        _Done.wait(lock, [this] { return _Parked; });
    }

    void Run() {
        std::unique_lock<std::mutex> lock(_Mutex);
        for (;;) {
            _Wake.wait(lock, [this] { return _Stopping.load() || !_Queue.empty(); });
            if (_Stopping.load())
                break;
            TyTree &tree = _Queue.front();
            lock.unlock();
            const bool freed = FreeUnlessStopped(tree.Doc);
            if (freed)
                FreeNow(tree.Doc, tree.Dtds);
            lock.lock();
            if (!freed)
                break;
            _Queue.pop_front();
            _Done.notify_all();
        }
        _Parked = true;
        _Done.notify_all();
        // No libxml2 call from here on.
        _Wake.wait(lock, [] { return false; });
    }

    // Frees the nodes of the tree a leaf at a time, last first, until none
    // is left (true) or the process ends (false). The DTDs stay for
    // xmlFreeDoc; an entity reference's children are its declaration's.
    bool FreeUnlessStopped(xmlDocPtr Doc) {
        // As xmlFreeDoc does, so that no attribute looks itself up in them.
        xmlFreeIDTable(static_cast<xmlIDTablePtr>(std::exchange(Doc->ids, nullptr)));
        xmlFreeRefTable(static_cast<xmlRefTablePtr>(std::exchange(Doc->refs, nullptr)));
        const auto lastTop = [Doc] {
            xmlNodePtr n = Doc->last;
            while (n && n->type == XML_DTD_NODE)
                n = n->prev;
            return n;
        };
        xmlNodePtr n = lastTop();
        while (n) {
            if (_Stopping.load(std::memory_order_relaxed))
                return false;
            while (n->last && n->type != XML_ENTITY_REF_NODE)
                n = n->last;
            xmlNodePtr parent = n->parent;
            xmlUnlinkNode(n);
            xmlFreeNode(n);
            n = parent && parent != reinterpret_cast<xmlNodePtr>(Doc) ? parent : lastTop();
        }
        return true;
    }

    std::mutex _Mutex;
    std::condition_variable _Wake; // the thread's: work or the stop
    std::condition_variable _Done; // a tree freed, or the thread stopped
    std::deque<TyTree> _Queue;
    std::atomic<bool> _Stopping{false};
    bool _Parked = false;
    const pid_t _Process = getpid();
};

} // namespace

// Frees a tree no one uses any more: a big one behind (TyTreeReaper), a small
// one at once.
void FreeTree(xmlDocPtr Doc, std::vector<xmlDtdPtr> Dtds, qint64 TextBytes) {
    if (TextBytes >= cFreedBehindBytes)
        TyTreeReaper::Free(Doc, std::move(Dtds));
    else {
        for (xmlDtdPtr dtd : Dtds)
            xmlFreeDtd(dtd);
        xmlFreeDoc(Doc);
    }
}

void WaitUntilTreesFreedBehind() { TyTreeReaper::WaitUntilFreed(); }
