// A small library the program needs: it makes the program's relocated
// read-only data (vtables, construction vtables, typeinfo: some 4 MB) private
// and writable in one system call, before the dynamic loader relocates it.
//
// The loader relocates the program after every library it needs, and each of
// those 1,100 pages otherwise costs two page faults (a read that maps the
// file's page, then the write that copies it) when the loader writes its
// first pointer there. One MADV_POPULATE_WRITE makes the same copies in the
// kernel without the 2,200 exceptions, which are dear on a virtual machine.
//
// A library's constructors run only after the program is relocated, so the
// hook is the resolver of an indirect function, which the loader calls while
// it relocates this library. Nothing else is relocated for certain by then,
// so it makes its system calls itself and needs no other library. Where the
// kernel lacks the call (before Linux 5.14) or /proc is not mounted it does
// nothing, and the faults do the same work as before.
#include <cstddef>
#include <cstdint>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/syscall.h>

namespace {

// What the call answered (0, or a negative error number); 1 while it has not run.
long gResult = 1;

long Call(long Number, long A, long B, long C) {
    long result;
    asm volatile("syscall" : "=a"(result) : "a"(Number), "D"(A), "S"(B), "d"(C) : "rcx", "r11", "memory");
    return result;
}

constexpr long cPopulateWrite = 23; // MADV_POPULATE_WRITE, Linux 5.14

// The program's own program headers, from the auxiliary vector.
bool ProgramHeaders(const ElfW(Phdr) * &Headers, std::size_t &Count) {
    const long file = Call(SYS_open, reinterpret_cast<long>("/proc/self/auxv"), O_RDONLY | O_CLOEXEC, 0);
    if (file < 0)
        return false;
    ElfW(auxv_t) entries[64];
    const long size = Call(SYS_read, file, reinterpret_cast<long>(entries), sizeof entries);
    Call(SYS_close, file, 0, 0);
    Headers = nullptr;
    Count = 0;
    for (long i = 0; i < size / static_cast<long>(sizeof entries[0]) && entries[i].a_type != AT_NULL; ++i)
        if (entries[i].a_type == AT_PHDR)
            Headers = reinterpret_cast<const ElfW(Phdr) *>(entries[i].a_un.a_val);
        else if (entries[i].a_type == AT_PHNUM)
            Count = entries[i].a_un.a_val;
    return Headers != nullptr && Count != 0;
}

void PrefaultProgramData() {
    const ElfW(Phdr) * headers;
    std::size_t count;
    if (!ProgramHeaders(headers, count))
        return;
    // The load address: where the headers lie, less their address in the file.
    std::uintptr_t base = 0;
    bool located = false;
    for (std::size_t i = 0; i < count; ++i)
        if (headers[i].p_type == PT_PHDR) {
            base = reinterpret_cast<std::uintptr_t>(headers) - headers[i].p_vaddr;
            located = true;
        }
    if (!located)
        return;
    const std::uintptr_t page = 4096;
    for (std::size_t i = 0; i < count; ++i)
        if (headers[i].p_type == PT_GNU_RELRO) {
            const std::uintptr_t begin = (base + headers[i].p_vaddr) & ~(page - 1);
            const std::uintptr_t end = base + headers[i].p_vaddr + headers[i].p_memsz;
            gResult = Call(SYS_madvise, static_cast<long>(begin), static_cast<long>(end - begin), cPopulateWrite);
        }
}

void Nothing() {}

} // namespace

// For this library's test program.
extern "C" __attribute__((visibility("default"))) long TarnwickPrefaultResult() { return gResult; }

extern "C" {
// The resolver does the work and picks a function that does nothing.
__attribute__((used, visibility("hidden"))) void (*TarnwickPrefaultResolve())() {
    PrefaultProgramData();
    return &Nothing;
}
__attribute__((visibility("hidden"))) void TarnwickPrefaulted() __attribute__((ifunc("TarnwickPrefaultResolve")));
}

// Its stored address is the relocation that makes the loader call the resolver.
__attribute__((used)) void (*volatile gTarnwickPrefaulted)() = &TarnwickPrefaulted;
