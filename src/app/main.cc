#include "lib/run.h"

int main() { lib::run(); }
