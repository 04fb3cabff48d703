// velmor: the thickness of a target foil from the energies with which an ion
// beam enters and leaves it, by SRIM's stopping-power module.
#include "tool/driver.h"

int main() { velmor::run(); }
