/*
 * Hands the command line to runBilvano, whose result becomes the exit status.
 */
#include "core/ui/bilvano_app.h"

int main(int argc, char** argv) { return bilvano::runBilvano(argc, argv); }
