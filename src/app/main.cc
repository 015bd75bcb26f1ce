#include "app/run.h"

int main() { app::run(); }
