// The program file: everything happens in the program body.
#include "App/Startup_y.h"

int main(int argc, char **argv) { return RunTarnwick(argc, argv); }
