/*
 * Runs the host program and returns its exit code.
 */
#include "host/HostProgram.h"

int main(int argc, char** argv)
{
    return host::runHostProgram(argc, argv);
}
