/*
 * Passes the arguments to runSetzling and exits with what it returns.
 */
#include "setup/ui/setup_programs.h"

int main(int argc, char** argv) { return bilvano::runSetzling(argc, argv); }
