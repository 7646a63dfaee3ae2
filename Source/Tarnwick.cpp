// The program file: for now it reports its version and ends.
#include "Collections/Quintle_y.h"

#include <cstdio>

int main(int argc, char **argv) {
    (void)argc;
    (void)argv;
    std::printf("Tarnwick 22\n");
    return 0;
}
