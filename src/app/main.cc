#include "app/run.h"

int main() { lib::run(); }
