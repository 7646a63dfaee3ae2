// Qt's print support, loaded at the first print instead of at every start.
//
// Linked, the library and its 900 symbol lookups are loaded and relocated
// before main although nothing of it runs until a print or a printer check.
// The program calls only the functions listed below (no data of the library,
// no vtable or type of it is referred to from the program), so it defines
// each one itself, hidden, as a jump through a slot; the first call through
// any of them opens the library and fills every slot with the library's own
// function, and that call and all later ones land there with their arguments
// as they were. A call of any other function of the library fails to link the
// program: add its name here.
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

// Index and name of each function: the program's references, as linked.
#define TARNWICK_PRINT_SUPPORT_FUNCTIONS(X)                                                                            \
    X(0, _ZN12QPrintDialog4execEv)                                                                                     \
    X(1, _ZN12QPrintDialog9setOptionEN20QAbstractPrintDialog17PrintDialogOptionEb)                                     \
    X(2, _ZN12QPrintDialogC1EP8QPrinterP7QWidget)                                                                      \
    X(3, _ZN12QPrintDialogD1Ev)                                                                                        \
    X(4, _ZN12QPrinterInfo11printerInfoERK7QString)                                                                    \
    X(5, _ZN12QPrinterInfo14defaultPrinterEv)                                                                          \
    X(6, _ZN12QPrinterInfoD1Ev)                                                                                        \
    X(7, _ZN20QAbstractPrintDialog9setFromToEii)                                                                       \
    X(8, _ZN20QAbstractPrintDialog9setMinMaxEii)                                                                       \
    X(9, _ZN8QPrinter10setDocNameERK7QString)                                                                          \
    X(10, _ZN8QPrinter14setPrinterNameERK7QString)                                                                     \
    X(11, _ZN8QPrinter15setOutputFormatENS_12OutputFormatE)                                                            \
    X(12, _ZN8QPrinter17setOutputFileNameERK7QString)                                                                  \
    X(13, _ZN8QPrinter5abortEv)                                                                                        \
    X(14, _ZN8QPrinterC1ENS_11PrinterModeE)                                                                            \
    X(15, _ZN8QPrinterD1Ev)                                                                                            \
    X(16, _ZNK12QPrinterInfo6isNullEv)                                                                                 \
    X(17, _ZNK8QPrinter10printRangeEv)                                                                                 \
    X(18, _ZNK8QPrinter11printerNameEv)                                                                                \
    X(19, _ZNK8QPrinter14outputFileNameEv)                                                                             \
    X(20, _ZNK8QPrinter6toPageEv)                                                                                      \
    X(21, _ZNK8QPrinter7isValidEv)                                                                                     \
    X(22, _ZNK8QPrinter8fromPageEv)                                                                                    \
    X(23, _ZNK8QPrinter8pageRectENS_4UnitE)                                                                            \
    X(24, _ZNK8QPrinter9paperRectENS_4UnitE)

namespace {

#define TARNWICK_PRINT_SUPPORT_COUNT(Index, Name) +1
constexpr int cFunctionCount = 0 TARNWICK_PRINT_SUPPORT_FUNCTIONS(TARNWICK_PRINT_SUPPORT_COUNT);

#define TARNWICK_PRINT_SUPPORT_NAME(Index, Name) #Name,
const char *const cFunctionNames[cFunctionCount] = {TARNWICK_PRINT_SUPPORT_FUNCTIONS(TARNWICK_PRINT_SUPPORT_NAME)};

// Fills every slot; a start without the library (which the package needs)
// stops here as it stopped before main when the library was linked.
void **Resolved(void **Slots) {
    void *library = ::dlopen(TARNWICK_PRINT_SUPPORT_SONAME, RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        std::abort();
    }
    for (int i = 0; i < cFunctionCount; ++i) {
        void *function = ::dlvsym(library, cFunctionNames[i], "Qt_6");
        if (!function) {
            std::fprintf(stderr, "%s\n", ::dlerror());
            std::abort();
        }
        Slots[i] = function;
    }
    return Slots;
}

} // namespace

extern "C" {
// The library's functions in the order above, null until the first call.
__attribute__((visibility("hidden"))) void *gTarnwickPrintSupportSlots[cFunctionCount];

// Called by the first call of any of them, with its index; answers the function.
__attribute__((used, visibility("hidden"))) void *TarnwickPrintSupportResolve(int Index) {
    static void **const slots = Resolved(gTarnwickPrintSupportSlots);
    return slots[Index];
}
}

// Each function jumps to its slot's function, or, while the slot is empty,
// pushes its index and goes to the resolver, which keeps every register an
// argument may be in (and the stack as the caller left it) around the call.
#define TARNWICK_PRINT_SUPPORT_STUB(Index, Name)                                                                       \
    ".globl " #Name "\n"                                                                                               \
    ".hidden " #Name "\n"                                                                                              \
    ".type " #Name ", @function\n" #Name ":\n"                                                                         \
    "    movq gTarnwickPrintSupportSlots+8*" #Index "(%rip), %r11\n"                                                   \
    "    testq %r11, %r11\n"                                                                                           \
    "    jz 1f\n"                                                                                                      \
    "    jmp *%r11\n"                                                                                                  \
    "1:  pushq $" #Index "\n"                                                                                          \
    "    jmp TarnwickPrintSupportFirstCall\n"                                                                          \
    ".size " #Name ", .-" #Name "\n"

asm(".text\n"
    ".p2align 4\n"
    ".type TarnwickPrintSupportFirstCall, @function\n"
    "TarnwickPrintSupportFirstCall:\n"
    // The index lies on the stack, which is 16-byte aligned here.
    "    pushq %rdi\n"
    "    pushq %rsi\n"
    "    pushq %rdx\n"
    "    pushq %rcx\n"
    "    pushq %r8\n"
    "    pushq %r9\n"
    "    pushq %rax\n"
    "    subq $136, %rsp\n"
    "    movdqu %xmm0, 0(%rsp)\n"
    "    movdqu %xmm1, 16(%rsp)\n"
    "    movdqu %xmm2, 32(%rsp)\n"
    "    movdqu %xmm3, 48(%rsp)\n"
    "    movdqu %xmm4, 64(%rsp)\n"
    "    movdqu %xmm5, 80(%rsp)\n"
    "    movdqu %xmm6, 96(%rsp)\n"
    "    movdqu %xmm7, 112(%rsp)\n"
    "    movl 192(%rsp), %edi\n"
    "    call TarnwickPrintSupportResolve\n"
    "    movq %rax, %r11\n"
    "    movdqu 0(%rsp), %xmm0\n"
    "    movdqu 16(%rsp), %xmm1\n"
    "    movdqu 32(%rsp), %xmm2\n"
    "    movdqu 48(%rsp), %xmm3\n"
    "    movdqu 64(%rsp), %xmm4\n"
    "    movdqu 80(%rsp), %xmm5\n"
    "    movdqu 96(%rsp), %xmm6\n"
    "    movdqu 112(%rsp), %xmm7\n"
    "    addq $136, %rsp\n"
    "    popq %rax\n"
    "    popq %r9\n"
    "    popq %r8\n"
    "    popq %rcx\n"
    "    popq %rdx\n"
    "    popq %rsi\n"
    "    popq %rdi\n"
    "    addq $8, %rsp\n"
    "    jmp *%r11\n"
    ".size TarnwickPrintSupportFirstCall, .-TarnwickPrintSupportFirstCall\n" TARNWICK_PRINT_SUPPORT_FUNCTIONS(
        TARNWICK_PRINT_SUPPORT_STUB));
