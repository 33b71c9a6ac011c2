// The Quillowmeade desktop host.
#include "lib/app.h"

int main() { return qm::run(); }
